// Word mode on LibreOffice headless. Every test here is skipped, and says so,
// where soffice is not installed; ./test.sh installs it, so CI runs them.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "TestSupport.h"
#include "common/ProgramRunner.h"
#include "convert/Convert.h"
#include "convert/ConvertTexts.h"
#include "convert/OfficeSockets.h"
#include "convert/TextEncoding.h"

using namespace convert_test;
using namespace std::chrono_literals;

namespace {

// A table's row is read on its line, its cells separated by tabs.
const std::vector<std::string>& ResumeLines() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> lines = Plus(ResumeTextLines(), {"C++\t12 years", "SQL\t8 years"});
  return lines;
}

// The expected text is UTF-8, whatever the page's own encoding. The tabs stand between the cells
// of a row, and the literals are split so that an escape does not take in the digit or letter
// after it.
const std::vector<std::string> kLatinPageLines = {
    "Zo\xC3\xAB Exampleton",
    "Languages: Fran\xC3\xA7"
    "ais, Espa\xC3\xB1ol & Deutsch \xE2\x80\x94 \xE2\x80\x9C"
    "fluent\xE2\x80\x9D",
    "2018\xE2\x80\x93"
    "2024\tCaf\xC3\xA9 Cr\xC3\xA8me <SARL>\tManager",
    "2012\xE2\x80\x93"
    "2018\tB\xC3\xA4"
    "ckerei Gr\xC3\xB6\xC3\x9F"
    "e\tAssistant \xC2\xA9 \xE2\x82\xAC 30k",
    "R\xC3\xA9sum\xC3\xA9 ends here.",
};

// Gives each test a converter in Word mode with a temporary folder of its own, and checks at the
// end that nothing was left behind: no file, no process, no socket. The tests start Word
// themselves, since some need other limits set before Init.
class WordModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvsys::FindProgram("soffice"))
      GTEST_SKIP() << "LibreOffice (soffice) is not installed: Word mode is not tested here (./test.sh installs it)";
    // Taken before the converter exists, so that sockets already there are not blamed on it.
    socketsBefore_ = kvconvert::OfficeSockets();
    // Set before the converter is made, so that its temporary files and its profile land in temp_,
    // where TearDown looks for them.
    tmpdir_ = std::make_unique<EnvironmentScope>("TMPDIR", temp_.path());
    convert_ = MakeComObject<CConvert>();
    ASSERT_EQ(convert_->put_MSWordMode(1), S_OK);
  }
  void TearDown() override {
    // googletest runs TearDown after a skipped SetUp too, and then there is no converter.
    if (!convert_) return;
    convert_.Reset();  // releasing closes Word
    tmpdir_.reset();
    // The tests put their own documents in work_, so whatever is still here came from the
    // converter.
    EXPECT_EQ(temp_.Entries(), std::vector<std::string>()) << "left in the temporary folder";
    EXPECT_EQ(ProcessesMentioning(temp_.path()), std::vector<pid_t>()) << "LibreOffice processes left running";
    // Other programs' LibreOffice instances may come and go meanwhile; ours must leave no socket.
    EXPECT_EQ(kvconvert::StaleOfficeSockets(socketsBefore_), std::vector<std::string>())
        << "LibreOffice sockets left in /tmp";
  }

  // A failed ASSERT leaves this helper alone, not the test that called it, which goes on to its
  // next line.
  void InitWord() {
    ASSERT_EQ(convert_->Init(), S_OK) << TakeErrorDescription();
    ASSERT_FALSE(convert_->WordProfileFolder().empty());
  }
  std::string Copy(const std::string& document, const std::string& name) {
    CopyFile(DataPath(document), work_.Join(name));
    return work_.Join(name);
  }
  // The result lies beside the input with ".txt" added to the full name, not put in place of the
  // extension. Each line must be found, but their order and further lines are not checked.
  void ExpectConverts(const std::string& input, const std::vector<std::string>& lines) {
    ASSERT_EQ(convert_->Process(Bstr(input)), S_OK) << input << ": " << TakeErrorDescription();
    const std::string text = ReadFile(input + ".txt");
    EXPECT_TRUE(kvconvert::IsUtf8(text));
    for (const std::string& line : lines)
      EXPECT_TRUE(HasLine(text, line)) << input << ": no line \"" << line << "\" in\n" << text;
  }
  // Starts from the default limits, so it also undoes other limits set earlier. It may be called
  // while Word is running.
  void SetTimeLimit(std::chrono::milliseconds limit) {
    kvconvert::ConverterLimits limits;
    limits.program.timeout = limit;
    convert_->SetLimits(limits);
  }

  TemporaryFolder temp_;
  TemporaryFolder work_;
  std::unique_ptr<EnvironmentScope> tmpdir_;
  std::vector<std::string> socketsBefore_;
  ComPtr<ComObject<CConvert>> convert_;
};

TEST_F(WordModeTest, InitStartsLibreOfficeWithAPrivateProfileAndMacrosOff) {
  InitWord();
  const std::string profile = convert_->WordProfileFolder();
  // Finding the prefix at position 0 means the path starts with it.
  EXPECT_EQ(profile.rfind(temp_.path() + "/kvword-profile-", 0), 0u) << profile;
  struct stat info;
  ASSERT_EQ(::stat(profile.c_str(), &info), 0);
  // Open to its owner alone, as the profile lies in a temporary folder others may reach.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  const std::string settings = ReadFile(profile + "/user/registrymodifications.xcu");
  EXPECT_NE(settings.find("<prop oor:name=\"DisableMacrosExecution\" oor:op=\"fuse\"><value>true</value>"),
            std::string::npos);
  EXPECT_NE(settings.find("<prop oor:name=\"MacroSecurityLevel\" oor:op=\"fuse\"><value>3</value>"), std::string::npos);
  // A second Init keeps the running instance.
  EXPECT_EQ(convert_->Init(), S_OK);
  EXPECT_EQ(convert_->WordProfileFolder(), profile);
  EXPECT_EQ(convert_->Close(), S_OK);
  EXPECT_FALSE(FileExists(profile));
  // Closed twice: the second does nothing; Word is gone for Process.
  EXPECT_EQ(convert_->Close(), S_OK);
  // The failure must name the missing Init, not the document, which is a good one.
  EXPECT_EQ(convert_->Process(Bstr(Copy("resume.doc", "cv.doc"))), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kWordNotStarted);
}

TEST_F(WordModeTest, WordRtfHtmlAndTextDocumentsConvert) {
  InitWord();
  ExpectConverts(Copy("resume.doc", "resume.doc"), ResumeLines());
  // The second dot shows that only ".txt" is added: the result is "a.b.rtf.txt".
  ExpectConverts(Copy("resume.rtf", "a.b.rtf"), ResumeLines());
  EXPECT_TRUE(FileExists(work_.Join("a.b.rtf.txt")));
  ExpectConverts(Copy("latin-1252.htm", "page.htm"), kLatinPageLines);
  ExpectConverts(Copy("resume-1252.txt", "latin.txt"), PlainTextLines());
  ExpectConverts(Copy("long.doc", "long.doc"), {"John R. Placeholder"});
  // A PDF goes to the text extractor even in Word mode.
  ExpectConverts(Copy("resume.pdf", "cv.PDF"), {"Jane Q. Sample", "C++ 12 years"});
  EXPECT_EQ(convert_->Close(), S_OK);
}

// Word templates often keep the name and contact in the page header or
// footer: the text has them where a reader reads them, the header's first and
// the footer's last.
TEST_F(WordModeTest, ThePageHeaderAndFooterAreReadBeforeAndAfterTheBody) {
  InitWord();
  for (const char* document : {"footer-contact.docx", "footer-contact.odt"}) {
    const std::string input = Copy(document, document);
    ASSERT_EQ(convert_->Process(Bstr(input)), S_OK) << document << ": " << TakeErrorDescription();
    const std::vector<std::string> lines = Lines(ReadFile(input + ".txt"));
    // The whole list is compared here, not just the presence of its lines, because the order is
    // what is tested and a header or footer given twice must fail.
    const std::vector<std::string> expected = {
        "Curriculum Vitae",
        "Experience",
        "Senior Developer, Example Widgets Ltd, 2015\xE2\x80\x93"
        "2024",
        "Education",
        "B.Sc. Computer Science, Sample University, 2012",
        "Jane Q. Sample \xC2\xB7 (555) 010-4477 \xC2\xB7 jane.sample@example.org",
    };
    EXPECT_EQ(lines, expected) << document;
  }
  EXPECT_EQ(convert_->Close(), S_OK);
}

TEST_F(WordModeTest, AFailureIsReportedByItsCallAndTheNextDocumentConverts) {
  InitWord();
  // One converter takes all of them in turn. The expected message holds the input's own path, so
  // an error left over from an earlier document would not match.
  for (const char* document : {"binary.doc", "empty.doc", "truncated-header.rtf"}) {
    const std::string input = Copy(document, document);
    EXPECT_EQ(convert_->Process(Bstr(input)), E_FAIL) << document;
    EXPECT_EQ(TakeErrorDescription(), convert_text::OpenFileFailed(input)) << document;
    EXPECT_FALSE(FileExists(input + ".txt")) << document;
    // Not sticky: the next document converts, and Close has nothing to report.
    ExpectConverts(Copy("resume.doc", std::string(document) + "-next.doc"), ResumeLines());
  }
  const std::string missing = work_.Join("missing.doc");
  EXPECT_EQ(convert_->Process(Bstr(missing)), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::OpenFileFailed(missing));
  EXPECT_EQ(convert_->Close(), S_OK);
}

TEST_F(WordModeTest, AHostileFileNameIsNoOptionAndRunsNothing) {
  InitWord();
  // It begins with a dash like an option that would move the profile, and holds a command
  // substitution, backticks, a semicolon, quotes and spaces for a shell to trip over. The slashes
  // are written %2F because a file name cannot hold them.
  const std::string name = "-env:UserInstallation=file:%2F%2F%2Ftmp $(touch pwned) ; `touch pwned2` \"q\" 'a'.doc";
  ExpectConverts(Copy("resume.doc", name), ResumeLines());
  // The document and its text alone: a command run in this folder would have left another file.
  EXPECT_EQ(work_.Entries(), (std::vector<std::string>{name, name + ".txt"}));
  EXPECT_EQ(convert_->Close(), S_OK);
}

TEST_F(WordModeTest, LibreOfficeRunsUnderAnAddressSpaceLimitOfItsOwn) {
  // 64 MiB, too little for LibreOffice to start. Each case gives it to one of the two limits and
  // leaves the other at its default.
  const std::size_t tooSmall = std::size_t{64} << 20;
  struct Case {
    const char* label;
    std::size_t converters;
    std::size_t office;
    HRESULT init;
  } cases[] = {
      {"the converters' limit does not bind LibreOffice", tooSmall,
       kvconvert::ConverterLimits{}.officeAddressSpaceBytes, S_OK},
      {"its own does", kvsys::ProgramLimits{}.maxAddressSpaceBytes, tooSmall, E_FAIL},
  };
  for (const Case& test : cases) {
    kvconvert::ConverterLimits limits;
    limits.program.maxAddressSpaceBytes = test.converters;
    limits.officeAddressSpaceBytes = test.office;
    convert_->SetLimits(limits);
    const HRESULT init = convert_->Init();
    const std::string failure = TakeErrorDescription();
    EXPECT_EQ(init, test.init) << test.label << ": " << failure;
    if (init == S_OK) {
      ExpectConverts(Copy("resume.doc", "cv.doc"), ResumeLines());
    } else {
      EXPECT_EQ(failure, convert_text::kDocumentsFailed) << test.label;
    }
    // Needed between the cases, since Init keeps an instance that is already running and the new
    // limits would go untested. Closing after a failed Init must succeed as well.
    EXPECT_EQ(convert_->Close(), S_OK) << test.label;
  }
}

TEST_F(WordModeTest, ALibreOfficeThatTakesTooLongIsStoppedWithAllItStarted) {
  // The probe of Init cannot finish in 100 ms: soffice is killed at start-up.
  SetTimeLimit(100ms);
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(convert_->Init(), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kDocumentsFailed);
  // A wide margin over the 100 ms: it shows that Init gives up at its limit, without failing on a
  // slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  EXPECT_EQ(ProcessesMentioning(temp_.path()), std::vector<pid_t>());

  // Started with time to spare, then a long document runs out of time in
  // the middle of its conversion: that call fails, and with the limit back
  // the next document converts.
  SetTimeLimit(60s);
  InitWord();
  std::string page = "<html><body>";
  const std::string sentence = "Experienced engineer with many skills in design, testing and release. ";
  // 10000 paragraphs of 8 sentences of 70 characters make about 5.6 MB, meant to take well over
  // the 2 seconds allowed below.
  for (int i = 0; i < 10000; ++i) {
    page += "<p>" + std::to_string(i) + ": ";
    for (int repeat = 0; repeat < 8; ++repeat) page += sentence;
    page += "</p>\n";
  }
  page += "</body></html>\n";
  const std::string slow = work_.Join("slow.htm");
  WriteFile(slow, page);
  // Lowered only now, so that the limit strikes the conversion and not the start of LibreOffice.
  SetTimeLimit(2s);
  EXPECT_EQ(convert_->Process(Bstr(slow)), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::OpenFileFailed(slow));
  EXPECT_FALSE(FileExists(slow + ".txt"));
  EXPECT_EQ(ProcessesMentioning(temp_.path()), std::vector<pid_t>());
  EXPECT_EQ(kvconvert::StaleOfficeSockets(socketsBefore_), std::vector<std::string>());
  SetTimeLimit(60s);
  // No process was left above and Init is not called again, so Process itself has to bring
  // LibreOffice back.
  ExpectConverts(Copy("resume.rtf", "next.rtf"), ResumeLines());
  EXPECT_EQ(convert_->Close(), S_OK);
}

}  // namespace
