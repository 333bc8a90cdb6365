// Inbox entries, candidate statuses, last-modification dates and the version object.

#include "FlowTest.h"

namespace {

// Drives the inbox, candidate-status, last-modification and version objects through their
// interfaces and compares what their getters return with what the tables hold. Inbox tests build
// an entry with NewEntry, add it to a list, save it by its position and find it again through the
// list's searches. Failures are forced inside the database, by a function that answers NULL and by
// a trigger that raises. The fixture's environment is built before a test body creates its
// objects; the tests without the fixture declare their own environment first for the same reason.
class InboxTest : public ::testing::Test {
 protected:
  // Builds an entry that exists in memory alone: New is set and the id is negative, so a positive
  // id afterwards proves that the save assigned one. The sender, recipient and date are repeated
  // word for word in the duplicate check below, so a change here must be made there too.
  ComPtr<IInbox> NewEntry(const std::string& from) {
    auto entry = Create<IInbox>(CLSID_InboxObj);
    entry->put_Id(-7);
    entry->put_New(1);
    entry->put_From(Bstr(from));
    entry->put_To(Bstr("jobs@agency.example"));
    entry->put_MsgDate(Bstr("Fri, 1 Apr 2011 10:00:00 -0500"));
    entry->put_Subject(Bstr("Question"));
    entry->put_Letter(Bstr("Is the job still open?"));
    entry->put_ProjectID(4);
    return entry;
  }
  FlowTestEnvironment world_;
};

TEST_F(InboxTest, AnEntryIsSavedWithItsFileAndFoundAgain) {
  auto inboxs = Create<IInboxs>(CLSID_InboxsObj);
  auto entry = NewEntry("Sam Sender <sam@example.com>");
  entry->put_UserId(9);
  ComPtr<IDispatch> dispatch;
  // The entry hands out its own file object. Nothing is put back afterwards: the name and body set
  // through this pointer are what the save writes to inbox_file.
  ASSERT_EQ(entry->get_CandidateFile(dispatch.GetAddressOf()), S_OK);
  auto file = QueryTo<ICandidateFile>(dispatch.Get());
  file->put_FileName(Bstr("msg.eml"));
  file->put_FileBody(Variant::FromBytes(std::vector<std::uint8_t>{'M', 'I', 'M', 'E'}));
  inboxs->Add(entry.Get());
  // Stored by the server, which alone gives an entry its message's key (a
  // client's save leaves it none).
  FlowTestEnvironment::ActAsServer();
  // The argument is a position in the list and not an entry id. The entry has to be in the list
  // before this call.
  ASSERT_EQ(inboxs->UpdateItem(0), S_OK) << LastError();
  FlowTestEnvironment::ActAsClient();
  FlowTestEnvironment::LogOnKnownAdministratorAgain();
  LONG id = Get<LONG>(*entry.Get(), &IInbox::get_Id);
  EXPECT_GT(id, 0);
  EXPECT_EQ(Get<LONG>(*entry.Get(), &IInbox::get_New), 0);
  EXPECT_EQ(world_.Scalar("SELECT file_name FROM inbox_file WHERE inbox_id = " + std::to_string(id)), "msg.eml");

  // Saved without a message key, as entries were before the keys, the entry
  // is known by its three texts.
  LONG known = -1;
  // The message key passed here belongs to no saved entry, so an answer of 1 can come from the
  // sender, recipient and date alone.
  ASSERT_EQ(inboxs->CheckOne(Bstr("Sam Sender <sam@example.com>"), Bstr("jobs@agency.example"),
                             Bstr("Fri, 1 Apr 2011 10:00:00 -0500"), Bstr("<any@mail.example>"), &known),
            S_OK);
  EXPECT_EQ(known, 1);
  // The list is empty at this point although the entry was added to it above. The test still holds
  // the entry through its own pointer, so its id stays readable.
  EXPECT_EQ(CountOf(*inboxs.Get()), 0);

  ASSERT_EQ(inboxs->Init(Bstr("SAM@example.com")), S_OK);
  ASSERT_EQ(CountOf(*inboxs.Get()), 1);
  auto loaded = At<IInbox>(*inboxs.Get(), 0);
  EXPECT_EQ(Text(*loaded.Get(), &IInbox::get_Subject), "Question");
  EXPECT_EQ(Text(*loaded.Get(), &IInbox::get_Letter), "Is the job still open?");
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &IInbox::get_Id), id);
  EXPECT_EQ(Text(*loaded.Get(), &IInbox::get_From), "Sam Sender <sam@example.com>");
  EXPECT_EQ(Text(*loaded.Get(), &IInbox::get_To), "jobs@agency.example");
  EXPECT_EQ(Text(*loaded.Get(), &IInbox::get_MsgDate), "Fri, 1 Apr 2011 10:00:00 -0500");
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &IInbox::get_ProjectID), 4);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &IInbox::get_UserId), 9);
  ASSERT_EQ(inboxs->InitProject(4), S_OK);
  EXPECT_EQ(CountOf(*inboxs.Get()), 1);
  // Each search replaces the list's contents, so the one entry found for project 4 is gone after a
  // search that finds nothing.
  ASSERT_EQ(inboxs->InitProject(5), S_OK);
  EXPECT_EQ(CountOf(*inboxs.Get()), 0);

  ASSERT_EQ(inboxs->Init(Bstr("sam@example.com")), S_OK);
  At<IInbox>(*inboxs.Get(), 0)->put_Del(1);
  ASSERT_EQ(inboxs->Update(), S_OK);
  // Scalar returns text, so the plus sign joins two strings. "00" means zero entries and zero
  // files.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM inbox") + world_.Scalar("SELECT count(*) FROM inbox_file"), "00");
}

// The first call shows the normal answer for an unknown letter, 0. The database function is then
// replaced by one that answers NULL, and the check has to fail and leave the caller's variable
// alone.
TEST_F(InboxTest, AnUnansweredDuplicateCheckFailsInsteadOfCallingTheLetterKnown) {
  auto inboxs = Create<IInboxs>(CLSID_InboxsObj);
  LONG known = 42;
  // The variable starts at 42, a value the check does not give, so a 0 afterwards was really
  // written.
  ASSERT_EQ(inboxs->CheckOne(Bstr("a"), Bstr("b"), Bstr("c"), Bstr("d"), &known), S_OK) << LastError();
  EXPECT_EQ(known, 0);
  world_.Sql(
      "CREATE OR REPLACE FUNCTION msp_SInbox_Alone(p_from text, p_to text, p_msg_date text, "
      "p_mess_id text, OUT l_result int) LANGUAGE sql AS 'SELECT NULL::int'");
  known = 42;
  EXPECT_EQ(inboxs->CheckOne(Bstr("a"), Bstr("b"), Bstr("c"), Bstr("d"), &known), E_FAIL);
  EXPECT_NE(LastError().find("msp_SInbox_Alone"), std::string::npos);
  EXPECT_EQ(known, 42);
}

// The trigger refuses the file row, and the entry row must not survive without it. New stays 1, so
// the entry in memory still counts as unsaved.
TEST_F(InboxTest, AFailedFileSaveLeavesNoEntry) {
  // The function comes first because PostgreSQL refuses a trigger whose function does not exist.
  world_.Sql(
      "CREATE FUNCTION refuse_files() RETURNS trigger LANGUAGE plpgsql AS "
      "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$");
  world_.Sql("CREATE TRIGGER refuse_files BEFORE INSERT ON inbox_file FOR EACH ROW EXECUTE FUNCTION refuse_files()");
  auto inboxs = Create<IInboxs>(CLSID_InboxsObj);
  auto entry = NewEntry("x@example.com");
  ComPtr<IDispatch> dispatch;
  entry->get_CandidateFile(dispatch.GetAddressOf());
  // One byte is enough to give the entry a file to store, which is what fires the trigger.
  QueryTo<ICandidateFile>(dispatch.Get())->put_FileBody(Variant::FromBytes(std::vector<std::uint8_t>{1}));
  inboxs->Add(entry.Get());
  EXPECT_EQ(inboxs->UpdateItem(0), E_FAIL);
  EXPECT_NE(LastError().find("disk full"), std::string::npos);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM inbox"), "0");
  EXPECT_EQ(Get<LONG>(*entry.Get(), &IInbox::get_New), 1);
}

// Saves by position, then lets ReportStatus fill the same list with counts in place of the saved
// records.
TEST(CandidateStatuss, EntriesAreSavedOneAtATimeAndCounted) {
  FlowTestEnvironment world;
  auto statuses = Create<ICandidateStatuss>(CLSID_CandidateStatussObj);
  ASSERT_EQ(statuses->Init(), S_OK);
  EXPECT_EQ(CountOf(*statuses.Get()), 0);
  auto status = Create<ICandidateStatus>(CLSID_CandidateStatusObj);
  status->put_Id(-4);
  status->put_New(1);
  status->put_Name(Bstr("Interviewed"));
  statuses->Add(status.Get());
  auto untouched = Create<ICandidateStatus>(CLSID_CandidateStatusObj);
  // This record has no flag set. Saving it succeeds and writes nothing, which is why the table
  // still holds one row.
  statuses->Add(untouched.Get());
  ASSERT_EQ(statuses->UpdateItem(0), S_OK) << LastError();
  ASSERT_EQ(statuses->UpdateItem(1), S_OK);
  LONG id = Get<LONG>(*status.Get(), &ICandidateStatus::get_Id);
  EXPECT_GT(id, 0);
  EXPECT_EQ(Get<LONG>(*status.Get(), &ICandidateStatus::get_New), 0);
  EXPECT_EQ(world.Scalar("SELECT count(*) FROM candidate_status"), "1");
  // The list has two records, at positions 0 and 1, so 2 is the first position past the end.
  EXPECT_EQ(statuses->UpdateItem(2), E_FAIL);

  world.Sql("INSERT INTO candidate (status, recruter) SELECT " + std::to_string(id) + ", 5 FROM generate_series(1, 3)");
  ASSERT_EQ(statuses->ReportStatus(5, 0, 0, 65537), S_OK);  // bAny is sent as its low 16 bits: 1
  ASSERT_EQ(CountOf(*statuses.Get()), 1);
  auto counted = At<ICandidateStatus>(*statuses.Get(), 0);
  EXPECT_EQ(Get<LONG>(*counted.Get(), &ICandidateStatus::get_NumberCount), 3);
  // A counted record carries a name and a number but not the id of its status, so it cannot be
  // matched to the saved status by id.
  EXPECT_EQ(Get<LONG>(*counted.Get(), &ICandidateStatus::get_Id), -1);
  EXPECT_EQ(Text(*counted.Get(), &ICandidateStatus::get_Name), "Interviewed");
}

TEST(LastModi, DatesMoveWhenAWatchedTableChanges) {
  FlowTestEnvironment world;
  auto lastModi = Create<ILastModi>(CLSID_LastModiObj);
  DATE before = 0;
  // Table ids run from 0 to 14 inclusive; 15, tried below, is the first one refused.
  for (unsigned int table = 0; table <= 14; ++table) {
    DATE date = 0;
    ASSERT_EQ(lastModi->GetLastModi(table, -1, &date), S_OK) << table;
    EXPECT_GT(date, 0.0) << table;
  }
  DATE untouched = 7.0;
  EXPECT_EQ(lastModi->GetLastModi(15, -1, &untouched), E_FAIL);
  EXPECT_EQ(LastError(), "Input parameter: uiTable out of range in function: CLastModi::GetLastModi().");
  EXPECT_EQ(untouched, 7.0);

  // Any table may be watched: a statement trigger names the table ids it moves.
  world.Sql("CREATE TABLE watched (x int)");
  // PostgreSQL passes trigger arguments as text, hence the quoted ids. One statement on the
  // watched table moves both dates.
  world.Sql(
      "CREATE TRIGGER watched_changed AFTER INSERT OR UPDATE OR DELETE ON watched "
      "FOR EACH STATEMENT EXECUTE FUNCTION kv_touch_last_modify('3', '9')");
  ASSERT_EQ(lastModi->GetLastModi(3, -1, &before), S_OK);
  world.Sql("INSERT INTO watched VALUES (1)");
  DATE after = 0, other = 0;
  ASSERT_EQ(lastModi->GetLastModi(3, -1, &after), S_OK);
  EXPECT_GT(after, before);
  ASSERT_EQ(lastModi->GetLastModi(9, -1, &other), S_OK);
  // Both ids were moved by the same statement, so their dates are equal and not merely close.
  EXPECT_EQ(other, after);
}

TEST(NLDbaseVersionInfo, ReportsBothVersions) {
  FlowTestEnvironment world;
  auto version = Create<INLDbaseVersionInfo>(CLSID_NLDbaseVersionInfoObj);
  Bstr text;
  version->GetVersion(&text);
  EXPECT_EQ(text, Bstr("Version 3.41. Last build on 03/09/11"));
  ASSERT_EQ(version->GetDatabaseVersion(&text), S_OK) << LastError();
  EXPECT_EQ(text.str(), world.Scalar("SELECT version FROM schema_version"));
}

}  // namespace
