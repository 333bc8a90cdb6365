// A record handed in for saving whose getter fails: the save stops with the
// record's own error and stores nothing, instead of sending the type's
// default as if it were the record's value (a record to be deleted saved as
// a new one, a skill stored with 0 years).

#include <functional>
#include <string>

#include "FlowTest.h"
#include "flow/CandidateSkill.h"
#include "flow/CandidateStatus.h"
#include "flow/Employment.h"
#include "flow/lookup/Industry.h"
#include "flow/projects/Email.h"
#include "flow/projects/Project.h"
#include "flow/projects/SecLink.h"
#include "flow/projects/User.h"

namespace {

// Fails the way a COM record does: error information and E_FAIL.
HRESULT Unreadable() { return ReportError("FaultyRecord", "The field cannot be read.", E_FAIL); }

// A record whose Edit flag cannot be read.
template <class Record>
class WithUnreadableEdit : public Record {
 public:
  HRESULT get_Edit(LONG*) override { return Unreadable(); }
};

class SkillWithUnreadableYears : public CCandidateSkill {
 public:
  HRESULT get_Years(double*) override { return Unreadable(); }
};

class StatusWithUnreadableName : public CCandidateStatus {
 public:
  HRESULT get_NameA(Bstr*) override { return Unreadable(); }
};

class LinkWithUnreadableUser : public CSecLink {
 public:
  HRESULT get_UserId(LONG*) override { return Unreadable(); }
};

class UserWithUnreadableLevel : public CUser {
 public:
  HRESULT get_AccessLevel(SHORT*) override { return Unreadable(); }
};

class MailboxWithUnreadableFirstDel : public CEmail {
 public:
  HRESULT get_FirstDel(LONG*) override { return Unreadable(); }
};

// A new record of class Record, flagged New and named.
template <class Record>
ComPtr<IDispatch> NewRecord() {
  auto record = MakeComObject<Record>();
  EXPECT_TRUE(record);
  record->put_New(1);
  record->put_Name(Bstr("Unreadable"));
  return ComPtr<IDispatch>(static_cast<IDispatch*>(record.Get()));
}

// Adds the record to a new collection of interface I and saves it with `save`.
template <class I>
std::function<HRESULT(IDispatch*)> SavedIn(const CLSID& clsid, HRESULT (I::*save)()) {
  return [clsid, save](IDispatch* record) {
    auto list = Create<I>(clsid);
    EXPECT_EQ(list->Add(record), S_OK);
    return (list.Get()->*save)();
  };
}

template <class I>
std::function<HRESULT(IDispatch*)> SavedIn(const CLSID& clsid, HRESULT (I::*save)(LONG), LONG argument) {
  return [clsid, save, argument](IDispatch* record) {
    auto list = Create<I>(clsid);
    EXPECT_EQ(list->Add(record), S_OK);
    return (list.Get()->*save)(argument);
  };
}

TEST(UnreadableRecordTest, ASaveStopsAtAGetterThatFailsAndStoresNothing) {
  FlowTestEnvironment world;
  world.Sql("INSERT INTO candidate (id, first_name) VALUES (7, 'Owner')");
  struct Case {
    const char* label;
    std::function<ComPtr<IDispatch>()> record;
    std::function<HRESULT(IDispatch*)> save;
    const char* table;
  };
  const Case cases[] = {
      {"skill flags", NewRecord<WithUnreadableEdit<CCandidateSkill>>,
       SavedIn(CLSID_CandidateSkillsObj, &ICandidateSkills::Update, 7), "candidate_skill"},
      {"skill years", NewRecord<SkillWithUnreadableYears>,
       SavedIn(CLSID_CandidateSkillsObj, &ICandidateSkills::Update, 7), "candidate_skill"},
      {"employment flags", NewRecord<WithUnreadableEdit<CEmployment>>,
       SavedIn(CLSID_EmploymentsObj, &IEmployments::Update, 7), "employment"},
      {"status flags", NewRecord<WithUnreadableEdit<CCandidateStatus>>,
       SavedIn(CLSID_CandidateStatussObj, &ICandidateStatuss::UpdateItem, 0), "candidate_status"},
      {"status name", NewRecord<StatusWithUnreadableName>,
       SavedIn(CLSID_CandidateStatussObj, &ICandidateStatuss::UpdateItem, 0), "candidate_status"},
      {"industry flags", NewRecord<WithUnreadableEdit<CIndustry>>, SavedIn(CLSID_IndustrysObj, &IIndustrys::Update),
       "industry"},
      {"project flags", NewRecord<WithUnreadableEdit<CProject>>, SavedIn(CLSID_ProjectsObj, &IProjects::Update),
       "project"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string count = "SELECT count(*) FROM " + std::string(c.table);
    const std::string before = world.Scalar(count);
    auto record = c.record();
    EXPECT_EQ(c.save(record.Get()), E_FAIL);
    EXPECT_EQ(LastError(), "Source = FaultyRecord. Description = The field cannot be read.");
    EXPECT_EQ(world.Scalar(count), before);
  }
}

// Methods that read every record of the list without saving: a getter that
// fails fails the method, as it would a save.
TEST(UnreadableRecordTest, AMethodReadingTheRecordsFailsAtAGetterThatFails) {
  FlowTestEnvironment world;
  LONG item = 0;
  SHORT found = 0;
  unsigned int active = 0, admins = 0;
  struct Case {
    const char* label;
    std::function<ComPtr<IDispatch>()> record;
    std::function<HRESULT(IDispatch*)> run;
  };
  const Case cases[] = {
      {"link search", NewRecord<LinkWithUnreadableUser>,
       [&](IDispatch* record) {
         auto links = Create<ISecLinks>(CLSID_SecLinksObj);
         EXPECT_EQ(links->Add(record), S_OK);
         HRESULT hr = links->Found(5, &item, &found);
         EXPECT_EQ(item, -1);
         EXPECT_EQ(found, -1);
         return hr;
       }},
      {"administrators", NewRecord<UserWithUnreadableLevel>,
       [&](IDispatch* record) {
         auto users = Create<IUsers>(CLSID_UsersObj);
         EXPECT_EQ(users->Add(record), S_OK);
         return users->GetAdmins(&active, &admins);
       }},
      {"first deletion", NewRecord<MailboxWithUnreadableFirstDel>,
       [&](IDispatch* record) {
         auto mailboxes = Create<IEmails>(CLSID_EmailsObj);
         EXPECT_EQ(mailboxes->Add(record), S_OK);
         return mailboxes->ConfirmFirstDel(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto record = c.record();
    EXPECT_EQ(c.run(record.Get()), E_FAIL);
    EXPECT_EQ(LastError(), "Source = FaultyRecord. Description = The field cannot be read.");
  }
}

}  // namespace
