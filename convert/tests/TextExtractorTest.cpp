// The text extraction stand-in on the real converters and the test documents
// made by a word processor, and on faulty documents and hostile names.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>

#include "TestSupport.h"
#include "Word97Fixtures.h"
#include "common/ProgramRunner.h"
#include "convert/TextEncoding.h"
#include "convert/TextExtractor.h"

using namespace kvconvert;
using namespace convert_test;

namespace {

// The resume's table rows, compared with their separators squeezed to one space.
const std::vector<std::string>& ResumeLines() {
  static const std::vector<std::string> lines = Plus(ResumeTextLines(), {"C++ 12 years", "SQL 8 years"});
  return lines;
}

const std::vector<std::string> kLatinPageLines = {
    "Zo\xC3\xAB Exampleton",
    "Address: 7 Rue de l\xE2\x80\x99"
    "Exemple, Villeneuve",
    "Phone: 555\xE2\x80\x91"
    "0199",
    "E-mail: zoe@example.net",
    "Languages: Fran\xC3\xA7"
    "ais, Espa\xC3\xB1ol & Deutsch \xE2\x80\x94 \xE2\x80\x9C"
    "fluent\xE2\x80\x9D",
    "Period Employer Title",
    "2018\xE2\x80\x93"
    "2024 Caf\xC3\xA9 Cr\xC3\xA8me <SARL> Manager",
    "2012\xE2\x80\x93"
    "2018 B\xC3\xA4"
    "ckerei Gr\xC3\xB6\xC3\x9F"
    "e Assistant \xC2\xA9 \xE2\x82\xAC 30k",
    "First aid",
    "R\xC3\xA9sum\xC3\xA9 ends here.",
};

class TextExtractorTest : public ::testing::Test {
 protected:
  void SetUp() override { tmpdir_ = std::make_unique<EnvironmentScope>("TMPDIR", temp_.path()); }
  void TearDown() override {
    tmpdir_.reset();
    EXPECT_EQ(temp_.Entries(), std::vector<std::string>()) << "left in the temporary folder";
  }

  // Skips the test, saying why, when a converter is missing.
  bool Missing(std::initializer_list<const char*> programs) {
    for (const char* program : programs)
      if (!kvsys::FindProgram(program)) {
        missing_ = std::string(program) + " is not installed (./test.sh installs it)";
        return true;
      }
    return false;
  }

  // Copies the test document into the work folder as `name` and extracts it
  // to name + ".txt". The output's text, or nullopt with the failure in failure_.
  std::optional<std::string> Extract(const std::string& document, const std::string& name) {
    const std::string input = work_.Join(name);
    CopyFile(DataPath(document), input);
    return ExtractPath(input);
  }
  // Writes `bytes` into the work folder as `name` and extracts them.
  std::optional<std::string> ExtractBytes(std::string_view bytes, const std::string& name) {
    const std::string input = work_.Join(name);
    WriteFile(input, bytes);
    return ExtractPath(input);
  }
  std::optional<std::string> ExtractPath(const std::string& input) {
    HRESULT hr = extractor_->ExtractText(Bstr(input), Bstr(input + ".txt"));
    failure_ = TakeErrorDescription();
    if (FAILED(hr)) {
      EXPECT_FALSE(FileExists(input + ".txt")) << "a failed conversion left an output";
      return std::nullopt;
    }
    return ReadFile(input + ".txt");
  }

  static void ExpectLines(const std::string& text, const std::vector<std::string>& lines, const std::string& label) {
    EXPECT_TRUE(IsUtf8(text)) << label;
    EXPECT_EQ(text.back(), '\n') << label;
    std::string squeezed = Squeezed(text);
    for (const std::string& line : lines)
      EXPECT_TRUE(HasLine(squeezed, line)) << label << ": no line \"" << line << "\" in\n" << text;
  }

  TemporaryFolder work_;
  TemporaryFolder temp_;
  std::unique_ptr<EnvironmentScope> tmpdir_;
  ComPtr<ComObject<CTextExtractor>> extractor_ = MakeComObject<CTextExtractor>();
  std::string failure_;
  std::string missing_;
};

TEST_F(TextExtractorTest, DocumentsOfEveryKindGiveTheirText) {
  if (Missing({"antiword", "catdoc"})) GTEST_SKIP() << missing_;
  struct Case {
    const char* document;
    const std::vector<std::string>& lines;
  } cases[] = {
      {"resume.doc", ResumeLines()},          // Word 97, saved by LibreOffice: catdoc
      {"resume.rtf", ResumeLines()},          // RTF, saved by LibreOffice: our reader
      {"resume.pdf", ResumeLines()},          // PDF, saved by LibreOffice: Poppler in the PDF helper
      {"latin-1252.htm", kLatinPageLines},    // HTML in Windows-1252 with a table and references
      {"resume-1252.txt", PlainTextLines()},  // Windows-1252 text
      {"resume-utf8.txt", PlainTextLines()},  // UTF-8 text
  };
  for (const Case& test : cases) {
    std::optional<std::string> text = Extract(test.document, test.document);
    ASSERT_TRUE(text) << test.document << ": " << failure_;
    ExpectLines(*text, test.lines, test.document);
  }
}

// A reader reads a table cell by cell. The common two-column resume, a table
// of one row with the contact data beside the experience, came from antiword
// with the lines of the two cells side by side between borders, so that no
// name, phone or period could be read from them.
TEST_F(TextExtractorTest, TablesAreReadCellByCell) {
  if (Missing({"catdoc"})) GTEST_SKIP() << missing_;
  const std::vector<std::string> lines = {
      "Resume of Pat Example",
      "CONTACT",
      "(215) 555-0123",
      "pat@example.com",
      "Pat Example",
      "Staff Accountant",
      "Jan 2013 \xE2\x80\x93 Dec 2018",
      "GAAP\t6 years",
      "Payroll\t4 years",
      "References on request",
  };
  for (const char* document : {"two-column.doc", "two-column.rtf"}) {
    std::optional<std::string> text = Extract(document, document);
    ASSERT_TRUE(text) << document << ": " << failure_;
    std::vector<std::string> textLines = Lines(*text);
    std::erase(textLines, "");
    EXPECT_EQ(textLines, lines) << document;
  }
}

TEST_F(TextExtractorTest, ScriptsStylesTitleAndCommentsOfAPageAreNoText) {
  std::optional<std::string> text = Extract("latin-1252.htm", "page.htm");
  ASSERT_TRUE(text) << failure_;
  for (const char* hidden : {"SCRIPT TEXT", "not shown", "STYLE TEXT", "Candidate profile", "comment", "font-family"})
    EXPECT_EQ(text->find(hidden), std::string::npos) << hidden;
}

TEST_F(TextExtractorTest, TheSameTextInWindows1252AndInUtf8GivesTheSameOutput) {
  std::optional<std::string> latin = Extract("resume-1252.txt", "latin.txt");
  std::optional<std::string> utf8 = Extract("resume-utf8.txt", "utf8.txt");
  ASSERT_TRUE(latin && utf8);
  EXPECT_EQ(*latin, *utf8);
}

TEST_F(TextExtractorTest, ContentThatIsAnotherKnownKindGoesToItsConverter) {
  if (Missing({"catdoc"})) GTEST_SKIP() << missing_;
  struct Case {
    const char* document;
    const char* savedAs;
    const std::vector<std::string>& lines;
  } cases[] = {
      {"resume.rtf", "rtf-saved-as.doc", ResumeLines()},  {"latin-1252.htm", "page-saved-as.doc", kLatinPageLines},
      {"resume.doc", "word-saved-as.rtf", ResumeLines()}, {"resume.pdf", "pdf-without-extension", ResumeLines()},
      {"resume.doc", "upper-case.DOC", ResumeLines()},
  };
  for (const Case& test : cases) {
    std::optional<std::string> text = Extract(test.document, test.savedAs);
    ASSERT_TRUE(text) << test.savedAs << ": " << failure_;
    ExpectLines(*text, test.lines, test.savedAs);
  }
}

TEST_F(TextExtractorTest, FaultyDocumentsFailOrGiveTheTextTheyHold) {
  if (Missing({"antiword", "catdoc"})) GTEST_SKIP() << missing_;
  struct Case {
    const char* document;
    const char* failure;  // nullptr: converts
  } cases[] = {
      {"empty.doc", ": an empty file, which no converter reads"},
      {"binary.doc", ": binary data of no known document kind, which no converter reads"},
      {"truncated-header.rtf", "the document holds no text"},
      {"truncated.rtf", nullptr},
  };
  for (const Case& test : cases) {
    std::optional<std::string> text = Extract(test.document, test.document);
    if (test.failure) {
      EXPECT_FALSE(text) << test.document;
      EXPECT_NE(failure_.find(test.failure), std::string::npos) << test.document << ": " << failure_;
    } else {
      ASSERT_TRUE(text) << test.document << ": " << failure_;
    }
  }
  // The RTF cut in its text gives the text before the cut.
  std::string text = ReadFile(work_.Join("truncated.rtf.txt"));
  EXPECT_TRUE(HasLine(text, "Designed firmware in C++ and Rust; mentored five engineers.")) << text;
  EXPECT_EQ(text.find("Education"), std::string::npos);
}

// The PDF helper gets the document's bytes alone.
TEST_F(TextExtractorTest, AHostileFileNameReachesNoConverterAndRunsNothing) {
  if (Missing({"catdoc"})) GTEST_SKIP() << missing_;
  // A fake catdoc that records its arguments, then runs the real one.
  TemporaryFolder fakes;
  WriteScript(fakes.path(), "catdoc",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + fakes.Join("arguments.log") + "'\nexec '" +
                  *kvsys::FindProgram("catdoc") + "' \"$@\"\n");
  EnvironmentScope path("PATH", PathWithFirst(fakes.path()));
  const std::string hostile[] = {
      "-rf $(touch pwned1); \"quoted\" 'single' & `touch pwned2` | x.doc",
      "--output=pwned3 ;$(touch pwned4).rtf",
      "-o pwned5 \\ $HOME *.pdf",
  };
  const std::string documents[] = {ResumeOnlyCatdocReads(), ReadFile(DataPath("resume.rtf")),
                                   ReadFile(DataPath("resume.pdf"))};
  for (std::size_t i = 0; i < std::size(hostile); ++i) {
    std::optional<std::string> text = ExtractBytes(documents[i], hostile[i]);
    ASSERT_TRUE(text) << hostile[i] << ": " << failure_;
    ExpectLines(*text, ResumeLines(), hostile[i]);
  }
  // The RTF document is read in process: no program sees it.
  const std::string arguments = ReadFile(fakes.Join("arguments.log"));
  EXPECT_EQ(arguments.find("pwned"), std::string::npos) << arguments;
  EXPECT_TRUE(HasLine(arguments, "document.doc")) << arguments;
  EXPECT_FALSE(HasLine(arguments, "document.rtf")) << arguments;
  std::vector<std::string> expected;
  for (const std::string& name : hostile) {
    expected.push_back(name);
    expected.push_back(name + ".txt");
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(work_.Entries(), expected);
  EXPECT_EQ(fakes.Entries(), (std::vector<std::string>{"arguments.log", "catdoc"}));
}

// RTF is read by our own reader: no converter program, and what the document
// holds is read as it means it (a fallback of two bytes after \uc2, a list
// item's bullet in its table cell with its text).
TEST_F(TextExtractorTest, AnRtfDocumentIsReadWithoutAnyProgram) {
  TemporaryFolder emptyPath;
  EnvironmentScope path("PATH", emptyPath.path());
  std::optional<std::string> text = Extract("resume.rtf", "cv.rtf");
  ASSERT_TRUE(text) << failure_;
  ExpectLines(*text, ResumeLines(), "cv.rtf");

  const std::string written = work_.Join("written.rtf");
  WriteFile(written,
            "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset2 Symbol;}}\n"
            "Temple University \\uc2 \\u8212\\'81\\'5c B.S. Accounting, 2016\\uc1\\par\n"
            "\\trowd\\cellx4000\\cellx8000\\pard\\intbl Skills\\par\n"
            "{\\listtext\\pard\\plain \\f1 \\u61623\\'3f\\tab}NetSuite\\cell\n"
            "\\pard\\intbl Experience\\par Staff Accountant\\cell\\row\n"
            "\\pard After the table\\par}\n");
  text = ExtractPath(written);
  ASSERT_TRUE(text) << failure_;
  EXPECT_EQ(*text,
            "Temple University \xE2\x80\x94 B.S. Accounting, 2016\n"
            "Skills\n\xE2\x80\xA2\tNetSuite\nExperience\nStaff Accountant\n"
            "After the table\n");
  EXPECT_EQ(work_.Entries(), (std::vector<std::string>{"cv.rtf", "cv.rtf.txt", "written.rtf", "written.rtf.txt"}));
}

TEST_F(TextExtractorTest, APdfThatSwellsInThePdfReaderFailsAtTheMemoryLimitAndTheNextConverts) {
  // 64 MiB of page content in a PDF of some 350 KB: gigabytes for Poppler.
  const std::string input = work_.Join("swelling.pdf");
  WriteFile(input, InflatingPdf(std::size_t{64} << 20));
  ConverterLimits limits;
  limits.program.maxAddressSpaceBytes = std::size_t{128} << 20;
  // Far beyond the time this takes: the memory limit is what ends it.
  limits.program.timeout = std::chrono::minutes(10);

  // The kernel holds the PDF helper to its limit; the extractor reports a
  // failed conversion that says why, and writes no output.
  extractor_->SetLimits(limits);
  EXPECT_FALSE(ExtractPath(input));
  EXPECT_NE(failure_.find("swelling.pdf: kvpdftext: ran out of memory at its limit of 128 MiB"), std::string::npos)
      << failure_;
  // An ordinary resume converts under the same limits, in a new helper.
  std::optional<std::string> text = Extract("resume.pdf", "cv.pdf");
  ASSERT_TRUE(text) << failure_;
  ExpectLines(*text, ResumeLines(), "cv.pdf");
  EXPECT_EQ(extractor_->pdfTextHelper().starts(), 2);
}

// Word 97–2003 documents are read by our reader in the helper: no catdoc,
// no antiword, one helper for them and the PDFs; what the reader leaves goes
// to catdoc, and what nothing reads fails with each converter's reason.
TEST_F(TextExtractorTest, WordDocumentsAreReadInTheHelperWithoutAnyProgram) {
  TemporaryFolder emptyPath;
  EnvironmentScope path("PATH", emptyPath.path());
  std::optional<std::string> text = Extract("resume.doc", "cv.doc");
  ASSERT_TRUE(text) << failure_;
  ExpectLines(*text, ResumeLines(), "cv.doc");
  text = Extract("resume.pdf", "cv.pdf");
  ASSERT_TRUE(text) << failure_;
  text = Extract("two-column.doc", "two-column.doc");
  ASSERT_TRUE(text) << failure_;
  EXPECT_TRUE(HasLine(*text, "Pat Example")) << *text;
  EXPECT_EQ(extractor_->pdfTextHelper().starts(), 1);
}

TEST_F(TextExtractorTest, AWordDocumentTheReaderLeavesGoesToCatdocAndOneNothingReadsFailsWithTheReasons) {
  if (Missing({"antiword", "catdoc"})) GTEST_SKIP() << missing_;
  TemporaryFolder fakes;
  WriteScript(
      fakes.path(), "catdoc",
      "#!/bin/sh\necho ran >> '" + fakes.Join("runs.log") + "'\nexec '" + *kvsys::FindProgram("catdoc") + "' \"$@\"\n");
  EnvironmentScope path("PATH", PathWithFirst(fakes.path()));
  std::optional<std::string> text = Extract("resume.doc", "read.doc");
  ASSERT_TRUE(text) << failure_;
  EXPECT_FALSE(FileExists(fakes.Join("runs.log")));
  // A pre-release Word 97 number and Word 6's: catdoc reads them as it did.
  const std::string resume = ReadFile(DataPath("resume.doc"));
  for (const std::string& left : {ResumeOnlyCatdocReads(), WithFormatNumber(resume, 0x65)}) {
    text = ExtractBytes(left, "left.doc");
    ASSERT_TRUE(text) << failure_;
    ExpectLines(*text, ResumeLines(), "left.doc");
  }
  EXPECT_EQ(ReadFile(fakes.Join("runs.log")), "ran\nran\n");

  EXPECT_FALSE(ExtractBytes(resume.substr(0, 4096), "cut.doc"));
  EXPECT_NE(failure_.find("cut.doc: kvpdftext: not a compound file it can read; catdoc"), std::string::npos)
      << failure_;
  EXPECT_NE(failure_.find("; antiword"), std::string::npos) << failure_;
}

TEST_F(TextExtractorTest, AWordDocumentsTextIsCutAtFourMebibytes) {
  std::string body;
  for (int line = 0; body.size() < (std::size_t{5} << 20); ++line)
    body += "Experience line " + std::to_string(line) + " of a very long resume\r";
  const std::string input = work_.Join("long.doc");
  WriteFile(input, BuildWord97({Compressed(body)}));
  PdfTextHelper helper;
  Extraction extraction = ExtractDocumentText(input, ConverterLimits(), helper);
  ASSERT_TRUE(extraction.succeeded) << extraction.failure;
  EXPECT_TRUE(extraction.cut);
  EXPECT_LE(extraction.text.size(), std::size_t{4} << 20);
  EXPECT_GT(extraction.text.size(), (std::size_t{4} << 20) - 64);
  EXPECT_TRUE(extraction.text.starts_with("Experience line 0 of a very long resume\nExperience line 1 "));
}

// A helper killed between two documents is replaced for the next.
TEST_F(TextExtractorTest, AKilledHelperIsReplacedForTheNextWordDocument) {
  ASSERT_TRUE(Extract("resume.doc", "first.doc")) << failure_;
  const pid_t first = extractor_->pdfTextHelper().pid();
  ASSERT_GT(first, 0);
  ASSERT_EQ(::kill(first, SIGKILL), 0);
  ASSERT_TRUE(ProcessGone(first));
  std::optional<std::string> text = Extract("resume.doc", "second.doc");
  ASSERT_TRUE(text) << failure_;
  ExpectLines(*text, ResumeLines(), "second.doc");
  EXPECT_EQ(extractor_->pdfTextHelper().starts(), 2);
}

TEST_F(TextExtractorTest, EachWordConverterReadsWhatTheOtherRefuses) {
  if (Missing({"antiword", "catdoc"})) GTEST_SKIP() << missing_;
  for (const char* refusing : {"catdoc", "antiword"}) {
    SCOPED_TRACE(std::string(refusing) + " refuses");
    TemporaryFolder fakes;
    WriteScript(fakes.path(), refusing, "#!/bin/sh\necho 'I cannot read this' >&2\nexit 1\n");
    EnvironmentScope path("PATH", PathWithFirst(fakes.path()));
    std::optional<std::string> text = ExtractBytes(ResumeOnlyCatdocReads(), "cv.doc");
    ASSERT_TRUE(text) << failure_;
    ExpectLines(*text, {"Jane Q. Sample", "C++ 12 years"}, refusing);
  }
}

TEST_F(TextExtractorTest, MissingInputsAndOutputsFail) {
  EXPECT_EQ(extractor_->ExtractText(Bstr(""), Bstr(work_.Join("out.txt"))), E_INVALIDARG);
  EXPECT_FALSE(ExtractPath(work_.Join("missing.doc")));
  EXPECT_NE(failure_.find("cannot read"), std::string::npos) << failure_;
  EXPECT_FALSE(ExtractPath(work_.path()));
  EXPECT_NE(failure_.find("not a regular file"), std::string::npos) << failure_;
  CopyFile(DataPath("resume-utf8.txt"), work_.Join("cv.txt"));
  EXPECT_EQ(extractor_->ExtractText(Bstr(work_.Join("cv.txt")), Bstr(work_.Join("no-folder/cv.txt.txt"))), E_FAIL);
}

}  // namespace
