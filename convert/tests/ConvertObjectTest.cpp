// ConvertObj and ConvertGetVersionObj as callers see them: registered in a
// private registry and created by ProgID, with their failure texts; a ConvertObj
// whose converters hang, crash or write nothing; and Word mode's steps on a
// fake word processor.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "TestSupport.h"
#include "Word97Fixtures.h"
#include "common/ProgramRunner.h"
#include "convert/Convert.h"
#include "convert/ConvertTexts.h"
#include "convert/KVConvert.h"
#include "registry/Registry.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"

using namespace convert_test;
using namespace std::chrono_literals;

namespace {

class RegisteredConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmpdir_ = std::make_unique<EnvironmentScope>("TMPDIR", temp_.path());
    RegisterLibrary(KVCONVERT_PATH);
  }
  void TearDown() override {
    tmpdir_.reset();
    EXPECT_EQ(temp_.Entries(), std::vector<std::string>()) << "left in the temporary folder";
  }

  ComPtr<IConvert> NewConvert() {
    ComPtr<IConvert> convert;
    EXPECT_EQ(CreateInstance("KVConvert.Convert", &convert), S_OK);
    return convert;
  }
  std::string Copy(const std::string& document, const std::string& name) {
    CopyFile(DataPath(document), work_.Join(name));
    return work_.Join(name);
  }

  RegistryScope registry_;
  TemporaryFolder temp_;
  TemporaryFolder work_;
  std::unique_ptr<EnvironmentScope> tmpdir_;
};

TEST_F(RegisteredConvertTest, ClassesAreRegisteredUnderTheirPublishedIdsAndNames) {
  const std::string convertKey = "CLSID\\" + CLSID_ConvertObj.ToString();
  auto server = registry::Key::Open(registry::Root::ClassesRoot, convertKey + "\\InprocServer32");
  ASSERT_TRUE(server);
  EXPECT_EQ(server->GetString(""), std::optional<std::string>(KVCONVERT_PATH));
  EXPECT_EQ(server->GetString("ThreadingModel"), std::nullopt);
  auto convert = registry::Key::Open(registry::Root::ClassesRoot, convertKey);
  EXPECT_EQ(convert->GetString(""), std::optional<std::string>("Convert Class"));
  EXPECT_EQ(registry::Key::Open(registry::Root::ClassesRoot, convertKey + "\\TypeLib")->GetString(""),
            std::optional<std::string>(LIBID_KVConvert.ToString()));
  auto version = registry::Key::Open(registry::Root::ClassesRoot,
                                     "CLSID\\" + CLSID_ConvertGetVersionObj.ToString() + "\\InprocServer32");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->GetString("ThreadingModel"), std::optional<std::string>("Apartment"));
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID("KVConvert.Convert.1", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ConvertObj);
  ASSERT_EQ(CLSIDFromProgID("KVConvert.ConvertGetVersion", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ConvertGetVersionObj);
  // The text extraction stand-in is ConvertObj's own, not a registered class.
  ComPtr<ITextExtractorObj> extractor;
  EXPECT_EQ(CreateInstance(CLSID_TextExtractorObj, &extractor), REGDB_E_CLASSNOTREG);
}

TEST_F(RegisteredConvertTest, VersionTextAndRichErrorsForIConvertOnly) {
  ComPtr<IConvertGetVersion> version;
  ASSERT_EQ(CreateInstance(CLSID_ConvertGetVersionObj, &version), S_OK);
  for (int call = 0; call < 2; ++call) {
    Bstr text;
    ASSERT_EQ(version->GetVersion(&text), S_OK);
    EXPECT_EQ(text.str(), "Version 3.08. Last build on 01/05/11");
  }
  ComPtr<IConvert> convert = NewConvert();
  auto support = convert.As<ISupportErrorInfo>();
  ASSERT_TRUE(support);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IConvert::iid), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IConvertGetVersion::iid), S_FALSE);
}

TEST_F(RegisteredConvertTest, WordModeOffUsesTheExtractorForEveryFile) {
  ComPtr<IConvert> convert = NewConvert();
  LONG mode = -1;
  ASSERT_EQ(convert->get_MSWordMode(&mode), S_OK);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(convert->Init(), S_OK);
  const std::string input = Copy("resume.rtf", "a.b.rtf");
  ASSERT_EQ(convert->Process(Bstr(input)), S_OK) << TakeErrorDescription();
  EXPECT_TRUE(HasLine(ReadFile(work_.Join("a.b.rtf.txt")), "Jane Q. Sample"));
  ASSERT_EQ(convert->Process(Bstr(Copy("latin-1252.htm", "cv.htm"))), S_OK);
  EXPECT_TRUE(HasLine(ReadFile(work_.Join("cv.htm.txt")), "Zo\xC3\xAB Exampleton"));
  EXPECT_EQ(convert->Close(), S_OK);
}

TEST_F(RegisteredConvertTest, ExtractorFailuresGiveTheirFixedTexts) {
  ComPtr<IConvert> convert = NewConvert();
  for (const char* document : {"empty.doc", "binary.doc"}) {
    const std::string input = Copy(document, document);
    EXPECT_EQ(convert->Process(Bstr(input)), E_FAIL) << document;
    ComError error(E_FAIL);
    EXPECT_EQ(error.Description(), convert_text::kTextExtractorFailed) << document;
    EXPECT_EQ(error.Source(), "KVConvert.Convert.1");
    EXPECT_FALSE(FileExists(input + ".txt"));
  }
  // The failure does not stick: the next document converts.
  EXPECT_EQ(convert->Process(Bstr(Copy("resume-utf8.txt", "cv.txt"))), S_OK);
  EXPECT_EQ(convert->Close(), S_OK);
}

TEST_F(RegisteredConvertTest, WordModeWithoutInitFailsForEveryFileButPdf) {
  ComPtr<IConvert> convert = NewConvert();
  ASSERT_EQ(convert->put_MSWordMode(1), S_OK);
  EXPECT_EQ(convert->Process(Bstr(Copy("resume.doc", "cv.doc"))), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kWordNotStarted);
  EXPECT_EQ(convert->Process(Bstr(Copy("resume-utf8.txt", "noextension"))), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kWordNotStarted);
  // 'cv.PDF' goes to the text extractor: the extension is compared in lower case.
  const std::string pdf = Copy("resume.pdf", "cv.PDF");
  ASSERT_EQ(convert->Process(Bstr(pdf)), S_OK) << TakeErrorDescription();
  EXPECT_TRUE(HasLine(ReadFile(pdf + ".txt"), "Jane Q. Sample"));
  EXPECT_EQ(convert->Close(), S_OK);
  EXPECT_EQ(convert->Close(), S_OK);
}

TEST_F(RegisteredConvertTest, InitFailsWhenLibreOfficeIsNotInstalled) {
  TemporaryFolder emptyPath;
  EnvironmentScope path("PATH", emptyPath.path());
  ComPtr<IConvert> convert = NewConvert();
  ASSERT_EQ(convert->put_MSWordMode(1), S_OK);
  EXPECT_EQ(convert->Init(), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kCreateWordFailed);
  EXPECT_EQ(convert->Process(Bstr(Copy("resume.doc", "cv.doc"))), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kWordNotStarted);
  EXPECT_EQ(convert->Close(), S_OK);
}

// ConvertObj made in-process, so that its limits can be short, with fake
// converters first on PATH.
class FaultyConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmpdir_ = std::make_unique<EnvironmentScope>("TMPDIR", temp_.path());
    path_ = std::make_unique<EnvironmentScope>("PATH", PathWithFirst(fakes_.path()));
    // Short enough for the hanging fakes, long enough for a loaded machine.
    kvconvert::ConverterLimits limits;
    limits.program = {2s, 65536};
    convert_->SetLimits(limits);
  }
  void TearDown() override {
    path_.reset();
    tmpdir_.reset();
    EXPECT_EQ(temp_.Entries(), std::vector<std::string>()) << "left in the temporary folder";
  }

  // Converts a Word document that our reader leaves to catdoc and antiword,
  // with `script` as both; the result and the time taken.
  HRESULT ConvertWithFake(std::string_view script, std::chrono::milliseconds* took) {
    for (const char* converter : {"catdoc", "antiword"}) WriteScript(fakes_.path(), converter, script);
    const std::string input = work_.Join("cv.doc");
    WriteFile(input, ResumeOnlyCatdocReads());
    auto started = std::chrono::steady_clock::now();
    HRESULT hr = convert_->Process(Bstr(input));
    *took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    description_ = TakeErrorDescription();
    EXPECT_FALSE(FileExists(input + ".txt"));
    return hr;
  }

  TemporaryFolder temp_;
  TemporaryFolder fakes_;
  TemporaryFolder work_;
  std::unique_ptr<EnvironmentScope> tmpdir_;
  std::unique_ptr<EnvironmentScope> path_;
  ComPtr<ComObject<CConvert>> convert_ = MakeComObject<CConvert>();
  std::string description_;
};

TEST_F(FaultyConverterTest, AConverterThatHangsIsStoppedWithEverythingItStarted) {
  const std::string pids = fakes_.Join("pids");
  std::chrono::milliseconds took;
  EXPECT_EQ(
      ConvertWithFake("#!/bin/sh\necho $$ >> '" + pids + "'\nsleep 60 &\necho $! >> '" + pids + "'\nwait\n", &took),
      E_FAIL);
  EXPECT_EQ(description_, convert_text::kTextExtractorFailed);
  EXPECT_LT(took, 10s);
  // Each of the two converters and the sleep it started.
  std::vector<pid_t> started = PidsIn(pids);
  ASSERT_EQ(started.size(), 4u);
  for (pid_t pid : started) EXPECT_TRUE(ProcessGone(pid)) << pid;
}

TEST_F(FaultyConverterTest, AConverterThatCrashesWritesNothingOrTooMuchFails) {
  const char* scripts[] = {
      "#!/bin/sh\nkill -SEGV $$\n",            // crashes
      "#!/bin/sh\nexit 0\n",                   // writes nothing
      "#!/bin/sh\nprintf ' \\n\\f \\n'\n",     // writes only white space
      "#!/bin/sh\nexec yes 'endless text'\n",  // writes past the output limit
      "#!/bin/sh\necho partial; exit 2\n",     // fails after writing
  };
  for (const char* script : scripts) {
    std::chrono::milliseconds took;
    EXPECT_EQ(ConvertWithFake(script, &took), E_FAIL) << script;
    EXPECT_EQ(description_, convert_text::kTextExtractorFailed) << script;
    EXPECT_LT(took, 10s) << script;
  }
  // The next document converts normally, with the real converters.
  if (!kvsys::FindProgram("catdoc")) GTEST_SKIP() << "catdoc is not installed (./test.sh installs it)";
  for (const char* converter : {"catdoc", "antiword"}) ASSERT_EQ(::unlink(fakes_.Join(converter).c_str()), 0);
  convert_->SetLimits({});
  const std::string input = work_.Join("next.doc");
  WriteFile(input, ResumeOnlyCatdocReads());
  EXPECT_EQ(convert_->Process(Bstr(input)), S_OK) << TakeErrorDescription();
  EXPECT_TRUE(HasLine(ReadFile(input + ".txt"), "Jane Q. Sample"));
}

TEST_F(FaultyConverterTest, APdfThatSwellsInTheRealPdfReaderFailsItsConversion) {
  kvconvert::ConverterLimits limits;
  limits.program.maxAddressSpaceBytes = std::size_t{128} << 20;
  limits.program.timeout = 10min;
  convert_->SetLimits(limits);
  const std::string input = work_.Join("cv.pdf");
  WriteFile(input, InflatingPdf(std::size_t{64} << 20));
  EXPECT_EQ(convert_->Process(Bstr(input)), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kTextExtractorFailed);
  EXPECT_FALSE(FileExists(input + ".txt"));
}

}  // namespace

// Word mode's steps on a fake soffice that writes the document, as it is, as
// the preformatted text of its HTML page, so that they run where LibreOffice is
// not installed too.
class FakeWordTest : public FaultyConverterTest {
 protected:
  static constexpr std::string_view kFakeSoffice = R"(#!/bin/sh
out=""
last=""
while [ $# -gt 0 ]; do
  case "$1" in --outdir) out="$2"; shift;; esac
  last="$1"
  shift
done
mkdir -p "$out"
name=$(basename "$last")
{ printf '<pre>'; cat "$last"; printf '</pre>'; } > "$out/${name%.*}.html"
)";

  void StartFakeWord() {
    WriteScript(fakes_.path(), "soffice", kFakeSoffice);
    ASSERT_EQ(convert_->put_MSWordMode(1), S_OK);
    ASSERT_EQ(convert_->Init(), S_OK) << TakeErrorDescription();
  }
  std::string Copy(const std::string& document, const std::string& name) {
    CopyFile(DataPath(document), work_.Join(name));
    return work_.Join(name);
  }
};

TEST_F(FakeWordTest, EachStepReportsItsOwnFailureAndNothingSticks) {
  StartFakeWord();
  const std::string text = Copy("resume-1252.txt", "cv.txt");
  ASSERT_EQ(convert_->Process(Bstr(text)), S_OK) << TakeErrorDescription();
  // A Windows-1252 text reaches the word processor as UTF-8.
  EXPECT_TRUE(
      HasLine(ReadFile(text + ".txt"), "Skills: p\xC3\xA2tisserie, na\xC3\xAFve art, Se\xC3\xB1or-level Spanish"));

  // SaveAs: the output path cannot be written (a folder is in the way).
  const std::string blocked = Copy("resume-utf8.txt", "blocked.txt");
  ASSERT_EQ(::mkdir((blocked + ".txt").c_str(), 0700), 0);
  EXPECT_EQ(convert_->Process(Bstr(blocked)), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::SaveAsFailed(blocked + ".txt"));
  EXPECT_EQ(work_.Entries(), (std::vector<std::string>{"blocked.txt", "blocked.txt.txt", "cv.txt", "cv.txt.txt"}));

  // Open: the word processor hangs on a document.
  WriteScript(fakes_.path(), "soffice", "#!/bin/sh\nexec sleep 60\n");
  const std::string hanging = Copy("resume-utf8.txt", "hanging.txt");
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(convert_->Process(Bstr(hanging)), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::OpenFileFailed(hanging));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);

  // The word processor is gone: it cannot be started for the document.
  ASSERT_EQ(::unlink(fakes_.Join("soffice").c_str()), 0);
  const std::string gone = Copy("resume-utf8.txt", "gone.txt");
  EXPECT_EQ(convert_->Process(Bstr(gone)), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::CantOpenFile(gone));

  // Back again: the next document converts and Close has nothing to report.
  WriteScript(fakes_.path(), "soffice", kFakeSoffice);
  const std::string next = Copy("resume-utf8.txt", "next.txt");
  EXPECT_EQ(convert_->Process(Bstr(next)), S_OK) << TakeErrorDescription();
  EXPECT_EQ(convert_->Close(), S_OK);
  EXPECT_EQ(convert_->Close(), S_OK);
}

TEST_F(FakeWordTest, AWordProcessorThatFailsTheProbeFailsInit) {
  WriteScript(fakes_.path(), "soffice", "#!/bin/sh\necho 'no display' >&2\nexit 1\n");
  ASSERT_EQ(convert_->put_MSWordMode(1), S_OK);
  EXPECT_EQ(convert_->Init(), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kDocumentsFailed);
  EXPECT_EQ(convert_->Process(Bstr(Copy("resume.doc", "cv.doc"))), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), convert_text::kWordNotStarted);
}
