/*
 * Drives the client's error boxes, report dialog, About box, removal question and mail settings
 * check through real Qt widgets and compares what they show. Where a helper blocks in a modal
 * window, a ModalScript made beforehand handles that window, copies its texts into locals and
 * closes it; the remaining checks run once the helper has returned. Dialogs built directly are
 * inspected in place. The log file, balloon, main window and mail settings are process-wide, so
 * the tests that set them clear them again at their end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "com/ComError.h"
#include "common/LogFile.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/ErrorReportDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/shell/AboutDlg.h"
#include "sharedgui/ComponentVersions.h"
#include "testing/EnvironmentScope.h"
#include "testing/FileDates.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

constexpr int kPatienceMs = 10000;

// Binary mode keeps the \r\n pairs of a saved report as they are. A file that does not exist yet
// reads as empty text, so the mail test can poll its log before the first call is written.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The running test program's file.
std::string ProgramPath() { return QCoreApplication::applicationFilePath().toStdString(); }

// A missing label gives a marker with its name instead of a null dereference, so the comparison
// fails and says which label was not found.
QString LabelText(QWidget* window, const char* name) {
  auto* label = window->findChild<QLabel*>(name);
  return label ? label->text() : QString("<no label %1>").arg(name);
}

// The registry of the test's own, with the engine, data-object and parsing
// libraries registered; the conversion and mail libraries are left out.
class HelperDialogsTest : public ::testing::Test {
 protected:
  // Runs before each test, so the module lists below can expect a version for these three and "Not
  // installed" for the other libraries, unless a test registers one more, as the About test does.
  void SetUp() override {
    for (const char* library : {NLENGINEDB_PATH, NLFLOW_PATH, KVPARSING_PATH}) RegisterLibrary(library);
  }

  // As a member it exists before SetUp() registers the libraries and lasts until the test is over.
  RegistryScope registry_;
};

TEST_F(HelperDialogsTest, ErrorMessageShowsTheTextUnderItsHeader) {
  bool seen = false;
  // Must exist before ShowErrorMessage() is called: that call does not return until its window is
  // closed, and the window is closed from here.
  ModalScript script(
      [&](QWidget& modal) {
        seen = true;
        auto* dialog = qobject_cast<CErrorMessageDlg*>(&modal);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(modal.windowTitle(), "Hirobe Error Message");
        EXPECT_EQ(LabelText(&modal, "header"), "Manager has encountered an error.");
        auto* text = modal.findChild<QPlainTextEdit*>("text");
        // The pointer is tested first in the chain, so a missing text field fails the check rather
        // than crashing the test.
        EXPECT_TRUE(text && text->isReadOnly() && text->toPlainText() == "Can't open file: /tmp/resume.doc");
        auto* close = modal.findChild<QPushButton*>("close");
        EXPECT_TRUE(close && close->text() == "Close");
        WindowSnapshots::Save(&modal, "ErrorMessageDlg");
        if (close) close->click();
        // Also ends the window when the Close button is missing or does nothing; otherwise
        // ShowErrorMessage() would go on waiting.
        modal.close();
      },
      kPatienceMs);
  ShowErrorMessage("Can't open file: /tmp/resume.doc");
  EXPECT_EQ(script.Answered(), 1) << "no modal window showed";
  EXPECT_TRUE(seen);
}

TEST_F(HelperDialogsTest, UnexpectedErrorIsLoggedAndReportedWithTheSystemReport) {
  TemporaryFolder logs("kvlogs");
  LogFileOptions options;
  options.flavour = LogFlavour::Client;
  options.version = kClientVersion;
  CLogFile log("Manager", logs.path(), options);
  ASSERT_TRUE(log.Open());
  // The report function takes no log as an argument and finds it through this global, so the log
  // has to be open and set here before the error is reported.
  g_pLogFile = &log;
  std::string errorText;
  ModalScript script(
      [&](QWidget& modal) {
        auto* dialog = qobject_cast<CErrorReportDlg*>(&modal);
        EXPECT_NE(dialog, nullptr);
        EXPECT_EQ(modal.windowTitle(), "Bug Report: Hirobe");
        EXPECT_EQ(LabelText(&modal, "header"), "Hirobe has encountered an error.");
        // Copied while the dialog is alive; the text is examined after ReportUnexpectedError() has
        // returned.
        if (dialog) errorText = dialog->GetErrorText();
        WindowSnapshots::Save(&modal, "ErrorReportDlg");
        modal.close();
      },
      kPatienceMs);
  ReportUnexpectedError("CUdfForm::OnClear()");
  EXPECT_EQ(script.Answered(), 1) << "no modal window showed";
  // Cleared before the local log is destroyed, so that the global does not outlive its object.
  g_pLogFile = nullptr;

  // The report's number, the platform and the memory figures differ between runs and machines, so
  // only the fixed opening and the fixed pieces around those values are compared.
  const std::string start = "Unexpected error in function CUdfForm::OnClear().\r\n\r\nHirobe 3.4\r\nReport: ";
  EXPECT_EQ(errorText.substr(0, start.size()), start) << errorText;
  EXPECT_NE(errorText.find("\r\nReported by: Unknown\r\n\r\nPlatform: "), std::string::npos) << errorText;
  EXPECT_NE(errorText.find("\r\n\r\nMemory:\r\n"), std::string::npos) << errorText;
  EXPECT_NE(errorText.find(" percent of memory is in use.\r\nTotal physical memory, Mb: "), std::string::npos);
  // The exact end of the report, in its order of modules. Dates are read from the very files in
  // use, so a rebuild does not break the comparison.
  const std::string modules =
      "\r\nModules:\r\n"
      "manager_shell_gui_test - Version 3.41. Last build on " +
      FileDate(ProgramPath()) + "\r\n" + "libNLEngineDb.so - Version 3.20. Last build on " + FileDate(NLENGINEDB_PATH) +
      "\r\n" +
      "libKVConvert.so - Not installed\r\n"
      "libNLFlow.so - Version 3.41. Last build on " +
      FileDate(NLFLOW_PATH) + "\r\n" +
      "libKVmail.so - Not installed\r\n"
      "libKVParsing.so - Version 3.04. Last build on " +
      FileDate(KVPARSING_PATH) + "\r\n" +
      "libTQodbc.so - Not installed\r\n"
      "libTQdmo.so - Not installed";
  // Stops the test when the report is shorter than the expected tail: the unsigned subtraction
  // below would wrap to a huge offset and substr() would throw.
  ASSERT_GE(errorText.size(), modules.size());
  EXPECT_EQ(errorText.substr(errorText.size() - modules.size()), modules);
  EXPECT_NE(ReadAll(log.GetFilePath()).find(", Unexpected error in function CUdfForm::OnClear()., 0\n"),
            std::string::npos);
}

// On a desktop that names no mail program, "E-Mail Report" says so and
// offers to save the report; Yes saves it in the documents folder, for the
// user's eyes only, and names the file.
TEST_F(HelperDialogsTest, AReportNoMailProgramTakesIsSavedToAFileItNames) {
  TemporaryFolder home;
  // Nothing creates this path. With all four XDG variables pointing to it, the mail programs
  // installed on the machine running the test are not found there.
  const std::string none = home.Join("no-desktop-files");
  // Moves the documents folder into the temporary home, so the report is saved there and not among
  // the real user's files.
  EnvironmentScope homeScope("HOME", home.path());
  EnvironmentScope dataHome("XDG_DATA_HOME", none), dataDirs("XDG_DATA_DIRS", none);
  EnvironmentScope configHome("XDG_CONFIG_HOME", none), configDirs("XDG_CONFIG_DIRS", none);
  int reportFlag = 0;
  CErrorReportDlg dialog("The list could not be read.", "Bug Report: Hirobe", reportFlag);
  dialog.show();
  dialog.findChild<QPlainTextEdit*>("comments")->setPlainText("Clicked Search twice.");
  // Answers both boxes in turn: the first offers Yes, which starts the saving; the second has no
  // Yes and gets Ok.
  ModalScript script([](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
  });
  dialog.findChild<QPushButton*>("send")->click();

  const std::string documents = home.Join("Documents");
  // Both entries are indexed below, so any other count ends the test here.
  ASSERT_EQ(script.Boxes().size(), 2u);
  EXPECT_EQ(script.Boxes()[0],
            "Bug Report: Hirobe: No mail program could take the report.\nSave it to a file in " + documents + "?");
  const std::string told = "Bug Report: Hirobe: The report was saved as:\n";
  ASSERT_EQ(script.Boxes()[1].substr(0, told.size()), told) << script.Boxes()[1];
  const std::string path = script.Boxes()[1].substr(told.size());
  // The 12 is the length of "/Bug Report ", slash and trailing space included. The rest of the
  // file name is left open.
  EXPECT_EQ(path.substr(0, documents.size() + 12), documents + "/Bug Report ") << path;
  EXPECT_EQ(ReadAll(path), "The list could not be read. \r\n\r\n Clicked Search twice.");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
  // The mask drops the file type bits of st_mode; 0600 is read and write for the owner and nothing
  // for group or others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_TRUE(dialog.isVisible());
}

// The caption passed here becomes the header while the window title stays the fixed one. With the
// flag at 0 the error text is exactly the message, with no system report added.
TEST_F(HelperDialogsTest, WithoutTheReportFlagTheCaptionIsTheHeaderAndTheMessageStandsAlone) {
  int report = 0;
  CErrorReportDlg dialog("Disk full.", "Export failed", report);
  EXPECT_EQ(dialog.windowTitle(), "Bug Report: Hirobe");
  EXPECT_EQ(LabelText(&dialog, "header"), "Export failed");
  EXPECT_EQ(dialog.GetErrorText(), "Disk full.");
  EXPECT_EQ(dialog.GetComments(), "");
}

TEST_F(HelperDialogsTest, EachPressOfTheMailButtonHandsTheReportToTheMailProgram) {
  // The user's mail program, as xdg-email would start it: a script that notes its arguments.
  TemporaryFolder programs("kvmail");
  std::string script = programs.Join("xdg-email");
  // Writes "call" and then each argument in brackets, which makes the argument borders visible
  // even where a text has spaces or line breaks. The unnamed stream closes at the end of the
  // statement, so the script is complete before it is run.
  std::ofstream(script) << "#!/bin/sh\n"
                           "{ echo call; for argument in \"$@\"; do printf '[%s]\\n' \"$argument\"; done; }"
                           " >> \"$KV_FAKE_MAIL_LOG\"\n";
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  // The desktop names a mail program for mail links.
  const std::string mime = programs.Join("xdg-mime");
  // Gives the same answer to whatever it is asked, so a mail program appears to be set up even on
  // a bare machine.
  std::ofstream(mime) << "#!/bin/sh\necho mail.desktop\n";
  ASSERT_EQ(chmod(mime.c_str(), 0755), 0);
  std::string mailLog = programs.Join("calls.log");
  // The folder comes first so that its scripts win over installed ones of the same name; the old
  // PATH stays behind it for the other programs. Set before the clicks, since a started program
  // inherits the environment of that moment.
  EnvironmentScope path("PATH", programs.path() + ":" + std::getenv("PATH"));
  EnvironmentScope logPath("KV_FAKE_MAIL_LOG", mailLog);

  int report = 0;
  CErrorReportDlg dialog("Unexpected error in function CFormRepair::OnPrint().", "Bug Report: Hirobe", report);
  dialog.findChild<QPlainTextEdit*>("comments")->setPlainText("It happened on Print.\nTwice.");
  auto* send = dialog.findChild<QPushButton*>("send");
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->text(), "E-Mail Report to Zelt Software");
  send->click();
  send->click();
  // Counts the "call" lines, one for each start of the script; none of the arguments used here
  // contains such a line.
  auto calls = [&] {
    std::string log = ReadAll(mailLog);
    std::size_t count = 0;
    for (std::size_t at = log.find("call\n"); at != std::string::npos; at = log.find("call\n", at + 1)) ++count;
    return count;
  };
  // The script runs as a process of its own, so its notes can arrive after click() has returned
  // and have to be waited for.
  ASSERT_TRUE(WaitUntil([&] { return calls() == 2; }, kPatienceMs)) << ReadAll(mailLog);
  // The line break typed in the comments reaches the mail as \r\n: "Print.\nTwice." becomes
  // "Print.\r\nTwice.". The dialog's caption serves as the subject.
  const std::string oneCall =
      "call\n[--utf8]\n[--subject]\n[Bug Report: Hirobe]\n[--body]\n"
      "[Unexpected error in function CFormRepair::OnPrint(). \r\n\r\n It happened on Print.\r\nTwice.]\n"
      "[hirobe-support@example.com]\n";
  EXPECT_EQ(ReadAll(mailLog), oneCall + oneCall);
  EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("errorText") != nullptr);
}

// Testers' report: the About box named Windows files ("Manager.exe",
// "NLFlow.dll") with made-up build dates. It names the files of this
// installation, the running program and the libraries registered here (one
// installed with a known date), each dated by its file.
TEST_F(HelperDialogsTest, AboutListsTheFilesOfThisInstallationWithTheirBuildDates) {
  TemporaryFolder installed("kvinstalled");
  const std::string dmo = installed.Join("libTQdmo.so");
  // A copy is dated and registered, so the built library keeps its own date. 29 February 2024 must
  // then appear as 02/29/24, month first.
  std::filesystem::copy_file(TQDMO_PATH, dmo);
  ASSERT_TRUE(SetFileDate(dmo, 2024, 2, 29));
  RegisterLibrary(dmo);

  CAboutDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "About Hirobe");
  auto* modules = dialog.findChild<QTreeWidget*>("modules");
  ASSERT_NE(modules, nullptr);
  EXPECT_EQ(modules->headerItem()->text(0), "File");
  EXPECT_EQ(modules->headerItem()->text(1), "Version");
  EXPECT_GE(modules->columnWidth(0), 100);
  // Measured in the list's own font, so the check holds whatever font the machine has.
  EXPECT_GE(modules->columnWidth(0), modules->fontMetrics().horizontalAdvance("libNLEngineDb.so"));
  // The rows are in the dialog's own order, which is not that of the error report: libKVParsing.so
  // comes second here and libNLEngineDb.so sixth.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"manager_shell_gui_test", "Version 3.41. Last build on " + FileDate(ProgramPath())},
      {"libKVParsing.so", "Version 3.04. Last build on " + FileDate(KVPARSING_PATH)},
      {"libKVmail.so", "Not installed"},
      {"libNLFlow.so", "Version 3.41. Last build on " + FileDate(NLFLOW_PATH)},
      {"libKVConvert.so", "Not installed"},
      {"libNLEngineDb.so", "Version 3.20. Last build on " + FileDate(NLENGINEDB_PATH)},
      {"libTQodbc.so", "Not installed"},
      {"libTQdmo.so", "Version 3.01. Last build on 02/29/24"},
  };
  // Must hold before the loop, because topLevelItem() returns null for a row that does not exist.
  ASSERT_EQ(modules->topLevelItemCount(), 8);
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(modules->topLevelItem(row)->text(0).toStdString(), expected[row].first) << row;
    EXPECT_EQ(modules->topLevelItem(row)->text(1).toStdString(), expected[row].second) << row;
  }
  auto* link = dialog.findChild<QLabel*>("homePage");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->toolTip(), "Visit to Hirobe home page");
  EXPECT_TRUE(link->text().contains("https://www.example.com/hirobe/"));
  WindowSnapshots::Save(&dialog, "AboutDlg");
}

TEST_F(HelperDialogsTest, ComErrorShowsCodeSourceAndDescriptionInABox) {
  QString text;
  QString title;
  // Title and text are copied out while the box exists. A window of another kind leaves both
  // empty, so the comparisons after the call fail.
  ModalScript script(
      [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box) {
          text = box->text();
          title = box->windowTitle();
          EXPECT_EQ(box->icon(), QMessageBox::Warning);
          WindowSnapshots::Save(&modal, "ComErrorBox");
        }
        modal.close();
      },
      kPatienceMs);
  ReportComError(ComError(static_cast<HRESULT>(0x80004005), "NLFlow.Users", "The user is inactive"));
  EXPECT_EQ(script.Answered(), 1) << "no modal window showed";
  EXPECT_EQ(text, "Code = 80004005. Source = NLFlow.Users.\r\nDescription = The user is inactive");
  EXPECT_EQ(title, "Hirobe 3.4");
}

// An empty text is replaced by the general question, while a given text is asked as it stands. The
// button pressed comes back as IDYES or IDNO.
TEST_F(HelperDialogsTest, ConfirmRemoveAsksOnlyWhileTheOptionIsOn) {
  struct Case {
    std::string text;
    QMessageBox::StandardButton press;
    int answer;
    QString asked;
  } cases[] = {
      {"", QMessageBox::Yes, IDYES, "Would you like to remove record?"},
      {"Remove the project 'Java'?", QMessageBox::No, IDNO, "Remove the project 'Java'?"},
  };
  for (const auto& c : cases) {
    QString asked;
    ModalScript script(
        [&](QWidget& modal) {
          auto* box = qobject_cast<QMessageBox*>(&modal);
          // close() returns a bool, and the comma with void() drops it so that the handler still
          // returns nothing.
          if (!box) return modal.close(), void();
          asked = box->text();
          EXPECT_EQ(box->windowTitle(), "Confirmation");
          EXPECT_EQ(box->icon(), QMessageBox::Question);
          box->button(c.press)->click();
        },
        kPatienceMs);
    EXPECT_EQ(ConfirmRemove(nullptr, c.text), c.answer);
    EXPECT_EQ(script.Answered(), 1) << "no modal window showed";
    EXPECT_EQ(asked, c.asked);
  }
  // Set through a temporary object, yet ConfirmRemove() must notice it, so the option is kept
  // outside the object. No script is alive from here on: with the option off the answer has to be
  // IDYES without a window that someone must close.
  CProfileOptions().SetConfirmRemove(0);
  EXPECT_EQ(ConfirmRemove(nullptr, "Remove?"), IDYES);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(HelperDialogsTest, MissingMailSettingsShowTheBalloonOverTheMainWindow) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  SetMainWindow(&window);
  CBalloonTip balloon;
  g_pBalloonTip = &balloon;
  // Called without a ModalScript, since with a main window set the hint is a balloon that does not
  // block.
  EXPECT_FALSE(CheckMailSettings());
  ASSERT_TRUE(balloon.IsVisible());
  EXPECT_EQ(balloon.Popup()->Caption(), "Error of mail sending.");
  EXPECT_EQ(balloon.Popup()->Text(),
            "To send E-Mails you should specify Outgoing mail (SMTP) configuration.\nRun Option->Setup menu items. ");
  // The balloon points at the middle of the main window, converted to screen coordinates because
  // the window may stand anywhere on the desktop.
  EXPECT_EQ(balloon.Popup()->Anchor(), window.mapToGlobal(window.rect().center()));
  balloon.Hide();
  EXPECT_FALSE(balloon.IsVisible());

  // The settings are filled in steps: with login and server but port 0 the check still fails, and
  // port 25 completes them.
  gc_user.SetSmtpLogin("jsmith");
  gc_user.SetSmtpServer("smtp.example.com");
  EXPECT_FALSE(CheckMailSettings());  // still no port
  EXPECT_TRUE(balloon.IsVisible());
  // Hidden before the last check, so that an invisible balloon afterwards shows that the
  // successful call brought up none.
  balloon.Hide();
  gc_user.SetSmtpPort(25);
  EXPECT_TRUE(CheckMailSettings());
  EXPECT_FALSE(balloon.IsVisible());
  // The user object is shared by the whole program, and the balloon and window are locals of this
  // test, so settings and pointers are cleared before the next test can meet them.
  gc_user.SetSmtpLogin("");
  gc_user.SetSmtpServer("");
  gc_user.SetSmtpPort(0);
  g_pBalloonTip = nullptr;
  SetMainWindow(nullptr);
}

// A balloon is available here too, but with no main window to point at, the same hint comes in a
// modal box and the balloon stays hidden.
TEST_F(HelperDialogsTest, MissingMailSettingsWithoutAMainWindowShowABox) {
  CBalloonTip balloon;
  g_pBalloonTip = &balloon;
  QString text;
  ModalScript script(
      [&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
          text = box->windowTitle() + ": " + box->text();
          box->accept();
        }
        modal.close();
      },
      kPatienceMs);
  EXPECT_FALSE(CheckMailSettings());
  EXPECT_EQ(script.Answered(), 1) << "no modal window showed";
  EXPECT_EQ(text,
            "Error of mail sending.: To send E-Mails you should specify Outgoing mail (SMTP) configuration.\n"
            "Run Option->Setup menu items. ");
  EXPECT_FALSE(balloon.IsVisible());
  g_pBalloonTip = nullptr;
}

}  // namespace
