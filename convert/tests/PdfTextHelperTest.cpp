// The PDF helper process (kvpdftext) that the text extractor keeps: the text
// it reads, one process for many documents, and each way a document or the
// helper can fail, after which the next document still converts.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "TestSupport.h"
#include "common/ProgramRunner.h"
#include "convert/PdfTextHelper.h"
#include "convert/TextExtractor.h"

using namespace kvconvert;
using namespace convert_test;
using namespace std::chrono_literals;

namespace {

// The PDF helpers (or fakes named `program`) this test process started: other
// test programs may run theirs beside it.
std::vector<pid_t> OurHelpers(const std::string& program = PdfTextHelper::DefaultProgram()) {
  std::vector<pid_t> ours;
  for (pid_t pid : ProcessesMentioning(program)) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    char state = 0;
    int parent = 0;
    if (close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
        parent == ::getpid())
      ours.push_back(pid);
  }
  return ours;
}

class PdfTextHelperTest : public ::testing::Test {
 protected:
  void SetUp() override { tmpdir_ = std::make_unique<EnvironmentScope>("TMPDIR", temp_.path()); }
  void TearDown() override {
    tmpdir_.reset();
    EXPECT_EQ(temp_.Entries(), std::vector<std::string>()) << "left in the temporary folder";
  }

  static PdfText ExtractData(PdfTextHelper& helper, const char* document,
                             const kvsys::ProgramLimits& limits = kvsys::ProgramLimits()) {
    return helper.Extract(ReadFile(DataPath(document)), limits);
  }

  static void ExpectResume(const PdfText& text) {
    ASSERT_TRUE(text.succeeded) << text.failure;
    EXPECT_TRUE(HasLine(text.text, "Jane Q. Sample")) << text.text;
  }

  TemporaryFolder temp_;
  TemporaryFolder work_;
  std::unique_ptr<EnvironmentScope> tmpdir_;
};

// The reader gives what pdftotext gave (its reading order, UTF-8, no page
// breaks), on one-page, three-page and two-column documents.
TEST_F(PdfTextHelperTest, TheTextIsTheTextPdftotextGave) {
  if (!kvsys::FindProgram("pdftotext")) GTEST_SKIP() << "pdftotext is not installed (./test.sh installs it)";
  PdfTextHelper helper;
  for (const char* document : {"resume.pdf", "long.pdf", "two-column.pdf"}) {
    kvsys::RunResult reference = kvsys::RunProgram(
        {{"pdftotext", "-q", "-enc", "UTF-8", "-nopgbrk", DataPath(document), "-"}, work_.path(), {}}, {});
    ASSERT_TRUE(reference.Succeeded()) << reference.Describe("pdftotext");
    PdfText text = ExtractData(helper, document);
    ASSERT_TRUE(text.succeeded) << document << ": " << text.failure;
    EXPECT_EQ(text.text, reference.output) << document;
  }
  // Where the pages of the three-page resume meet.
  PdfText text = ExtractData(helper, "long.pdf");
  EXPECT_EQ(text.text.find('\f'), std::string::npos);
  for (const char* line : {"schedule firmware release embedded.",
                           "Deployment budget design maintain review server budget customer firmware",
                           "interface embedded customer lead."})
    EXPECT_TRUE(HasLine(text.text, line)) << line;
}

// Two columns of a table, the side column last: its heading, which the PDF
// reader gives among the jobs, heads the side column's skills again.
TEST_F(PdfTextHelperTest, ASideColumnsHeadingStandsAboveItsLines) {
  PdfTextHelper helper;
  PdfText text = ExtractData(helper, "side-last.pdf");
  ASSERT_TRUE(text.succeeded) << text.failure;
  const std::size_t heading = text.text.find("KEY SKILLS\n");
  ASSERT_NE(heading, std::string::npos) << text.text;
  const std::size_t next = text.text.find_first_not_of('\n', heading + std::string_view("KEY SKILLS\n").size());
  EXPECT_EQ(text.text.substr(next, text.text.find('\n', next) - next), "Rigging \u2022 Hydraulics \u2022 Motor")
      << text.text;
  EXPECT_LT(text.text.find("Benson High School"), heading) << text.text;
}

// The same page: each job's dates, set right of its head in a cell that
// reaches past the head's lines, follow the head's first line.
TEST_F(PdfTextHelperTest, DatesBesideAJobsHeadFollowIt) {
  PdfTextHelper helper;
  PdfText text = ExtractData(helper, "side-last.pdf");
  ASSERT_TRUE(text.succeeded) << text.failure;
  for (const char* head : {"Elevator Mechanic \u2014 Prairie Lift Service\n04/2019 \u2013 Present\n",
                           "Mechanic Helper \u2014 Missouri Valley Lift Works,\n08/2015 \u2013 03/2019\n",
                           "Warehouse Associate \u2014 Platte River Supply,\n06/2012 \u2013 07/2015\n"})
    EXPECT_NE(text.text.find(head), std::string::npos) << head << "\n" << text.text;
}

TEST_F(PdfTextHelperTest, ManyDocumentsGoThroughOneHelperThatEndsWithItsExtractor) {
  auto extractor = MakeComObject<CTextExtractor>();
  EXPECT_EQ(extractor->pdfTextHelper().pid(), -1) << "started before its first PDF";
  pid_t helper = -1;
  const char* documents[] = {"resume.pdf", "long.pdf", "two-column.pdf", "resume.pdf", "long.pdf"};
  for (std::size_t i = 0; i < std::size(documents); ++i) {
    const std::string input = work_.Join(std::to_string(i) + ".pdf");
    CopyFile(DataPath(documents[i]), input);
    ASSERT_EQ(extractor->ExtractText(Bstr(input), Bstr(input + ".txt")), S_OK) << TakeErrorDescription();
    EXPECT_FALSE(ReadFile(input + ".txt").empty());
    if (i == 0) helper = extractor->pdfTextHelper().pid();
    EXPECT_EQ(extractor->pdfTextHelper().pid(), helper) << documents[i];
  }
  EXPECT_TRUE(HasLine(ReadFile(work_.Join("3.pdf.txt")), "Jane Q. Sample"));
  EXPECT_EQ(extractor->pdfTextHelper().starts(), 1);
  EXPECT_EQ(OurHelpers(), std::vector<pid_t>{helper});
  extractor.Reset();
  EXPECT_TRUE(ProcessGone(helper));
}

TEST_F(PdfTextHelperTest, AHelperKilledBetweenDocumentsIsReplacedForTheNext) {
  PdfTextHelper helper;
  ExpectResume(ExtractData(helper, "resume.pdf"));
  const pid_t first = helper.pid();
  ASSERT_EQ(::kill(first, SIGKILL), 0);
  ASSERT_TRUE(ProcessGone(first));
  ExpectResume(ExtractData(helper, "resume.pdf"));
  EXPECT_EQ(helper.starts(), 2);
  EXPECT_NE(helper.pid(), first);
}

// Poppler keeps what a document made it allocate: a helper that swelled on
// one, kept for the next, held hundreds of MiB while it idled. One that grew
// past 64 MiB is stopped after its document; one that stayed small serves on.
// A page of 4 MiB of content takes the reader over 100 MiB.
TEST_F(PdfTextHelperTest, AHelperThatSwelledOnADocumentIsNotKept) {
  PdfTextHelper helper;
  ExpectResume(ExtractData(helper, "resume.pdf"));
  ExpectResume(ExtractData(helper, "resume.pdf"));
  const pid_t small = helper.pid();
  EXPECT_EQ(helper.starts(), 1);
  EXPECT_TRUE(helper.Extract(InflatingPdf(std::size_t{4} << 20), {}).succeeded);
  EXPECT_EQ(helper.pid(), -1);
  EXPECT_TRUE(ProcessGone(small));
  ExpectResume(ExtractData(helper, "resume.pdf"));
  EXPECT_EQ(helper.starts(), 2);
}

TEST_F(PdfTextHelperTest, AHelperKilledDuringADocumentFailsItAndTheNextConverts) {
  PdfTextHelper helper;
  // A page of 4 MiB of content keeps the reader busy for a second or more.
  const std::string slow = InflatingPdf(std::size_t{4} << 20);
  std::atomic<bool> done = false;
  std::thread killer([&] {
    while (!done) {
      for (pid_t pid : OurHelpers()) ::kill(pid, SIGKILL);
      std::this_thread::sleep_for(5ms);
    }
  });
  PdfText text = helper.Extract(slow, {});
  done = true;
  killer.join();
  EXPECT_FALSE(text.succeeded);
  EXPECT_EQ(text.failure, "kvpdftext: ended by signal 9 (Killed)");
  ExpectResume(ExtractData(helper, "resume.pdf"));
  EXPECT_EQ(helper.starts(), 2);
}

TEST_F(PdfTextHelperTest, ADocumentOverTheTimeLimitIsStoppedAndTheNextConverts) {
  PdfTextHelper helper;
  kvsys::ProgramLimits limits;
  limits.timeout = 100ms;
  PdfText text = helper.Extract(InflatingPdf(std::size_t{4} << 20), limits);
  EXPECT_FALSE(text.succeeded);
  EXPECT_EQ(text.failure, "kvpdftext: still running after 100 ms, stopped");
  EXPECT_EQ(helper.pid(), -1);
  EXPECT_EQ(OurHelpers(), std::vector<pid_t>());
  ExpectResume(ExtractData(helper, "resume.pdf"));
}

TEST_F(PdfTextHelperTest, TextPastTheOutputLimitFailsAndTextAtItConverts) {
  PdfTextHelper helper;
  const PdfText whole = ExtractData(helper, "resume.pdf");
  ASSERT_TRUE(whole.succeeded) << whole.failure;
  kvsys::ProgramLimits limits;
  limits.maxOutputBytes = whole.text.size();
  PdfText atLimit = ExtractData(helper, "resume.pdf", limits);
  ASSERT_TRUE(atLimit.succeeded) << atLimit.failure;
  EXPECT_EQ(atLimit.text, whole.text);
  limits.maxOutputBytes = whole.text.size() - 1;
  PdfText pastLimit = ExtractData(helper, "resume.pdf", limits);
  EXPECT_FALSE(pastLimit.succeeded);
  EXPECT_EQ(pastLimit.failure, "kvpdftext: wrote more than the output limit, stopped");
  ExpectResume(ExtractData(helper, "resume.pdf"));
}

TEST_F(PdfTextHelperTest, ABrokenPdfFailsAndTheHelperServesOn) {
  PdfTextHelper helper;
  const std::string resume = ReadFile(DataPath("resume.pdf"));
  const std::string broken[] = {
      "%PDF-1.4\nthis is no PDF at all\n%%EOF\n", "%PDF-1.4\n", resume.substr(0, 1024),  // the first KiB of a real one
  };
  for (const std::string& document : broken) {
    PdfText text = helper.Extract(document, {});
    EXPECT_FALSE(text.succeeded) << document.size() << " bytes: " << text.text;
    EXPECT_EQ(text.failure, "kvpdftext: not a PDF document it can read");
  }
  ExpectResume(ExtractData(helper, "resume.pdf"));
  EXPECT_EQ(helper.starts(), 1);
}

// Through the extractor, a broken PDF is a failed conversion that says why.
TEST_F(PdfTextHelperTest, ABrokenPdfFailsItsConversion) {
  auto extractor = MakeComObject<CTextExtractor>();
  const std::string input = work_.Join("broken.pdf");
  WriteFile(input, "%PDF-1.4\nthis is no PDF at all\n%%EOF\n");
  EXPECT_EQ(extractor->ExtractText(Bstr(input), Bstr(input + ".txt")), E_FAIL);
  EXPECT_EQ(TakeErrorDescription(), input + ": kvpdftext: not a PDF document it can read");
  EXPECT_FALSE(FileExists(input + ".txt"));
}

// Faults of a helper that no real document causes, from fake helpers: each
// fails its document with the reason and the next document gets a new helper.
// (The reason is compared without the first line of the helper's errors: the
// shell's own complaint about its working folder, gone once it started.)
TEST_F(PdfTextHelperTest, AHelperThatAnswersWronglyOrEndsFailsTheDocument) {
  TemporaryFolder fakes;
  const std::string program = fakes.Join("kvpdftext");
  struct Case {
    const char* script;
    const char* failure;
  } cases[] = {
      {"printf 'no answer of ours'; sleep 60", "kvpdftext: answered what it may not, stopped"},
      // Text, said to be longer than the output limit.
      {"head -c 16 >/dev/null; printf '\\000\\377\\377\\377\\377\\377\\377\\377\\177'; sleep 60",
       "kvpdftext: answered what it may not, stopped"},
      // Text of 1 byte, followed by more.
      {"cat >/dev/null & printf '\\000\\001\\000\\000\\000\\000\\000\\000\\000ab'; sleep 60",
       "kvpdftext: answered what it may not, stopped"},
      {"kill -SEGV $$", "kvpdftext: ended by signal 11 (Segmentation fault)"},
      {"head -c 16 >/dev/null; exit 3", "kvpdftext: exit code 3"},
      {"echo 'std::bad_alloc' >&2; kill -ABRT $$", "kvpdftext: ran out of memory at its limit of 512 MiB"},
  };
  PdfTextHelper helper(program);
  int started = 0;
  for (const Case& test : cases) {
    WriteScript(fakes.path(), "kvpdftext", std::string("#!/bin/sh\n") + test.script + "\n");
    PdfText text = ExtractData(helper, "resume.pdf");
    EXPECT_FALSE(text.succeeded) << test.script;
    EXPECT_EQ(text.failure.substr(0, text.failure.find(" [")), test.failure) << test.script;
    EXPECT_EQ(helper.starts(), ++started) << test.script;
    EXPECT_EQ(helper.pid(), -1) << test.script;
    EXPECT_EQ(ProcessesMentioning(program), std::vector<pid_t>()) << test.script;
  }
}

TEST_F(PdfTextHelperTest, AMissingHelperFailsEachDocumentSayingSo) {
  PdfTextHelper helper(work_.Join("no-such-helper"));
  PdfText text = ExtractData(helper, "resume.pdf");
  EXPECT_FALSE(text.succeeded);
  EXPECT_EQ(text.failure, "kvpdftext: could not be started (No such file or directory)");
}

}  // namespace
