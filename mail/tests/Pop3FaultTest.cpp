// MailPopObj against a scripted POP3 peer, for what a real server will not
// send: malformed and oversized messages, a connection dropped in the middle
// of a message, refusals; and the exact commands that end a session.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "MailTestSupport.h"
#include "ScriptedPop3Server.h"
#include "mail/MailText.h"
#include "mail/Pop3Client.h"

namespace {

class Pop3FaultTest : public MailTest {
 protected:
  // A session with the server, its list taken; a timeout of 0 keeps the default.
  ComPtr<IMailPop> Session(const ScriptedPop3Server& server, LONG timeoutSeconds = 0) {
    auto pop = NewPop();
    if (timeoutSeconds > 0) pop->SetTimeout(timeoutSeconds);
    pop->SetAttachDir(Bstr(folder_.path() + "/Attachments"));
    EXPECT_EQ(pop->Connect(Bstr("127.0.0.1"), Bstr("user"), Bstr("pass"), PortArg(server.port())), S_OK)
        << LastErrorText();
    EXPECT_EQ(pop->GetMsgList(), S_OK) << LastErrorText();
    return pop;
  }

  std::vector<std::string> Saved() { return FilesIn(folder_.path() + "/Attachments"); }
};

std::string Header(const std::string& extra = "") {
  return "From: Applicant <applicant@example.org>\r\nTo: jobs@agency.example\r\nSubject: faulty\r\n" + extra;
}

std::string Attachment(const std::string& name, const std::string& headers, const std::string& body) {
  return "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" + name +
         "\"\r\n" + headers + "\r\n" + body + "\r\n";
}

TEST_F(Pop3FaultTest, MalformedMessagesGiveBestEffortResults) {
  struct Case {
    const char* label;
    std::string text;
    const char* letter;  // expected start of the letter
    std::size_t saved;   // attachments saved by ParseResult
  };
  const std::string multipart = "Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n";
  const Case cases[] = {
      {"truncated MIME",
       Header(multipart) + "--B\r\nContent-Type: text/plain\r\n\r\nletter text\r\n" +
           "--B\r\nContent-Type: application/msword\r\nContent-Disposition: attachment; filename=\"cv.doc\"\r\n"
           "Content-Transfer-Encoding: base64\r\n\r\nQUJD",
       "letter text", 1},
      {"missing boundary parameter",
       Header("Content-Type: multipart/mixed\r\n\r\n") + "--B\r\nContent-Type: text/plain\r\n\r\ntext\r\n--B--\r\n", "",
       0},
      {"boundary never used", Header(multipart) + "plain text with no parts at all\r\n", "", 0},
      {"header line of 100 kB", Header("X-Long: " + std::string(100 * 1024, 'h') + "\r\n\r\n") + "body\r\n", "body", 0},
      {"subject of 100 kB", "Subject: " + std::string(100 * 1024, 's') + "\r\n\r\nbody\r\n", "body", 0},
      {"header section just within its bound of 1 MiB",
       Header("X-Long: " + std::string(1024 * 1024 - 200, 'h') + "\r\n\r\n") + "body\r\n", "body", 0},
      {"invalid base64",
       Header(multipart) + "--B\r\nContent-Type: text/plain\r\n\r\nletter\r\n" +
           Attachment("bad.doc", "Content-Transfer-Encoding: base64\r\n", "!!!*** not base64 ***\x01\x02==QQ==") +
           "--B--\r\n",
       "letter", 1},
      {"unknown charset",
       Header("Content-Type: text/plain; charset=x-no-such-charset\r\n\r\n") + "caf\xE9 and \xC3\xA9\r\n", "caf", 0},
      {"charset lies (UTF-8 declared, Latin-1 sent)",
       Header("Content-Type: text/plain; charset=utf-8\r\n\r\n") + "na\xEFve\r\n", "na", 0},
      {"nested multiparts without ends",
       Header(multipart) + "--B\r\nContent-Type: multipart/alternative; boundary=\"C\"\r\n\r\n--C\r\n"
                           "Content-Type: text/html\r\n\r\n<p>deep",
       "<p>deep", 0},
  };
  std::vector<ScriptedPop3Server::Message> messages;
  for (const Case& c : cases) messages.push_back({c.text});
  ScriptedPop3Server server(messages);
  auto pop = Session(server);
  for (SHORT i = 0; i < static_cast<SHORT>(std::size(cases)); ++i) {
    const Case& c = cases[i];
    std::filesystem::remove_all(folder_.path() + "/Attachments");
    ASSERT_EQ(pop->Retrieve(i), S_OK) << c.label << ": " << LastErrorText();
    EXPECT_EQ(pop->ParseResult(), S_OK) << c.label << ": " << LastErrorText();
    EXPECT_EQ(Saved().size(), c.saved) << c.label;
    Bstr text;
    for (auto getter : {&IMailPop::GetSubject, &IMailPop::GetRawFrom, &IMailPop::GetDate, &IMailPop::GetID}) {
      EXPECT_EQ(((*pop).*getter)(&text), S_OK) << c.label;
    }
    EXPECT_EQ(pop->GetLetter(&text), S_OK);
    EXPECT_EQ(text.str().rfind(c.letter, 0), 0u) << c.label << ": " << text.str().substr(0, 80);
    EXPECT_EQ(text.str(), kvmail::CleanUtf8(text.str())) << c.label << ": the letter is valid UTF-8";
  }
  EXPECT_EQ(pop->Close(), S_OK);
}

TEST_F(Pop3FaultTest, GarbageWithoutAnyHeaderFailsClearly) {
  ScriptedPop3Server server({{std::string("\0\xFF\xFE\r\n\r\n\0\0", 9) + std::string(1000, '\x80')}});
  auto pop = Session(server);
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  EXPECT_EQ(LastErrorText(), "The message could not be read: it holds no message header.");
  EXPECT_EQ(pop->ParseResult(), E_FAIL);
}

TEST_F(Pop3FaultTest, OnlyAMessageThatCannotBeTakenIsNamedUnreadable) {
  const MailError unreadable = MailError::kMessageUnreadable;
  const MailError other = MailError::kOther;
  struct Case {
    const char* label;
    ScriptedPop3Server::Message message;
    MailError kind;
  };
  const Case cases[] = {
      {"no header", {std::string("\0\xFF\xFE\r\n\r\n\0\0", 9) + std::string(1000, '\x80')}, unreadable},
      {"header section above its bound of 1 MiB",
       {Header("X-Long: " + std::string(1024 * 1024, 'h') + "\r\n\r\n") + "body"},
       unreadable},
      {"header section above its bound, without an end",
       {Header("X-Long: " + std::string(1024 * 1024, 'h'))},
       unreadable},
      {"refused by the server", {Header("\r\n") + "body", std::string::npos, "-ERR [IN-USE] message locked"}, other},
      {"connection dropped", {Header("\r\n") + std::string(100000, 'x'), 5000}, other},
  };
  for (const Case& c : cases) {
    ScriptedPop3Server server({c.message});
    auto pop = Session(server);
    EXPECT_EQ(pop->Retrieve(0), E_FAIL) << c.label;
    EXPECT_EQ(LastErrorKind(), c.kind) << c.label;
    // The bytes of a message that cannot be read are handed out, to be kept.
    Bstr bytes;
    EXPECT_EQ(pop->GetUnreadableMessage(&bytes), S_OK) << c.label;
    if (c.kind == unreadable) {
      EXPECT_TRUE(bytes.str().starts_with(c.message.text)) << c.label;
      EXPECT_LE(bytes.str().size(), c.message.text.size() + 2) << c.label;  // the line end the server adds
    } else {
      EXPECT_TRUE(bytes.str().empty()) << c.label;
    }
  }
}

TEST_F(Pop3FaultTest, FailuresOutsideTheMessageAreOfNoParticularKind) {
  ScriptedPop3Server server({{Header("\r\n") + "only"}});
  auto pop = Session(server);
  EXPECT_EQ(pop->Retrieve(5), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kOther) << "index out of range";
  EXPECT_EQ(pop->ParseResult(), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kOther) << "nothing fetched";
}

TEST_F(Pop3FaultTest, AttachmentAboveTheLimitIsNotSavedAndSaysSo) {
  // 877193 base64 lines of 57 bytes each ("ZZZ" is "Wlpa"): 50000001 bytes decoded.
  std::string line;
  for (int i = 0; i < 19; ++i) line += "Wlpa";
  line += "\r\n";
  std::string encoded;
  encoded.reserve(line.size() * 877193);
  for (int i = 0; i < 877193; ++i) encoded += line;
  const std::string text = Header("Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n") +
                           "--B\r\nContent-Type: text/plain\r\n\r\nletter\r\n" + Attachment("small.doc", "", "small") +
                           Attachment("huge.doc", "Content-Transfer-Encoding: base64\r\n", encoded) + "--B--\r\n";
  ScriptedPop3Server server({{text}});
  // 67 MB from a server in this (sanitised) process: on a busy machine the
  // reply takes longer than the default 30 s, which is not what is tested here.
  auto pop = Session(server, 180);
  ASSERT_EQ(pop->Retrieve(0), S_OK) << LastErrorText();
  EXPECT_EQ(pop->ParseResult(), E_FAIL);
  EXPECT_NE(LastErrorText().find("\"huge.doc\" (50000001 bytes)"), std::string::npos) << LastErrorText();
  EXPECT_EQ(Saved(), std::vector<std::string>{"small.doc"});
  Bstr name;
  pop->GetAttachOriginalName(1, &name);
  EXPECT_EQ(name.str(), "huge.doc");
  pop->GetAttachName(1, &name);
  EXPECT_EQ(name.str(), "huge.doc") << "not saved: only the safe name";
  EXPECT_EQ(pop->ParseResult(), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kAttachmentsRefused) << "the rest of the message can be read";

  // A caller that allows more gets it.
  pop->SetAttachSizeLimit(60 * 1000 * 1000);
  std::filesystem::remove_all(folder_.path() + "/Attachments");
  ASSERT_EQ(pop->ParseResult(), S_OK) << LastErrorText();
  EXPECT_EQ(std::filesystem::file_size(folder_.path() + "/Attachments/huge.doc"), 50000001u);
}

// 20,000 attachments of a byte made 20,000 files: the message is read up to
// its 10,000th part, the letter and 9,999 attachments; the rest is named as
// not saved, and the next message is read as usual.
TEST_F(Pop3FaultTest, AMessageOfTooManyPartsIsReadUpToItsBound) {
  std::string parts;
  for (int i = 1; i <= 20000; ++i) parts += Attachment(std::to_string(i) + ".dat", "", "x");
  const std::string text = Header("Content-Type: multipart/mixed; boundary=\"B\"\r\n\r\n") +
                           "--B\r\nContent-Type: text/plain\r\n\r\nletter\r\n" + parts + "--B--\r\n";
  ScriptedPop3Server server({{text}, {Header("\r\n") + "second"}});
  auto pop = Session(server);
  ASSERT_EQ(pop->Retrieve(0), S_OK) << LastErrorText();
  EXPECT_EQ(pop->ParseResult(), E_FAIL);
  EXPECT_EQ(LastErrorText(),
            "The message has more than 10000 parts or more than 1048576 bytes of part headers: the parts after those "
            "were not read.");
  EXPECT_EQ(Saved().size(), 9999u);
  SHORT count = 0;
  pop->GetAttachCount(&count);
  EXPECT_EQ(count, 9999);
  Bstr letter;
  pop->GetLetter(&letter);
  EXPECT_EQ(letter.str(), "letter");
  std::filesystem::remove_all(folder_.path() + "/Attachments");
  EXPECT_EQ(pop->ParseResult(), E_FAIL);
  EXPECT_EQ(LastErrorKind(), MailError::kAttachmentsRefused) << "the rest of the message can be read";
  ASSERT_EQ(pop->Retrieve(1), S_OK) << LastErrorText();
  EXPECT_EQ(pop->ParseResult(), S_OK) << LastErrorText();
}

TEST_F(Pop3FaultTest, ConnectionDroppedInsideAMessage) {
  ScriptedPop3Server server({{Header("\r\n") + std::string(100000, 'x'), 5000}, {Header("\r\n") + "second"}});
  auto pop = Session(server);
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  const std::string text = LastErrorText();
  EXPECT_EQ(text.rfind("Can't fetch message 1. The server closed the connection before the end", 0), 0u) << text;
  EXPECT_NE(text.find("The POP3 session has ended."), std::string::npos) << text;
  Bstr subject;
  pop->GetSubject(&subject);
  EXPECT_EQ(subject.str(), "");
  // The next message is read in a new session; the broken one never saw QUIT.
  ASSERT_EQ(pop->Retrieve(1), S_OK) << LastErrorText();
  pop->GetLetter(&subject);
  EXPECT_EQ(subject.str(), "second\r\n");
  std::vector<std::string> commands = server.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "QUIT"), 0);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "USER user"), 2);
}

// A session that a broken connection ends deletes nothing: the messages
// deleted in it are deleted again in the next session, or a message the
// connection always breaks in would bring back those deleted before it in
// every session, for ever. Message 1 is deleted, the connection breaks in
// message 2, message 3 is read and deleted in a new session, which deletes
// message 1 again.
TEST_F(Pop3FaultTest, DeletionsOfASessionABrokenConnectionEndedAreSentAgain) {
  ScriptedPop3Server server(
      {{Header("\r\n") + "first"}, {Header("\r\n") + std::string(100000, 'x'), 5000}, {Header("\r\n") + "third"}});
  auto pop = Session(server);
  ASSERT_EQ(pop->Delete(0), S_OK) << LastErrorText();
  EXPECT_EQ(pop->Retrieve(1), E_FAIL);
  ASSERT_EQ(pop->Retrieve(2), S_OK) << LastErrorText();
  ASSERT_EQ(pop->Delete(2), S_OK) << LastErrorText();
  ASSERT_EQ(pop->Close(), S_OK) << LastErrorText();
  server.WaitForDisconnect();
  std::vector<std::string> commands = server.Commands();
  const auto lastList = std::find(commands.rbegin(), commands.rend(), "UIDL").base() - 1;
  EXPECT_EQ(std::vector<std::string>(lastList, commands.end()),
            (std::vector<std::string>{"UIDL", "LIST", "DELE 1", "RETR 3", "DELE 3", "QUIT"}));
}

TEST_F(Pop3FaultTest, RefusedMessageCarriesTheServersReply) {
  ScriptedPop3Server server(
      {{Header("\r\n") + "first", std::string::npos, "-ERR [IN-USE] message locked"}, {Header("\r\n") + "second"}});
  auto pop = Session(server);
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  EXPECT_NE(LastErrorText().find("-ERR [IN-USE] message locked"), std::string::npos) << LastErrorText();
}

TEST_F(Pop3FaultTest, ReadTimeOutIsTheGivenSecondsUpTo180Else30) {
  struct Case {
    LONG requested;
    long seconds;
  };
  for (const Case& c : {Case{180, 180}, Case{181, 30}, Case{0, 30}, Case{1, 1}, Case{-1, 30}, Case{100000, 30}})
    EXPECT_EQ(kvmail::Pop3ReadTimeout(c.requested), c.seconds) << c.requested;

  // The time-out reaches the session: a server that answers only after 5
  // seconds is given up after 1 (the default of 30 would wait for it).
  ScriptedPop3Server server({{Header("\r\n") + "late", std::string::npos, "", "", 5}});
  auto pop = Session(server, 1);
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  EXPECT_EQ(LastErrorText(), "Can't fetch message 1. server response timeout. The POP3 session has ended.");
}

// A server that answers at once but sends the message a few bytes a second
// would hold the session for ever: below 16 KiB a second for a whole read
// time-out, the message is given up and the next one is read in a new
// session. (At 2,000 bytes a second, the 20,000 bytes here would take 10 s.)
TEST_F(Pop3FaultTest, AMessageSentAtATricklesPaceIsGivenUp) {
  ScriptedPop3Server::Message slow{Header("\r\n") + std::string(20000, 's')};
  slow.bytesPerSecond = 2000;
  ScriptedPop3Server server({slow, {Header("\r\n") + "second"}});
  auto pop = Session(server, 2);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(pop->Retrieve(0), E_FAIL);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
  const std::string text = LastErrorText();
  EXPECT_EQ(text.rfind("Can't fetch message 1. Operation too slow.", 0), 0u) << text;
  EXPECT_NE(text.find("The POP3 session has ended."), std::string::npos) << text;
  ASSERT_EQ(pop->Retrieve(1), S_OK) << LastErrorText();
  Bstr letter;
  pop->GetLetter(&letter);
  EXPECT_EQ(letter.str(), "second\r\n");
}

TEST_F(Pop3FaultTest, QuitIsGivenTheTimeItsDeletionsTake) {
  // The peer removes 300 messages at QUIT, 5 ms each: its answer comes
  // after 1.5 s, past the read time-out of 1 s.
  const std::vector<ScriptedPop3Server::Message> messages(300, {Header("\r\n") + "text"});
  ScriptedPop3Server server(messages, std::chrono::milliseconds(5));
  auto pop = Session(server, 1);
  for (LONG i = 0; i < 300; ++i) ASSERT_EQ(pop->Delete(i), S_OK) << LastErrorText();
  EXPECT_EQ(pop->Close(), S_OK) << LastErrorText();
  server.WaitForDisconnect();
  EXPECT_EQ(server.Commands().back(), "QUIT");
}

TEST_F(Pop3FaultTest, OnlyCloseSendsQuit) {
  ScriptedPop3Server server({{Header("\r\n") + "one"}, {Header("\r\n") + "two"}});
  {
    auto pop = Session(server);
    ASSERT_EQ(pop->Delete(1), S_OK) << LastErrorText();
  }
  server.WaitForDisconnect();
  std::vector<std::string> dropped = server.Commands();
  EXPECT_EQ(std::count(dropped.begin(), dropped.end(), "QUIT"), 0);
  EXPECT_EQ(dropped.back(), "DELE 2");

  auto pop = Session(server);
  ASSERT_EQ(pop->Close(), S_OK) << LastErrorText();
  server.WaitForDisconnect();
  std::vector<std::string> closed = server.Commands();
  closed.erase(closed.begin(), closed.begin() + static_cast<std::ptrdiff_t>(dropped.size()));
  EXPECT_EQ(closed, (std::vector<std::string>{"CAPA", "USER user", "PASS pass", "UIDL", "LIST", "QUIT"}));
}

// A server that lists PIPELINING is sent DELE without waiting for its
// answer, which is read with the next command's: a refusal fails the next
// Delete (sent all the same) and the session goes on. Without PIPELINING,
// each command waits for its answer, and a refusal fails its own Delete and
// ends the session with QUIT.
TEST_F(Pop3FaultTest, DeletionsAreSentAheadOnlyToAServerThatListsPipelining) {
  std::vector<ScriptedPop3Server::Message> messages = {
      {Header("\r\n") + "first"}, {Header("\r\n") + "second"}, {Header("\r\n") + "third"}};
  messages[1].deleteRefusal = "-ERR message locked";
  struct Case {
    bool pipelining;
    HRESULT secondDeletion;
    HRESULT thirdDeletion;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {false,
       E_FAIL,
       S_OK,
       {"CAPA", "USER user", "PASS pass", "UIDL", "LIST", "DELE 1", "DELE 2", "QUIT", "CAPA", "USER user", "PASS pass",
        "UIDL", "LIST", "RETR 3", "DELE 3", "QUIT"}},
      {true,
       S_OK,
       E_FAIL,
       {"CAPA", "USER user", "PASS pass", "UIDL", "LIST", "DELE 1", "DELE 2", "RETR 3", "DELE 3", "QUIT"}},
  };
  for (const Case& c : cases) {
    ScriptedPop3Server::Behaviour behaviour;
    behaviour.pipelining = c.pipelining;
    ScriptedPop3Server server(messages, behaviour);
    auto pop = Session(server);
    EXPECT_EQ(pop->Delete(0), S_OK) << c.pipelining << ": " << LastErrorText();
    EXPECT_EQ(pop->Delete(1), c.secondDeletion) << c.pipelining;
    ASSERT_EQ(pop->Retrieve(2), S_OK) << c.pipelining << ": " << LastErrorText();
    Bstr letter;
    pop->GetLetter(&letter);
    EXPECT_EQ(letter.str(), "third\r\n") << c.pipelining;
    EXPECT_EQ(pop->Delete(2), c.thirdDeletion) << c.pipelining;
    if (c.pipelining) {
      EXPECT_EQ(LastErrorText(), "Can't delete message 2. Server reply: -ERR message locked");
    }
    EXPECT_EQ(pop->Close(), S_OK) << c.pipelining << ": " << LastErrorText();
    server.WaitForDisconnect();
    EXPECT_EQ(server.Commands(), c.commands) << c.pipelining;
    if (!c.pipelining) {
      EXPECT_EQ(server.CommandsSentAhead(), 0) << "one command at a time";
    }
  }
}

// A refusal in the middle of a pipeline ends the session with QUIT, which
// removes the messages deleted before it; a server that hangs up in the
// middle ends it without, and the next session deletes them again.
TEST_F(Pop3FaultTest, APipelineBrokenOffEndsTheSessionAsOneCommandWould) {
  const std::vector<std::string> login = {"CAPA", "USER user", "PASS pass", "UIDL", "LIST"};
  struct Case {
    const char* label;
    std::string refusal;  // of the third message's RETR
    std::string hangUpAt;
    std::string failure;                  // in the text of the third message's failure
    std::vector<std::string> afterwards;  // the commands of the next session, after its login
  };
  const Case cases[] = {
      {"RETR refused",
       "-ERR [IN-USE] message locked",
       "",
       "Server reply: -ERR [IN-USE] message locked",
       {"RETR 4", "QUIT"}},
      {"hung up at the second DELE", "", "DELE 2", "", {"DELE 1", "DELE 2", "RETR 4", "QUIT"}},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedPop3Server::Message> messages(4, {Header("\r\n") + "text"});
    messages[3].text = Header("\r\n") + "fourth";
    messages[2].refusal = c.refusal;
    ScriptedPop3Server::Behaviour behaviour;
    behaviour.pipelining = true;
    behaviour.hangUpAt = c.hangUpAt;
    ScriptedPop3Server server(messages, behaviour);
    auto pop = Session(server);
    EXPECT_EQ(pop->Delete(0), S_OK) << c.label << ": " << LastErrorText();
    EXPECT_EQ(pop->Delete(1), S_OK) << c.label << ": " << LastErrorText();
    EXPECT_EQ(pop->Retrieve(2), E_FAIL) << c.label;
    const std::string text = LastErrorText();
    EXPECT_EQ(text.rfind("Can't fetch message 3. ", 0), 0u) << c.label << ": " << text;
    EXPECT_NE(text.find(c.failure), std::string::npos) << c.label << ": " << text;
    EXPECT_NE(text.find("The POP3 session has ended."), std::string::npos) << c.label << ": " << text;
    ASSERT_EQ(pop->Retrieve(3), S_OK) << c.label << ": " << LastErrorText();
    Bstr letter;
    pop->GetLetter(&letter);
    EXPECT_EQ(letter.str(), "fourth\r\n") << c.label;
    EXPECT_EQ(pop->Close(), S_OK) << c.label << ": " << LastErrorText();
    server.WaitForDisconnect();
    std::vector<std::string> expected = login;
    expected.insert(expected.end(), {"DELE 1", "DELE 2"});
    if (c.hangUpAt.empty()) expected.insert(expected.end(), {"RETR 3", "QUIT"});
    expected.insert(expected.end(), login.begin(), login.end());
    expected.insert(expected.end(), c.afterwards.begin(), c.afterwards.end());
    EXPECT_EQ(server.Commands(), expected) << c.label;
  }
}

// Replies that come a byte at a time: status lines, listings and messages
// split anywhere, the end of a message ("\r\n.\r\n") and its doubled dots
// too. A message is handed out as the server holds it.
TEST_F(Pop3FaultTest, RepliesThatComeInPiecesAreReadWhole) {
  struct Case {
    const char* label;
    std::string text;
    std::string raw;  // the message as fetched
  };
  const std::string header = Header("\r\n");
  const Case cases[] = {
      {"a line of a lone dot", header + "above\r\n.\r\nbelow\r\n", header + "above\r\n.\r\nbelow\r\n"},
      {"lines that start with dots", header + ".one\r\n..two\r\n...\r\n", header + ".one\r\n..two\r\n...\r\n"},
      {"a last line without its end", header + "no end", header + "no end\r\n"},
      {"empty lines", header + "\r\n\r\n\r\n", header + "\r\n\r\n\r\n"},
  };
  std::vector<ScriptedPop3Server::Message> messages;
  for (const Case& c : cases) messages.push_back({c.text});
  for (bool pipelining : {false, true}) {
    ScriptedPop3Server::Behaviour behaviour;
    behaviour.pipelining = pipelining;
    behaviour.repliesByteByByte = true;
    ScriptedPop3Server server(messages, behaviour);
    auto pop = Session(server);
    SHORT count = 0;
    EXPECT_EQ(pop->GetMsgCount(&count), S_OK) << LastErrorText();
    EXPECT_EQ(count, static_cast<SHORT>(std::size(cases)));
    for (SHORT i = 0; i < static_cast<SHORT>(std::size(cases)); ++i) {
      ASSERT_EQ(pop->Retrieve(i), S_OK) << cases[i].label << ": " << LastErrorText();
      Bstr raw;
      pop->GetRawMessage(&raw);
      EXPECT_EQ(raw.str(), cases[i].raw) << cases[i].label;
      EXPECT_EQ(pop->Delete(i), S_OK) << cases[i].label << ": " << LastErrorText();
    }
    EXPECT_EQ(pop->Close(), S_OK) << LastErrorText();
    server.WaitForDisconnect();
    EXPECT_EQ(server.Commands().back(), "QUIT");
  }
}

}  // namespace
