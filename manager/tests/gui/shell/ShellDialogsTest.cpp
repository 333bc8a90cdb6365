/*
 * Drives four dialogs of the client through their named child widgets: the mail account form, the
 * sending progress window and the question asked about a file that is not a resume, along with the
 * balloon that reports an empty field. The tests fill fields, click buttons, and then read the
 * dialog's result, its account or the texts it shows. Most of this happens in one thread without
 * an event loop of the dialog's own; the last test also starts an outside program and has to wait
 * for its output.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "ChildWidgets.h"
#include "manager/import/ImportAnswers.h"
#include "manager/import/ImportQuestionDlg.h"
#include "manager/mail/ProgressDlg.h"
#include "manager/projects/Pop3AccountDlg.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// What the balloon shows ("caption\ntext"); empty while hidden.
QString BalloonShown(const CBalloonTip& balloon) {
  // A hidden balloon and one without a popup both give an empty string, so tests can check for "no
  // balloon" with isEmpty.
  if (!balloon.IsVisible() || !balloon.Popup()) return {};
  return balloon.Popup()->Caption() + "\n" + balloon.Popup()->Text();
}

// Stands in for the desktop: records the files it is asked to open.
void WriteFile(const QString& path, const QByteArray& content, bool executable) {
  // A failed open leaves this helper alone, as ASSERT_TRUE returns from the function it stands in;
  // the calling test goes on.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  // The owner's right to run the file is added to the rights it already has, after the content is
  // written and closed.
  if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Waits up to 5 s, handling events, for the condition.
bool WaitUntilTrue(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 5000) QTest::qWait(20);
  // Asked once more after the loop, so a condition that came true during the last wait still
  // counts.
  return condition();
}

// The button's handlers run before click() returns, so a test can check their effect on the next
// line. A disabled button ignores the call.
void Click(QWidget& window, const char* name) { Child<QPushButton>(window, name)->click(); }

// The dialogs are shown without their own event loop, so no test waits on one.
TEST(ShellDialogsTest, Pop3AccountRefusesABlankAddressAndTrimsTheRest) {
  CPop3AccountDlg dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "E-mail");
  EXPECT_EQ(Child<QLabel>(dialog, "emailLabel")->text(), "E-Mail address *:");
  EXPECT_EQ(Child<QLabel>(dialog, "requiredNote")->text(), "* Fields marked with an blue color are required.");
  EXPECT_EQ(Child<QSpinBox>(dialog, "port")->value(), 110);
  EXPECT_EQ(Child<QLineEdit>(dialog, "password")->echoMode(), QLineEdit::Password);
  WindowSnapshots::Save(&dialog, "Pop3AccountDlg");

  // Three blanks count as an empty field: OK leaves the dialog open and the balloon names the
  // field.
  Type(dialog, "email", "   ");
  Click(dialog, "ok");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(BalloonShown(dialog.Balloon()), "Required field is empty!\nYou should specify E-Mail address field");

  Type(dialog, "email", " ann@example.com ");
  Type(dialog, "server", "  pop.example.com ");
  Type(dialog, "accountName", "ann ");
  Type(dialog, "password", "pw");
  // The default port follows the SSL box; a port the user typed stays.
  auto* port = Child<QSpinBox>(dialog, "port");
  // The box is clicked five times. From 110 it goes to 995 and back to 110; the typed 2000 then
  // stays through on and off. Once the port is 110 again, the fifth click turns SSL on and gives
  // the 995 found in the account below.
  auto* ssl = Child<QCheckBox>(dialog, "ssl");
  ssl->click();
  EXPECT_EQ(port->value(), 995);
  ssl->click();
  EXPECT_EQ(port->value(), 110);
  port->setValue(2000);
  ssl->click();
  EXPECT_EQ(port->value(), 2000);
  ssl->click();
  EXPECT_EQ(port->value(), 2000);
  port->setValue(110);
  ssl->click();
  Click(dialog, "ok");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(BalloonShown(dialog.Balloon()).isEmpty());
  const Pop3Account& account = dialog.GetAccount();
  EXPECT_EQ(account.email, "ann@example.com");
  EXPECT_EQ(account.server, "pop.example.com");
  EXPECT_EQ(account.account, "ann");
  EXPECT_EQ(account.password, "pw");
  EXPECT_EQ(account.port, 995u);
  EXPECT_TRUE(account.ssl);
  // The trimmed text is also written back into the field, not just into the account.
  EXPECT_EQ(Child<QLineEdit>(dialog, "server")->text(), "pop.example.com");
}

TEST(ShellDialogsTest, Pop3AccountShowsTheValuesItIsGiven) {
  CPop3AccountDlg dialog;
  // Port 1100 comes together with SSL on, so ticking the box for a given account must not replace
  // its port with 995.
  dialog.SetAccount({"a@b.c", "mail.b.c", "a", "secret", 1100, true});
  EXPECT_EQ(Child<QLineEdit>(dialog, "email")->text(), "a@b.c");
  EXPECT_EQ(Child<QSpinBox>(dialog, "port")->value(), 1100);
  EXPECT_TRUE(Child<QCheckBox>(dialog, "ssl")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(dialog, "email")->maxLength(), 50);
}

// A port is typed digit by digit; every port up to 65535 is taken whole.
TEST(ShellDialogsTest, Pop3AccountTakesEveryPortAsTyped) {
  for (const auto& [typed, expected] : {std::pair{"11995", 11995u}, {"65535", 65535u}, {"995", 995u}}) {
    CPop3AccountDlg dialog;
    dialog.show();
    Type(dialog, "email", "ann@example.com");
    auto* port = Child<QSpinBox>(dialog, "port");
    // Selecting the 110 already shown makes the first typed digit replace it; otherwise the digits
    // would be added to it.
    port->selectAll();
    QTest::keyClicks(port, typed);
    // Compared before OK is clicked, so a digit refused during typing shows up here and not just
    // as a wrong account.
    EXPECT_EQ(port->text(), typed);
    Click(dialog, "ok");
    EXPECT_EQ(dialog.GetAccount().port, expected) << typed;
  }
}

TEST(ShellDialogsTest, ProgressStopWorksOnceAndCompactShortensTheWindow) {
  QWidget owner;
  // Made with new because a Qt parent deletes its children; the dialog goes when owner does.
  auto* dialog = new CProgressDlg(&owner);
  int stops = 0;
  dialog->SetStopHandler([&] { ++stops; });
  dialog->SetStatusText("Sending message 1 of 3");
  dialog->SetDetailText("ann@example.com");
  dialog->SendingBar()->setValue(40);
  dialog->show();
  EXPECT_EQ(dialog->windowTitle(), "Sending E-mail");
  WindowSnapshots::Save(dialog, "ProgressDlg");

  // Both positions are taken from the full window, as the base from which the compact one is
  // measured.
  const int height = dialog->height();
  const int stopY = Child<QPushButton>(*dialog, "stop")->y();
  dialog->SetCompact(true);
  EXPECT_EQ(dialog->height(), height - CProgressDlg::kCompactShrink);
  EXPECT_EQ(Child<QPushButton>(*dialog, "stop")->y(), stopY - CProgressDlg::kCompactShrink);
  EXPECT_FALSE(Child<QLabel>(*dialog, "detail")->isVisible());
  EXPECT_FALSE(Child<QProgressBar>(*dialog, "detailBar")->isVisible());
  WindowSnapshots::Save(dialog, "ProgressDlg-compact");
  dialog->SetCompact(false);
  EXPECT_TRUE(Child<QLabel>(*dialog, "detail")->isVisible());
  // Leaving compact mode brings the detail label back but not the height: the window stays shorter
  // by kCompactShrink.
  EXPECT_EQ(dialog->height(), height - CProgressDlg::kCompactShrink);

  auto* stop = Child<QPushButton>(*dialog, "stop");
  QTest::mouseClick(stop, Qt::LeftButton);
  // The first click has disabled the button, so this one does nothing and the handler's count
  // stays at 1.
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Child<QLabel>(*dialog, "status")->text(), "Disconnecting...");
}

TEST(ShellDialogsTest, ProgressStopWithoutSendingOnlyDisablesItself) {
  QWidget owner;
  auto* dialog = new CProgressDlg(&owner);
  dialog->SetStatusText("Connecting...");
  // With an owner but no stop handler, the click disables the button and leaves the status text as
  // it was, without "Disconnecting...".
  Click(*dialog, "stop");
  EXPECT_FALSE(Child<QPushButton>(*dialog, "stop")->isEnabled());
  EXPECT_EQ(Child<QLabel>(*dialog, "status")->text(), "Connecting...");

  // With neither owner nor handler the button even stays enabled.
  CProgressDlg orphan;
  Click(orphan, "stop");
  EXPECT_TRUE(Child<QPushButton>(orphan, "stop")->isEnabled());
}

TEST(ShellDialogsTest, ImportQuestionAnswersWithEachButtonsResult) {
  // The dialog ends with a number, which FromResult turns into the answer: "yesToAll" closes it
  // with 1181, and 1181 reads as ImportAndStopAsking. Both halves are checked, so a changed number
  // on one side alone fails here.
  struct Case {
    const char* button;
    int result;
    ImportAnswer answer;
  };
  const Case cases[] = {
      {"yes", 1, ImportAnswer::ImportThisFile},      {"yesToAll", 1181, ImportAnswer::ImportAndStopAsking},
      {"no", 2, ImportAnswer::SkipThisFile},         {"noToAll", 1268, ImportAnswer::SkipAndStopAsking},
      {"stopImport", 1228, ImportAnswer::EndImport},
  };
  for (const Case& c : cases) {
    CImportQuestionDlg dialog("/tmp/unknown.bin");
    dialog.show();
    Click(dialog, c.button);
    EXPECT_FALSE(dialog.isVisible()) << c.button;
    EXPECT_EQ(dialog.result(), c.result) << c.button;
    EXPECT_EQ(CImportAnswers::FromResult(dialog.result()), c.answer) << c.button;
  }
}

TEST(ShellDialogsTest, ImportQuestionOpensTheFileAndStaysOpen) {
  // The blank and the angle brackets in the name show that the path reaches the opener unchanged.
  CImportQuestionDlg dialog("/tmp/cv <1>.txt");
  QStringList opened;
  // Replaces the real opener, so the click on viewFile records the path and starts no program.
  dialog.SetFileOpener([&](const QString& path) { opened << path; });
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Not resume ...");
  EXPECT_EQ(Child<QLabel>(dialog, "question")->text(),
            "Current file is not found as resume or no contact information (e-mail, phone). \n"
            "Do you want continue anyway?");
  WindowSnapshots::Save(&dialog, "ImportQuestionDlg");
  Click(dialog, "viewFile");
  EXPECT_EQ(opened, QStringList{"/tmp/cv <1>.txt"});
  EXPECT_TRUE(dialog.isVisible());
  dialog.close();  // the close box answers No
  EXPECT_EQ(dialog.result(), 2);
}

TEST(ShellDialogsTest, ImportQuestionHandsOnlyDocumentsToTheDesktop) {
  TemporaryFolder folder("kvimport");
  const std::string log = folder.path() + "/opened.log";
  const QString document = QString::fromStdString(folder.path()) + "/cv.txt";
  const QString program = QString::fromStdString(folder.path()) + "/cv.sh";
  // A small script named xdg-open takes the place of the desktop's opener. It appends its first
  // argument as a line to the file named in KV_FAKE_OPEN_LOG.
  WriteFile(QString::fromStdString(folder.path()) + "/xdg-open",
            "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$KV_FAKE_OPEN_LOG\"\n", true);
  WriteFile(document, "Ann Lee, Java developer\n", false);
  WriteFile(program, "#!/bin/sh\necho hi\n", true);
  // The folder comes before the old PATH, so a search for xdg-open meets the script above first.
  EnvironmentScope path("PATH", folder.path() + ":" + std::getenv("PATH"));
  EnvironmentScope logPath("KV_FAKE_OPEN_LOG", log);
  const QString missing = QString::fromStdString(folder.path()) + "/missing.txt";
  // Closes the message boxes for the refused files; their modal loops would otherwise hold up the
  // clicks below.
  ModalScript script([](QWidget& window) { window.close(); });
  for (const QString& file : {document, program, missing}) {
    CImportQuestionDlg dialog(file);
    Click(dialog, "viewFile");
  }
  // The user learns why the other two did not open.
  EXPECT_EQ(script.Boxes(),
            (std::vector<std::string>{
                "Hirobe 3.4: The file is not a document, so it is not opened. It is at:\n" + program.toStdString(),
                "Hirobe 3.4: The file was not found:\n" + missing.toStdString()}));
  QFile opened(QString::fromStdString(log));
  // The script runs as a process of its own and may write after the loop has ended. The size is
  // checked too, because the shell creates the log before printf fills it.
  ASSERT_TRUE(WaitUntilTrue([&] { return opened.exists() && opened.size() > 0; }));
  QThread::msleep(200);  // a refused file would have been written by now too
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  // Exactly one line: neither the program nor the missing file reached the opener.
  EXPECT_EQ(QString::fromUtf8(opened.readAll()), document + "\n");
}

}  // namespace
