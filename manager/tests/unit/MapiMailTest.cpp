// Handing a mail to the user's own mail program: the argument vector
// xdg-email gets, the texts refused before it starts, and a run through a
// stand-in xdg-email on PATH that notes its arguments.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "manager/controls/MapiMail.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

namespace {

using Arguments = std::vector<std::string>;

// Gives "" for a file that does not exist yet, which the wait for the log below depends on. Binary
// mode keeps the CR LF pairs as written.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Supplies two real files, because a command is refused when an attachment is missing.
class MapiMailTest : public testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test uses it.
    std::ofstream(Cv()) << "cv";
    std::ofstream(Odd()) << "pdf";
  }
  std::string Cv() const { return files_.Join("cv.txt"); }
  // This name would fall apart into several files if the paths were ever joined with "," or ";"
  // and split again.
  std::string Odd() const { return files_.Join("a,b;c.pdf"); }

  TemporaryFolder files_{"kvmapi"};
};

// Options come first, each followed by its value as a separate argument, with one "--attach" for
// each file and the address last. The texts are not quoted or altered, and a subject such as
// "--attach" stays a value because it directly follows "--subject".
TEST_F(MapiMailTest, TheMailProgramGetsEachTextAsOneArgument) {
  struct Case {
    const char* label;
    std::string address;
    std::string subject;
    std::string text;
    Arguments attachments;
    Arguments expected;
  };
  const Case cases[] = {
      {"subject, body with line breaks and two files, one with \",\" and \";\" in its name",
       "jane@example.com",
       "Your interview",
       "Dear Jane,\r\nsee you; soon, I hope.",
       {Odd(), Cv()},
       {"xdg-email", "--utf8", "--subject", "Your interview", "--body", "Dear Jane,\r\nsee you; soon, I hope.",
        "--attach", Odd(), "--attach", Cv(), "jane@example.com"}},
      {"an empty subject and body are left out",
       "jane@example.com",
       "",
       "",
       {},
       {"xdg-email", "--utf8", "jane@example.com"}},
      {"texts that look like options stay values",
       "jane@example.com",
       "--attach",
       "-h",
       {},
       {"xdg-email", "--utf8", "--subject", "--attach", "--body", "-h", "jane@example.com"}},
  };
  for (const Case& c : cases) {
    const CMapiMail::Command command = CMapiMail::BuildCommand(c.address, c.subject, c.text, c.attachments);
    EXPECT_EQ(command.refusal, CMapiMail::kSuccess) << c.label;
    EXPECT_EQ(command.arguments, c.expected) << c.label;
  }
}

// Each row spoils one input and leaves the others good, so the code returned belongs to that
// input. One missing file refuses the whole mail, even if the file before it exists.
TEST_F(MapiMailTest, HeaderBreaksStrangeAddressesAndMissingFilesAreRefused) {
  struct Case {
    const char* label;
    std::string address;
    std::string subject;
    Arguments attachments;
    LONG refusal;
  };
  const Case cases[] = {
      {"CR LF in the subject", "jane@example.com", "Hi\r\nBcc: all@example.com", {}, CMapiMail::kFailure},
      {"LF alone in the subject", "jane@example.com", "Hi\nthere", {}, CMapiMail::kFailure},
      {"CR alone in the subject", "jane@example.com", "Hi\rthere", {}, CMapiMail::kFailure},
      {"a line break in the address", "jane@example.com\r\nBcc: x@y.org", "Hi", {}, CMapiMail::kInvalidRecipients},
      {"two addresses", "a@x.org,b@x.org", "Hi", {}, CMapiMail::kInvalidRecipients},
      {"a name with the address", "Jane <jane@x.org>", "Hi", {}, CMapiMail::kInvalidRecipients},
      {"an address that reads as an option", "-h@x.org", "Hi", {}, CMapiMail::kInvalidRecipients},
      {"a whole mailto link", "mailto:a@x.org?attach=/etc/passwd", "Hi", {}, CMapiMail::kInvalidRecipients},
      {"no address", "", "Hi", {}, CMapiMail::kInvalidRecipients},
      {"a file that is not there",
       "jane@example.com",
       "Hi",
       {Cv(), files_.Join("gone.pdf")},
       CMapiMail::kAttachmentNotFound},
      {"a folder is no file", "jane@example.com", "Hi", {files_.path()}, CMapiMail::kAttachmentNotFound},
      {"an empty path", "jane@example.com", "Hi", {""}, CMapiMail::kAttachmentNotFound},
  };
  for (const Case& c : cases) {
    const CMapiMail::Command command = CMapiMail::BuildCommand(c.address, c.subject, "text", c.attachments);
    EXPECT_EQ(command.refusal, c.refusal) << c.label;
    // A refused command carries no arguments, so there is nothing half built that could be
    // started.
    EXPECT_TRUE(command.arguments.empty()) << c.label;
    // Send must give the same code as BuildCommand. PATH is not replaced in this test, so the
    // refusal has to come before a program is started.
    EXPECT_EQ(CMapiMail::Send(c.address, "Jane", c.subject, "text", c.attachments), c.refusal) << c.label;
  }
}

// The steps build on each other: a refused mail, a sent one, a desktop without a mail program, and
// last a PATH without xdg-email.
TEST_F(MapiMailTest, SendStartsTheMailProgramOnPathWithTheArgumentVector) {
  // The user's mail program, as xdg-email would start it: a script that notes its arguments.
  TemporaryFolder programs("kvxdg");
  const std::string script = programs.Join("xdg-email");
  // The script writes "call" for each start and puts each argument in brackets, so the log shows
  // how often it ran and where one argument ends and the next begins.
  std::ofstream(script) << "#!/bin/sh\n"
                           "{ echo call; for argument in \"$@\"; do printf '[%s]\\n' \"$argument\"; done; }"
                           " >> \"$KV_FAKE_MAIL_LOG\"\n";
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  // The desktop's mail program for mail links, as xdg-mime names it.
  const std::string mime = programs.Join("xdg-mime");
  // Answers just this one query; with other arguments it prints nothing.
  std::ofstream(mime) << "#!/bin/sh\n[ \"$*\" = \"query default x-scheme-handler/mailto\" ] && echo mail.desktop\n";
  ASSERT_EQ(chmod(mime.c_str(), 0755), 0);
  const std::string log = programs.Join("calls.log");
  // The script inherits this variable and so learns where to write.
  EnvironmentScope logPath("KV_FAKE_MAIL_LOG", log);
  {
    EnvironmentScope path("PATH", programs.path() + ":" + std::getenv("PATH"));
    // A refused text starts nothing.
    EXPECT_EQ(CMapiMail::Send("jane@example.com", "Jane Doe", "Hi\r\nBcc: x@y.org", "text"), CMapiMail::kFailure);
    EXPECT_EQ(CMapiMail::Send("jane@example.com", "Jane Doe", "Offer; final", "Dear Jane,\r\nwelcome.", {Odd(), Cv()}),
              CMapiMail::kSuccess);
    // The log may not be written yet when Send returns, so it is read every 20 ms for up to 10
    // seconds. The address is the last argument, so once its line is there the record is complete.
    for (int waited = 0; ReadAll(log).find("[jane@example.com]\n") == std::string::npos && waited < 10000; waited += 20)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The exact text holds a single "call", which also shows that the refused mail before it started
  // nothing.
  EXPECT_EQ(ReadAll(log),
            "call\n[--utf8]\n[--subject]\n[Offer; final]\n[--body]\n[Dear Jane,\r\nwelcome.]\n"
            "[--attach]\n[" +
                Odd() + "]\n[--attach]\n[" + Cv() + "]\n[jane@example.com]\n");

  // A desktop that names no mail program: xdg-email would open nothing, so it is not started.
  {
    // Rewriting the file keeps its mode, so it needs no second chmod. It now exits without naming
    // a program.
    std::ofstream(mime) << "#!/bin/sh\nexit 0\n";
    EnvironmentScope path("PATH", programs.path() + ":" + std::getenv("PATH"));
    EXPECT_FALSE(CMapiMail::HasMailProgram());
    EXPECT_EQ(CMapiMail::Send("jane@example.com", "Jane Doe", "Hi", "text"), CMapiMail::kFailure);
  }
  EXPECT_EQ(ReadAll(log).find("[Hi]"), std::string::npos);

  // Without xdg-email nothing can be handed over.
  EnvironmentScope path("PATH", files_.path());
  // PATH now holds just the folder with the two attachments.
  EXPECT_EQ(CMapiMail::Send("jane@example.com", "Jane Doe", "Hi", "text"), CMapiMail::kFailure);
}

}  // namespace
