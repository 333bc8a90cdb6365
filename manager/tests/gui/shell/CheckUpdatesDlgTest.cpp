// The update check dialog against a real web server on loopback over HTTPS:
// a newer version's text shown as plain text, no update, a failed fetch, and
// closing while the server has not answered.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include "../HttpPeer.h"
#include "manager/shell/CheckUpdatesDlg.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

class CheckUpdatesDlgTest : public ::testing::Test {
 protected:
  std::string Folder() const { return peer_.Https("/Product/Hirobe/"); }

  // Opens the dialog on the folder and waits until its status line is final.
  std::unique_ptr<CCheckUpdatesDlg> RunCheck(const std::string& folder) {
    auto dialog = std::make_unique<CCheckUpdatesDlg>(nullptr, folder);
    dialog->show();
    EXPECT_EQ(dialog->StatusLine().text().toStdString(), "Connecting to localhost ...");
    EXPECT_TRUE(WaitUntil([&] { return !dialog->Transfer().IsRunning() && Final(*dialog); }, 20000))
        << dialog->StatusLine().text().toStdString();
    return dialog;
  }

  static bool Final(CCheckUpdatesDlg& dialog) {
    const QString status = dialog.StatusLine().text();
    return !status.startsWith("Connecting") && !status.startsWith("Please wait");
  }

  HttpPeer peer_;
};

TEST_F(CheckUpdatesDlgTest, OutcomesOfTheCheck) {
  struct Case {
    const char* label;
    const char* versionText;  // null: a folder without version.txt
    const char* status;
    const char* button;
    const char* page;
  };
  const Case cases[] = {
      {"newer version", "999\r\n", "Updates are available", "Close", "<b>New</b> release & more"},
      {"same version", "341", "No updates are available", "Close", ""},
      {"older version", "305", "No updates are available", "Close", ""},
      {"no number", "latest", "No updates are available", "Close", ""},
      {"no file", nullptr, "Failed to receive a valid response from the server", "Cancel", ""},
  };
  peer_.Serve("Product/Hirobe/999.txt", "<b>New</b> release & more");
  for (const Case& c : cases) {
    if (c.versionText) peer_.Serve("Product/Hirobe/version.txt", c.versionText);
    const std::string folder = c.versionText ? Folder() : peer_.Https("/Elsewhere/");
    auto dialog = RunCheck(folder);
    EXPECT_EQ(dialog->StatusLine().text().toStdString(), c.status) << c.label;
    EXPECT_EQ(dialog->CloseButton().text().toStdString(), c.button) << c.label;
    EXPECT_EQ(dialog->Page().toPlainText().toStdString(), c.page) << c.label;
    WindowSnapshots::Save(dialog.get(), QString("CheckUpdatesDlg_%1").arg(c.label).replace(' ', '_'));
  }
}

// A version file is a number: an answer of 100 KiB is refused, not kept.
TEST_F(CheckUpdatesDlgTest, AnOversizedAnswerIsAFailure) {
  peer_.Serve("Product/Hirobe/version.txt", std::string(100 * 1024, '9'));
  auto dialog = RunCheck(Folder());
  EXPECT_EQ(dialog->StatusLine().text().toStdString(),
            "The server's answer is larger than 4096 bytes and was not read.");
  EXPECT_EQ(dialog->CloseButton().text().toStdString(), "Cancel");
}

TEST_F(CheckUpdatesDlgTest, ClosingStopsARunningFetch) {
  CCheckUpdatesDlg dialog(nullptr, peer_.Http("/slow/"));
  dialog.show();
  ASSERT_TRUE(dialog.Transfer().IsRunning());
  dialog.CloseButton().click();
  EXPECT_FALSE(dialog.Transfer().IsRunning());
  EXPECT_FALSE(dialog.isVisible());
  QApplication::processEvents();
  EXPECT_EQ(dialog.StatusLine().text().toStdString(), "Connecting to 127.0.0.1 ...");
}

}  // namespace
