// Internal messages and candidate notes with the home page's counts; mail
// templates and clients saved once, reloaded and deleted.

#include "ProjectWorld.h"

namespace {

// Saves messages, mail templates and clients through their collections and checks them by SQL and
// by loading them into fresh collections. For messages, Send queues a record in the shared sent_
// collection and Store logs a user on and saves what is pending, so one sender's messages must be
// stored before the next sender's are queued. The template and client tests need no such state:
// each builds its own collection, saves it repeatedly to show that no row is doubled, compares
// long text after a reload and ends with a delete.
class MessageTest : public ProjectWorld {
 protected:
  void SetUp() override {
    ann_ = AddUser("ann", "Ann", "Lee", 2);
    bob_ = AddUser("bob", "Bob", "Roe", 1);
    cid_ = AddUser("cid", "Cid", "Poe", 2);
  }

  void Send(LONG from, LONG to, const std::string& subject, LONG archive = 0, LONG candidate = -1, LONG read = 0) {
    auto message = Create<IMessage>(CLSID_MessageObj);
    message->put_New(1);
    message->put_FromId(from);
    message->put_ToId(to);
    message->put_Subject(Bstr(subject));
    message->put_Text(Bstr("About " + subject));
    message->put_Archive(archive);
    message->put_CandidateId(candidate);
    message->put_Read(read);
    sent_->Add(message.Get());
  }

  // Saves the messages sent so far, as the user who sends them.
  void Store(LONG sender) {
    // Log on first, so that the save runs as the sender. Messages saved earlier stay in sent_ with
    // New at 0 and are not inserted again.
    LogOnUser(sender);
    ASSERT_EQ(sent_->Update(), S_OK) << LastError();
  }

  // Each subject is followed by a space, so two messages give "Second First " and an empty
  // collection gives "".
  static std::string Subjects(IMessages& messages) {
    std::string subjects;
    for (LONG i = 0; i < CountOf(messages); ++i)
      subjects += Text(*At<IMessage>(messages, i).Get(), &IMessage::get_Subject) + ' ';
    return subjects;
  }

  LONG ann_ = 0, bob_ = 0, cid_ = 0;
  // Positions follow the order of the Send calls across all senders, and the tests index by that
  // order.
  ComPtr<IMessages> sent_ = Create<IMessages>(CLSID_MessagesObj);
};

TEST_F(MessageTest, MessagesToAUserComeWithTheUnreadAndArchiveCounts) {
  Send(ann_, bob_, "First");
  Send(ann_, bob_, "Second");
  Store(ann_);
  Send(cid_, bob_, "Third", 0, -1, 7);  // saved as read
  Store(cid_);
  Send(bob_, bob_, "Note", 1);
  Send(bob_, ann_, "Reply");
  Store(bob_);
  for (LONG i = 0; i < CountOf(*sent_.Get()); ++i) {
    auto message = At<IMessage>(*sent_.Get(), i);
    EXPECT_GT(Get<LONG>(*message.Get(), &IRecordShape::get_Id), 0);
    EXPECT_EQ(Get<LONG>(*message.Get(), &IRecordShape::get_New), 0);
  }
  ASSERT_EQ(sent_->Update(), S_OK);  // nothing is inserted twice
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM message"), "5");
  // UpdateRead takes a message id, not a position. Bob, who received "First", is still logged on
  // from the last Store.
  ASSERT_EQ(sent_->UpdateRead(Get<LONG>(*At<IMessage>(*sent_.Get(), 0).Get(), &IRecordShape::get_Id)), S_OK);

  struct Case {
    LONG user;
    LONG archive;
    std::string subjects;
    LONG unread;
    LONG archived;
  };
  // Bob has "First" marked read, "Third" saved as read and "Second" unread, so unread is 1. "Note"
  // is unread too but archived, and adds to the archive count alone. Both counts are the same
  // whichever list is asked for.
  const Case cases[] = {
      {bob_, 0, "Third Second First ", 1, 1},  // newest first; "First" was marked read
      {bob_, 5, "Note ", 1, 1},                // any non-zero flag asks for the archive
      {ann_, 0, "Reply ", 1, 0},
      {cid_, 0, "", 0, 0},
  };
  // One collection serves all cases, so each InitTo must replace what the case before loaded.
  auto messages = Create<IMessages>(CLSID_MessagesObj);
  for (const auto& c : cases) {
    // Starting at -7 shows that InitTo writes both counts, even when they are 0.
    LONG unread = -7, archived = -7;
    LogOnUser(c.user);
    ASSERT_EQ(messages->InitTo(c.user, c.archive, &unread, &archived), S_OK) << LastError();
    EXPECT_EQ(Subjects(*messages.Get()), c.subjects) << c.user << ' ' << c.archive;
    EXPECT_EQ(std::make_pair(unread, archived), std::make_pair(c.unread, c.archived)) << c.user << ' ' << c.archive;
    for (LONG i = 0; i < CountOf(*messages.Get()); ++i)
      EXPECT_EQ(Get<LONG>(*At<IMessage>(*messages.Get(), i).Get(), &IMessage::get_ToId), c.user);
  }

  LONG unread = 0, archived = 0;
  LogOnUser(bob_);
  ASSERT_EQ(messages->InitTo(bob_, 0, &unread, &archived), S_OK);
  auto third = At<IMessage>(*messages.Get(), 0);
  EXPECT_EQ(Text(*third.Get(), &IMessage::get_FromName), "Cid Poe");
  EXPECT_EQ(Text(*third.Get(), &IMessage::get_ToName), "Bob Roe");
  EXPECT_EQ(Text(*third.Get(), &IMessage::get_Text), "About Third");
  // Saved as 7 and read back as 1: a non-zero Read comes back as plain 1.
  EXPECT_EQ(Get<LONG>(*third.Get(), &IMessage::get_Read), 1);
  EXPECT_GT(Get<DATE>(*third.Get(), &IRecordShape::get_DateRecord), 0.0);
}

TEST_F(MessageTest, NotesAreFoundByCandidateAndRemovedMessagesEndClean) {
  std::string candidate = world_.Scalar("INSERT INTO candidate (first_name) VALUES ('Zed') RETURNING id");
  LONG about = std::stol(candidate);
  Send(bob_, bob_, "Phone screen", 1, about);
  Store(bob_);
  Send(ann_, bob_, "Please call", 0, about);
  Send(ann_, bob_, "Lunch");
  Send(ann_, bob_, "Never stored");
  // Position 3 counts from "Phone screen" at 0, which an earlier Store already saved.
  At<IMessage>(*sent_.Get(), 3)->put_Del(1);  // added and removed before the save: nothing to store
  Store(ann_);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM message"), "3");
  // The save clears Del on a message, whereas a deleted mail template below keeps it.
  EXPECT_EQ(Get<LONG>(*At<IMessage>(*sent_.Get(), 3).Get(), &IRecordShape::get_Del), 0);

  auto messages = Create<IMessages>(CLSID_MessagesObj);
  ASSERT_EQ(messages->InitCandidate(about), S_OK) << LastError();
  // Here the older message comes first, the reverse of InitTo, and archived and other messages are
  // listed together.
  EXPECT_EQ(Subjects(*messages.Get()), "Phone screen Please call ");
  auto note = At<IMessage>(*messages.Get(), 0);
  EXPECT_EQ(Get<LONG>(*note.Get(), &IMessage::get_CandidateId), about);
  EXPECT_EQ(Get<LONG>(*note.Get(), &IMessage::get_Archive), 1);
  auto call = At<IMessage>(*messages.Get(), 1);
  EXPECT_EQ(Get<LONG>(*call.Get(), &IMessage::get_FromId), ann_);
  EXPECT_EQ(Get<LONG>(*call.Get(), &IMessage::get_ToId), bob_);
  EXPECT_EQ(Get<LONG>(*call.Get(), &IMessage::get_Archive), 0);
  // "Lunch" is stored without a candidate and loads with -1, yet asking for -1 finds nothing and
  // is no error.
  ASSERT_EQ(messages->InitCandidate(-1), S_OK);
  EXPECT_EQ(CountOf(*messages.Get()), 0);

  LONG unread = 0, archived = 0;
  LogOnUser(bob_);
  ASSERT_EQ(messages->InitTo(bob_, 0, &unread, &archived), S_OK);
  // "Lunch" is newer than "Please call", so it is at position 0; "Phone screen" is in the archive.
  auto lunch = At<IMessage>(*messages.Get(), 0);
  EXPECT_EQ(Get<LONG>(*lunch.Get(), &IMessage::get_CandidateId), -1);  // about no candidate
  lunch->put_Del(1);
  ASSERT_EQ(messages->Update(), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM message WHERE subject = 'Lunch'"), "0");
  EXPECT_EQ(Get<LONG>(*lunch.Get(), &IRecordShape::get_Del), 0);
  // The deleted message leaves the table but keeps its place in the loaded collection.
  EXPECT_EQ(CountOf(*messages.Get()), 2);
}

class MailPatternTest : public ProjectWorld {};

TEST_F(MailPatternTest, TemplatesAreSavedOnceReloadedAndDeleted) {
  auto patterns = Create<IMailPatterns>(CLSID_MailPatternsObj);
  ASSERT_EQ(patterns->Init(), S_OK) << LastError();
  EXPECT_EQ(CountOf(*patterns.Get()), 0);
  // Long enough to show a cut, with a two-byte UTF-8 letter to show a wrong encoding. The hex
  // escape ends before "g" because that is no hex digit.
  const std::string letter = "Dear [Name],\n" + std::string(20000, 'x') + "\nR\xC3\xA9gards";
  for (const char* name : {"Invitation", "Rejection"}) {
    auto pattern = Create<IMailPattern>(CLSID_MailPatternObj);
    // A placeholder that the save must replace, since the ids are compared with the reloaded ones
    // below.
    pattern->put_Id(-5);
    pattern->put_New(1);
    pattern->put_Name(Bstr(name));
    pattern->put_Subject(Bstr(std::string("Re: ") + name));
    pattern->put_MailPattern(Bstr(letter));
    pattern->put_DateRecord(*DateFromParts(2011, 3, 9, 14, 5, 0));
    patterns->Add(pattern.Get());
  }
  ASSERT_EQ(patterns->Update(), S_OK) << LastError();
  ASSERT_EQ(patterns->Update(), S_OK);  // the ids came back: nothing is inserted twice
  ASSERT_EQ(patterns->UpdateItem(1), S_OK);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM mail_pattern"), "2");

  auto second = At<IMailPattern>(*patterns.Get(), 1);
  second->put_Subject(Bstr("Sorry"));
  second->put_Edit(1);
  ASSERT_EQ(patterns->UpdateItem(1), S_OK) << LastError();

  // Puts the compared fields of each record on a line, in list order, so one string comparison
  // also covers the order. to_string keeps six decimals of a day, so dates match to about 0.09
  // seconds.
  auto describe = [](IMailPatterns& list) {
    std::string text;
    for (LONG i = 0; i < CountOf(list); ++i) {
      auto p = At<IMailPattern>(list, i);
      text += std::to_string(Get<LONG>(*p.Get(), &IRecordShape::get_Id)) + ' ' +
              Text(*p.Get(), &IRecordShape::get_Name) + ' ' + Text(*p.Get(), &IMailPattern::get_Subject) + ' ' +
              Text(*p.Get(), &IMailPattern::get_MailPattern) + ' ' +
              std::to_string(Get<DATE>(*p.Get(), &IRecordShape::get_DateRecord)) + '\n';
    }
    return text;
  };
  auto reloaded = Create<IMailPatterns>(CLSID_MailPatternsObj);
  ASSERT_EQ(reloaded->Init(), S_OK) << LastError();
  EXPECT_EQ(describe(*reloaded.Get()), describe(*patterns.Get()));

  second->put_Del(1);
  ASSERT_EQ(patterns->UpdateItem(1), S_OK) << LastError();
  EXPECT_EQ(world_.Column("SELECT name FROM mail_pattern"), (std::vector<std::string>{"Invitation"}));
  EXPECT_EQ(Get<LONG>(*second.Get(), &IRecordShape::get_Del), 1);
  // Two templates were added, at positions 0 and 1, so 2 is just past the end.
  EXPECT_EQ(patterns->UpdateItem(2), E_FAIL);
  EXPECT_EQ(LastError(), "Input parameter: i out of range in function: CMailPatterns::UpdateItem().");
}

class ClientTest : public ProjectWorld {};

TEST_F(ClientTest, ClientsAreSavedOnceWithTheirLongText) {
  auto clients = Create<IClients>(CLSID_ClientsObj);
  ASSERT_EQ(clients->Init(), S_OK) << LastError();
  EXPECT_EQ(CountOf(*clients.Get()), 0);
  auto client = Create<IClient>(CLSID_ClientObj);
  client->put_New(1);
  client->put_Name(Bstr("Acme"));
  // The three-byte UTF-8 character stands last, so losing even the tail of the text fails the
  // comparison after the reload.
  const std::string notes = std::string(30000, 'n') + "\xE2\x9C\x93";
  client->put_Additional(Bstr(notes));
  clients->Add(client.Get());
  ASSERT_EQ(clients->Update(), S_OK) << LastError();
  EXPECT_GT(Get<LONG>(*client.Get(), &IRecordShape::get_Id), 0);
  EXPECT_EQ(Get<LONG>(*client.Get(), &IRecordShape::get_New), 0);
  ASSERT_EQ(clients->Update(), S_OK);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM client"), "1");

  auto reloaded = Create<IClients>(CLSID_ClientsObj);
  ASSERT_EQ(reloaded->Init(), S_OK) << LastError();
  // Stops the test unless there is exactly one client, because the lines below read position 0.
  ASSERT_EQ(CountOf(*reloaded.Get()), 1);
  auto loaded = At<IClient>(*reloaded.Get(), 0);
  EXPECT_EQ(Text(*loaded.Get(), &IClient::get_Additional), notes);
  EXPECT_EQ(Get<LONG>(*loaded.Get(), &IRecordShape::get_Id), Get<LONG>(*client.Get(), &IRecordShape::get_Id));
  // The test sets no date on the client, so a positive value shows that one was filled in along
  // the way.
  EXPECT_GT(Get<DATE>(*loaded.Get(), &IRecordShape::get_DateRecord), 0.0);

  // Deletes through the reloaded collection, so the record is found by its loaded id and not by
  // the object that was first saved.
  loaded->put_Del(1);
  ASSERT_EQ(reloaded->UpdateItem(0), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM client"), "0");
}

}  // namespace
