// The result page in a main window whose data objects cannot be made (as
// when the data-object library is not installed): the commands that need
// the result collection say "Reinstall application", write it to the daily
// log and go no further.

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "ClientReportsRecorder.h"
#include "FrameTestFixture.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"

namespace {

constexpr const char* kNoCollection =
    "Failed function CreateInstance(__uuidof(CandidatesObj)). Reinstall application. File: PageResultScreen, line ";

class ResultPageWithoutDataTest : public FrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(log_.Open());
    g_pLogFile = &log_;
  }
  void TearDown() override {
    g_pLogFile = nullptr;
    FrameTest::TearDown();
  }

  std::string LogText() const {
    QString text;
    for (QDirIterator files(dir_.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
      QFile file(files.next());
      if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    return text.toStdString();
  }

  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  QTemporaryDir dir_;
  CLogFile log_{"Manager", dir_.path().toStdString()};
};

// Import and Reply to All show the text and open neither the wizard nor
// the mail dialog.
TEST_F(ResultPageWithoutDataTest, ImportAndReplyToAllStopWithoutTheCollection) {
  auto frame = MakeFrame(kAdministrator);
  frame->show();
  CFormResult* result = CFormResult::Of(*frame);
  ASSERT_TRUE(result);
  for (void (CPageResultScreen::*command)() : {&CPageResultScreen::OnImport, &CPageResultScreen::OnBroadcast}) {
    ClientReportsRecorder reports;
    (result->ResultPage().*command)();
    ASSERT_EQ(reports.Seen().size(), 1u);
    EXPECT_EQ(reports.Seen()[0].rfind(std::string("message: ") + kNoCollection, 0), 0u) << reports.Seen()[0];
  }
  EXPECT_EQ(Count(LogText(), kNoCollection), 2u) << LogText();
}

// Opening one candidate from the home page only logs it.
TEST_F(ResultPageWithoutDataTest, OpeningOneCandidateLogsTheMissingCollection) {
  auto frame = MakeFrame(kAdministrator);
  CFormResult* result = CFormResult::Of(*frame);
  ASSERT_TRUE(result);
  ClientReportsRecorder reports;
  result->ResultPage().Find(0, 101);
  EXPECT_TRUE(reports.Seen().empty());
  EXPECT_EQ(Count(LogText(),
                  "Failed function m_pICandidates.CreateInstance(__uuidof(CandidatesObj)). Reinstall application. "
                  "File: PageResultScreen, line "),
            1u)
      << LogText();
}

}  // namespace
