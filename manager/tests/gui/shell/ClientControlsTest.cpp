#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/testing/LoggedOnTest.h"
#include "manager/calendar/GoToDateDlg.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/CbCandStatus.h"
#include "manager/controls/ControlLooks.h"
#include "manager/controls/PrintText.h"
#include "manager/controls/WaitResponseDlg.h"
#include "manager/lookup/ClientInfoPanel.h"
#include "manager/projects/ProjectInfoPanel.h"
#include "manager/results/MessageActionsPanel.h"
#include "manager/results/StatusActionsPanel.h"
#include "manager/search/SearchActionsPanel.h"
#include "manager/users/UserInfoPanel.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/ColorEdit.h"
#include "ui/Label.h"
#include "ui/LinkButton.h"
#include "ui/TipButton.h"
#include "ui/XPGroupBox.h"

namespace {

// Binary mode keeps the bytes as written. A file that does not exist yet gives an empty string and
// no error, which the xdg-open test relies on while it waits for its log to appear.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of its statement, so the content is on file before the
// mode changes. chmod sets the mode exactly, whatever the umask. A failed ASSERT leaves this
// helper but not the calling test, which goes on.
void Write(const std::string& path, const std::string& content, mode_t mode = 0644) {
  std::ofstream(path) << content;
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// The box a call shows, as "title: text", answered with OK.
std::string BoxOf(const std::function<void()>& call) {
  // A modal window that is not a message box is closed rather than answered, so an unexpected
  // dialog cannot block the call for good. It then shows up as a wrong or empty result.
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
      ModalScript::Click(*box);
    else
      modal.close();
  });
  call();
  // Only the first box is returned, and no box at all gives an empty string.
  return script.Boxes().empty() ? std::string() : script.Boxes().front();
}

}  // namespace

class CandidateStatusBoxTest : public LoggedOnTest {};

TEST_F(CandidateStatusBoxTest, ListsNotRequiredThenTheDatabasesStatusesWithTheirIds) {
  world_.Sql("INSERT INTO candidate_status (status_name) VALUES ('Submitted'), ('Interview'), ('Hired')");
  // The ids are read back instead of assumed, because the database assigns them. Sorting by id is
  // expected to give the order of the insert, so ids[0] belongs to Submitted.
  std::vector<std::string> ids = world_.Column("SELECT id FROM candidate_status ORDER BY id");
  ASSERT_EQ(ids.size(), 3u);
  const LONG submitted = std::stol(ids[0]), interview = std::stol(ids[1]), hired = std::stol(ids[2]);

  CCbCandStatus box;
  box.Init();
  ASSERT_EQ(box.count(), 4);
  // The box puts its own row in front of the three from the database, hence four rows. That row
  // carries -1, which is no database id.
  const std::pair<QString, LONG> expected[] = {
      {"Not required", -1}, {"Submitted", submitted}, {"Interview", interview}, {"Hired", hired}};
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(box.itemText(row), expected[row].first) << row;
    EXPECT_EQ(box.itemData(row).toLongLong(), expected[row].second) << row;
  }
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(box.GetSelectedId(), -1);

  // An id that is not in the list, here hired + 1000, falls back to row 0 just as -1 does, so a
  // status deleted meanwhile reads as Not required.
  const std::pair<LONG, int> selections[] = {{interview, 2}, {hired, 3}, {-1, 0}, {hired + 1000, 0}};
  for (const auto& [id, row] : selections) {
    box.SelectId(hired);  // away from the row the case expects
    box.SelectId(id);
    EXPECT_EQ(box.currentIndex(), row) << id;
  }
  box.SelectId(submitted);
  EXPECT_EQ(box.GetSelectedId(), submitted);
  box.show();
  WindowSnapshots::Save(&box, "CandidateStatusBox");

  // A second Init starts again rather than adding to the list.
  box.Init();
  EXPECT_EQ(box.count(), 4);
}

TEST_F(CandidateStatusBoxTest, AFailedLoadReportsAnUnexpectedErrorAndLeavesTheListEmpty) {
  // Without this function the load inside Init fails, while the logon and the rest of the database
  // stay usable.
  world_.Sql("DROP FUNCTION msp_CandidateStatus_S()");
  CCbCandStatus box;
  // The old row shows that a failed Init still empties the list, so stale statuses cannot be
  // picked afterwards.
  box.addItem("left over", 7);
  QString reported;
  ModalScript script([&](QWidget& modal) {
    // The title is copied while the window exists, and closing it lets Init return.
    reported = modal.windowTitle();
    modal.close();
  });
  box.Init();
  EXPECT_FALSE(reported.isEmpty());
  EXPECT_EQ(box.count(), 0);
  EXPECT_EQ(box.currentIndex(), -1);
  // With no current row the id is 0, not -1, so a box that failed to load can be told from one set
  // to Not required.
  EXPECT_EQ(box.GetSelectedId(), 0);
  // The fallback to row 0 needs a row: on an empty list the selection stays at -1.
  box.SelectId(-1);
  EXPECT_EQ(box.currentIndex(), -1);
}

TEST(CaptionPanelsTest, ProjectPanelShowsStatusPictureAndClient) {
  // Status 0 is active and 1 is inactive; other numbers give an empty name and neither picture.
  // The client is shown as n/a when it is empty or exactly "Non client".
  struct Case {
    int status;
    std::string client;
    QString statusName, clientShown;
    bool active, inactive;
  } cases[] = {
      {0, "Acme", "Active", "Acme", true, false},
      {1, "Acme", "Inactive", "Acme", false, true},
      {2, "Acme", "", "Acme", false, false},
      {-1, "Acme", "", "Acme", false, false},
      {0, "", "Active", "n/a", true, false},
      {0, "Non client", "Active", "n/a", true, false},
      {0, "non client", "Active", "non client", true, false},  // the comparison keeps letter case
  };
  // One panel serves all the cases, so each SetFields must also undo the one before. After the
  // inactive case, status 2 has to take the inactive picture away again.
  CProjectInfoPanel panel;
  for (const Case& c : cases) {
    panel.SetFields("Java developers", "12/01/2026", c.status, c.client);
    SCOPED_TRACE(c.status);
    EXPECT_EQ(panel.Value("name"), "Java developers");
    EXPECT_EQ(panel.Value("startingDate"), "12/01/2026");
    EXPECT_EQ(panel.Value("status"), c.statusName);
    EXPECT_EQ(panel.Value("client"), c.clientShown);
    EXPECT_EQ(panel.ActivePictureShown(), c.active);
    EXPECT_EQ(panel.InactivePictureShown(), c.inactive);
  }
  panel.SetFields("Java developers", "12/01/2026", 0, "Acme Staffing");
  panel.show();
  WindowSnapshots::Save(&panel, "ProjectInfoPanel");
}

TEST(CaptionPanelsTest, UserPanelCaptionsStatusLevelAndPictures) {
  CUserInfoPanel panel;
  std::vector<QString> captions;
  for (auto* label : panel.findChildren<CLabel*>()) {
    // findChildren gives the labels in the order in which they were added to their parent, so the
    // list below also fixes the order of the captions.
    captions.push_back(label->text());
    EXPECT_EQ(label->FontStyle(), 0x241);
  }
  EXPECT_EQ(captions, (std::vector<QString>{"First Name :", "Last Name :", "Login :", "Status :", "Level :"}));
  // A nonzero active value counts as active, as the 5 shows. Levels 0 to 2 have names and 3 gives
  // an empty one. An empty login hides both pictures but leaves the status text, so a panel
  // without a user shows "Disabled" with no picture beside it.
  struct Case {
    std::string login;
    int active, level;
    QString status, levelName;
    bool activePicture, inactivePicture;
  } cases[] = {
      {"ann", 1, 0, "Active", "Administrator", true, false}, {"ann", 0, 1, "Disabled", "Manager", false, true},
      {"ann", 5, 2, "Active", "Recruiter", true, false},     {"", 1, 2, "Active", "Recruiter", false, false},
      {"", 0, 2, "Disabled", "Recruiter", false, false},     {"ann", 1, 3, "Active", "", true, false},
  };
  for (const Case& c : cases) {
    panel.SetFields("Ann", "Lee", c.login, c.active, c.level);
    // Login, active and level run together name the failing case, for example "ann52" for ann, 5
    // and 2.
    SCOPED_TRACE(c.login + std::to_string(c.active) + std::to_string(c.level));
    EXPECT_EQ(panel.Value("firstName"), "Ann");
    EXPECT_EQ(panel.Value("lastName"), "Lee");
    EXPECT_EQ(panel.Value("login"), QString::fromStdString(c.login));
    EXPECT_EQ(panel.Value("status"), c.status);
    EXPECT_EQ(panel.Value("level"), c.levelName);
    EXPECT_EQ(panel.ActivePictureShown(), c.activePicture);
    EXPECT_EQ(panel.InactivePictureShown(), c.inactivePicture);
  }
  panel.SetFields("Ann", "Lee", "alee", 0, 2);
  panel.show();
  WindowSnapshots::Save(&panel, "UserInfoPanel");
}

TEST(CaptionPanelsTest, ClientPanelShowsNameAndDateAsPlainText) {
  CClientInfoPanel panel;
  panel.SetFields("<b>Acme</b> & Sons", "03/15/2026");
  EXPECT_EQ(panel.Value("name"), "<b>Acme</b> & Sons");
  EXPECT_EQ(panel.Value("date"), "03/15/2026");
  auto* name = panel.findChild<QLabel*>("name");
  ASSERT_NE(name, nullptr);
  // A QLabel guesses the format by default and would show this name in bold with its tags gone.
  // Plain text keeps a client's name as it was typed.
  EXPECT_EQ(name->textFormat(), Qt::PlainText);
  panel.show();
  WindowSnapshots::Save(&panel, "ClientInfoPanel");
}

TEST(ButtonPanelsTest, EachButtonTellsTheHostItsMessage) {
  CSearchActionsPanel search;
  CStatusActionsPanel status;
  CMessageActionsPanel messages;
  // The message number both finds the button and is what the host hears on a click. Captions are
  // compared exactly, so the space after "Send " counts.
  struct Case {
    CActionsPanel* panel;
    int message;
    QString caption, tooltip;
  } cases[] = {
      {&search, 0x402, "Search", "Search candidates in database"},
      {&search, 0x404, "Open", "Open saved Set of Filter settings"},
      {&search, 0x405, "Save", "Save Set of Filter settings"},
      {&status, 0x411, "Save new status", "Save new status"},
      {&status, 0x412, "Take this candidate", "Take this candidate"},
      {&messages, 0x413, "Send ", "Send internal message"},
      {&messages, 0x414, "Reply", "Reply internal message"},
      {&messages, 0x415, "Forward", "Forward internal message"},
  };
  // The lambdas below write into this list by reference, and all three panels report into it, so a
  // message sent by the wrong panel would be noticed too.
  std::vector<int> heard;
  for (CActionsPanel* panel : {static_cast<CActionsPanel*>(&search), static_cast<CActionsPanel*>(&status),
                               static_cast<CActionsPanel*>(&messages)})
    QObject::connect(panel, &CActionsPanel::Message, [&](int message) { heard.push_back(message); });
  for (const Case& c : cases) {
    QPushButton* button = c.panel->Button(c.message);
    ASSERT_NE(button, nullptr) << c.message;
    EXPECT_EQ(button->text(), c.caption);
    EXPECT_EQ(button->toolTip(), c.tooltip);
    EXPECT_FALSE(button->icon().isNull());
    // Clearing before the click makes the comparison mean exactly one message, with nothing left
    // from the case before.
    heard.clear();
    button->click();
    EXPECT_EQ(heard, std::vector<int>{c.message});
  }
  // Asking a panel for a message that belongs to another panel gives null, so callers have to
  // check the result of Button.
  EXPECT_EQ(search.Button(0x411), nullptr);
  for (CActionsPanel* panel : {static_cast<CActionsPanel*>(&search), static_cast<CActionsPanel*>(&status),
                               static_cast<CActionsPanel*>(&messages)})
    panel->show();
  WindowSnapshots::Save(&search, "SearchActionsPanel");
  WindowSnapshots::Save(&status, "StatusActionsPanel");
  WindowSnapshots::Save(&messages, "MessageActionsPanel");
  // A host that does not listen: the click does nothing at all.
  CMessageActionsPanel unheard;
  unheard.Button(CMessageActionsPanel::kSend)->click();
}

TEST(BalloonTipTest, RequiredFieldBalloonPointsAtTheControlAndHides) {
  QWidget dialog;
  auto* layout = new QFormLayout(&dialog);
  auto* skill = new QLineEdit(&dialog);
  layout->addRow("Skill *:", skill);
  layout->addRow("Years:", new QLineEdit(&dialog));
  dialog.resize(320, 160);
  // The dialog is laid out and shown before the balloon, because the anchor is worked out from the
  // field's position on the screen.
  dialog.show();
  CBalloonTip balloon;
  balloon.ShowRequired(skill, "Skill");
  // This has to be fatal, since the lines below use the popup.
  ASSERT_TRUE(balloon.IsVisible());
  EXPECT_EQ(balloon.Popup()->Caption(), "Required field is empty!");
  EXPECT_EQ(balloon.Popup()->Text(), "You should specify Skill field");
  // The balloon points at the middle of the field's bottom edge, in screen coordinates.
  EXPECT_EQ(balloon.Popup()->Anchor(), skill->mapToGlobal(QPoint(skill->rect().center().x(), skill->rect().bottom())));
  WindowSnapshots::Save(balloon.Popup(), "RequiredFieldBalloon");
  balloon.Hide();
  EXPECT_FALSE(balloon.IsVisible());
  balloon.Hide();  // nothing shown: nothing to do
}

TEST(BalloonTipTest, WithoutAControlTheTextGoesToAMessageBox) {
  CBalloonTip balloon;
  // With no control to point at, ShowRequired keeps the same caption and text but puts them in a
  // modal box, so the user still gets the message.
  EXPECT_EQ(BoxOf([&] { balloon.ShowRequired(nullptr, "Name"); }),
            "Required field is empty!: You should specify Name field");
  EXPECT_EQ(BoxOf([&] { balloon.Show(nullptr, "Hirobe 3.4", "Select text first"); }), "Hirobe 3.4: Select text first");
  EXPECT_FALSE(balloon.IsVisible());
  balloon.ShowAtControl(nullptr, "Hirobe 3.4", "Select text first");  // shows nothing, asks nothing
  EXPECT_FALSE(balloon.IsVisible());
}

TEST(GoToDateTest, ShowsTheDateAndPanelAndGivesBackTheChoice) {
  // The view type is the row of the list. 5 lies past the four rows, so nothing is selected and
  // the dialog gives back -1 instead of picking a panel.
  CGoToDateDlg unknown(QDate(2026, 12, 14), 5, Qt::Monday);
  EXPECT_EQ(unknown.findChild<QComboBox*>("showIn")->currentIndex(), -1);
  EXPECT_EQ(unknown.GetViewType(), -1);

  CGoToDateDlg dialog(QDate(2026, 12, 14), 2, Qt::Sunday);
  auto* showIn = dialog.findChild<QComboBox*>("showIn");
  auto* date = dialog.findChild<QDateEdit*>("date");
  ASSERT_TRUE(showIn && date);
  EXPECT_EQ(dialog.windowTitle(), "Go To Date");
  QStringList panels;
  for (int row = 0; row < showIn->count(); ++row) panels << showIn->itemText(row);
  EXPECT_EQ(panels, (QStringList{"Day panel", "Work week panel", "Week panel", "Month panel"}));
  // View type 2 selects the third row, "Week panel".
  EXPECT_EQ(showIn->currentIndex(), 2);
  EXPECT_EQ(date->date(), QDate(2026, 12, 14));
  EXPECT_TRUE(date->calendarPopup());
  // The two time sections must be absent from the field, which leaves a date without hours or
  // minutes.
  EXPECT_EQ(date->displayedSections() & (QDateTimeEdit::HourSection | QDateTimeEdit::MinuteSection), 0);
  dialog.show();
  WindowSnapshots::Save(&dialog, "GoToDateDlg");
  showIn->setCurrentIndex(3);
  date->setDate(QDate(2027, 1, 4));
  EXPECT_EQ(dialog.GetViewType(), 2);  // only OK takes the choice
  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The click on OK copies both fields at once: row 3 becomes the view type, and the new date
  // comes back with it.
  EXPECT_EQ(dialog.GetViewType(), 3);
  EXPECT_EQ(dialog.GetDate(), QDate(2027, 1, 4));
}

TEST(WaitResponseTest, ShowsWaitingThenTheElapsedTimeEverySecond) {
  // With an empty text the strip shows its own waiting words until the first tick, and then the
  // time alone behind a space.
  CWaitResponseDlg wait("", Qt::white, QColor(255, 128, 128));
  wait.show();
  wait.StartTimer();
  EXPECT_EQ(wait.LabelText(), "Waiting.... ");
  EXPECT_TRUE(wait.TimerRunning());
  ASSERT_TRUE(WaitUntil([&] { return wait.LabelText() != "Waiting.... "; }, 5000));
  // Both values are right, because the first tick may come just before or just after a full second
  // has passed.
  EXPECT_TRUE(wait.LabelText() == " 00:00:01" || wait.LabelText() == " 00:00:00") << wait.LabelText().toStdString();

  wait.SetText("Elapsed time:");
  wait.ResetStartTime();
  // The prefix leaves the last digit open, so a slow machine may take up to nine seconds without
  // failing the comparison.
  ASSERT_TRUE(WaitUntil([&] { return wait.LabelText().startsWith("Elapsed time: 00:00:0"); }, 5000));
  WindowSnapshots::Save(&wait, "WaitResponseDlg");
  wait.StopTimer();
  EXPECT_FALSE(wait.TimerRunning());
  const QString stopped = wait.LabelText();
  // The condition never holds, so this keeps handling events for 1300 ms. That is longer than the
  // one-second tick, so a timer still running would have changed the label.
  WaitUntil([] { return false; }, 1300);
  EXPECT_EQ(wait.LabelText(), stopped);
}

// Stop, Escape and the close box ask the owner to stop the work once per
// showing; the strip stays until the owner hides it.
TEST(WaitResponseTest, StopAndClosingAskTheOwnerToStopOncePerShowing) {
  CWaitResponseDlg wait("Searching in progress...", Qt::white, QColor(255, 128, 128));
  QSignalSpy asked(&wait, &CWaitResponseDlg::StopAsked);
  wait.show();
  EXPECT_EQ(wait.StopButton().toolTip(), "Stop");
  // The three ways of stopping follow each other within one showing. The first sends the signal
  // and disables the button; the other two add no signal and do not hide the strip.
  wait.StopButton().click();
  wait.close();
  wait.reject();
  EXPECT_EQ(asked.count(), 1);
  EXPECT_TRUE(wait.isVisible());
  EXPECT_FALSE(wait.StopButton().isEnabled());
  // Hiding and showing starts a new showing: the button works again and the next close sends the
  // second signal.
  wait.hide();
  wait.show();
  EXPECT_TRUE(wait.StopButton().isEnabled());
  wait.close();
  EXPECT_EQ(asked.count(), 2);
}

TEST(OpenWithTest, OnlyDocumentsAndWebPagesReachXdgOpenAsOneArgument) {
  TemporaryFolder folder("kvopen");
  std::string log = folder.Join("calls.log");
  // This script takes the place of xdg-open. It writes "call" and then each argument in brackets
  // on a line of its own, so an argument split at a space would show as two lines.
  Write(folder.Join("xdg-open"),
        // One write per call, so that two calls at once do not mix their lines.
        "#!/bin/sh\nrecord=call\nfor argument in \"$@\"; do record=\"$record\n[$argument]\"; done\n"
        "printf '%s\\n' \"$record\" >> \"$KV_FAKE_OPEN_LOG\"\n",
        0755);
  // The folder comes first so that the script is found before a real xdg-open. The old path stays
  // behind it for the other programs.
  EnvironmentScope path("PATH", folder.path() + ":" + std::getenv("PATH"));
  EnvironmentScope logPath("KV_FAKE_OPEN_LOG", log);

  // Spaces, a semicolon and $( ) are legal in a file name but mean something to a shell. The name
  // must arrive unchanged as one argument.
  const std::string resume = folder.Join("Ann Lee; rm -rf ~ $(id).doc");
  Write(resume, "Ann Lee, Java developer\n");
  Write(folder.Join("run.sh"), "#!/bin/sh\necho hi\n", 0755);
  Write(folder.Join("launcher.desktop"), "[Desktop Entry]\nType=Application\nExec=xterm\n");
  Write(folder.Join("script.doc"), "#!/bin/sh\necho hi\n");   // a script under a document's name
  Write(folder.Join("runnable.doc"), "Plain words\n", 0755);  // may be executed
  // The text is split after \x7f because the hex escape would otherwise take in the E of ELF as
  // another digit.
  Write(folder.Join("program"),
        "\x7f"
        "ELF\x02\x01\x01",
        0755);
  struct Case {
    std::string path;
    bool opened;
  } cases[] = {
      {resume, true},
      {folder.Join("run.sh"), false},
      {folder.Join("launcher.desktop"), false},
      {folder.Join("script.doc"), false},
      {folder.Join("runnable.doc"), false},
      {folder.Join("program"), false},
      {folder.Join("missing.doc"), false},
      {folder.path(), false},
      {"file://" + resume, false},
      {"http://www.example.com/faq.asp?a=1 b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenWithAssociatedProgram(c.path, 1), c.opened) << c.path;
  // A relative name that looks like an option reaches xdg-open as a path.
  Write(folder.Join("--help.doc"), "Notes\n");
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  const QString before = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(folder.path()));
  EXPECT_TRUE(OpenWithAssociatedProgram("--help.doc", 1));
  QDir::setCurrent(before);
  auto calls = [&] {
    std::string text = ReadAll(log);
    std::size_t count = 0;
    for (std::size_t at = text.find("call\n"); at != std::string::npos; at = text.find("call\n", at + 1)) ++count;
    return count;
  };
  // Three calls are due: the document, the web page and --help.doc. The programs write the log in
  // their own time, so it is polled.
  ASSERT_TRUE(WaitUntil([&] { return calls() == 3; }, 10000)) << ReadAll(log);
  WaitUntil([] { return false; }, 300);  // a refused file would have come by now
  // The space in the address reaches xdg-open as %20.
  const std::string page = "call\n[http://www.example.com/faq.asp?a=1%20b]\n";
  const std::string document = "call\n[" + resume + "]\n";
  const std::string option = "call\n[" + folder.Join("--help.doc") + "]\n";
  std::string written = ReadAll(log);
  // The calls may be logged in any order, so each expected record is found and cut out. Whatever
  // is left at the end is a call that should not have been made.
  for (const std::string& record : {document, page, option}) {
    std::size_t at = written.find(record);
    ASSERT_NE(at, std::string::npos) << record << " in " << written;
    written.erase(at, record.size());
  }
  EXPECT_EQ(written, "");
}

TEST(PrintTextTest, ShortTextMakesOnePageLongTextOneMorePagePerPageful) {
  TemporaryFolder folder("kvprint");
  // Gives the number of pages that PrintTextOn reports, with a PDF file in place of a real
  // printer.
  auto print = [&](const std::string& text, const std::string& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder.Join(name)));
    return PrintTextOn(printer, text);
  };
  EXPECT_EQ(print("Ann Lee\tJava developer\n", "short.pdf"), 1);
  // An empty text takes no page at all, rather than one blank page.
  EXPECT_EQ(print("", "empty.pdf"), 0);

  // Lines of a page: the page height over the 10-point line spacing at the printer's resolution.
  QPrinter probe(QPrinter::HighResolution);
  probe.setOutputFormat(QPrinter::PdfFormat);
  const int pageHeight = probe.pageLayout().paintRectPixels(probe.resolution()).height();
  QFont font(QApplication::font().family());
  font.setPointSize(10);
  // The metrics are taken for the printer and not for the screen, because the spacing in pixels
  // depends on the resolution of the device.
  const int lineSpacing = QFontMetrics(font, &probe).lineSpacing();
  const int linesPerPage = pageHeight / lineSpacing;
  ASSERT_GT(linesPerPage, 20);
  std::string twoAndAHalfPages;
  // At 60 lines a page this makes 150 lines: two full pages and a half one, so three. The half
  // page leaves room for a small difference in the count of lines per page.
  for (int line = 0; line < linesPerPage * 5 / 2; ++line) twoAndAHalfPages += "Line " + std::to_string(line) + "\n";
  EXPECT_EQ(print(twoAndAHalfPages, "long.pdf"), 3);
  EXPECT_GT(ReadAll(folder.Join("long.pdf")).size(), ReadAll(folder.Join("short.pdf")).size());
}

TEST(PrintTextTest, CancellingThePrintDialogPrintsNothing) {
  bool asked = false;
  ModalScript script([&](QWidget& modal) {
    // The cast tells the print dialog from an error box, and closing it counts as cancelling.
    asked = qobject_cast<QPrintDialog*>(&modal) != nullptr;
    WindowSnapshots::Save(&modal, "PrintDialog");
    modal.close();
  });
  PrintText("Ann Lee");
  EXPECT_TRUE(asked);
}

TEST(SmallControlsLookTest, AGroupWithTheCommonLookAndItsControls) {
  QWidget dialog;
  dialog.setWindowTitle("Skill");
  auto* layout = new QVBoxLayout(&dialog);
  auto* group = new CXPGroupBox("Skill", &dialog);
  // The shared style is applied to a plain group, and the checks below pin the box style, the
  // colours and the bold caption it must leave.
  ApplyGroupBoxStyle(*group);
  EXPECT_EQ(group->BoxStyle(), 0);
  EXPECT_EQ(group->TitleBackColor(), QColor(41, 100, 190));
  EXPECT_EQ(group->ClientBackColor(), QColor(214, 223, 247));
  EXPECT_EQ(group->CaptionColor(), QColor(255, 255, 255));
  EXPECT_EQ(group->CaptionFont().weight(), QFont::Bold);
  auto* rows = new QFormLayout(group);
  // The controls made with new belong to their Qt parents and go with the dialog on the stack.
  // From here on nothing is compared; the controls are set up for the picture.
  auto* required = new CLabel("Skill *:", group);
  required->SetFontStyle(0x241);
  required->SetTextColor(QColor(41, 100, 190));
  auto* years = new CColorEdit(QColor(0, 0, 128), QColor(255, 255, 225), group);
  years->SetBkColor(QColor(255, 255, 225));
  years->setText("3.06");
  rows->addRow(required, new QLineEdit(group));
  rows->addRow(new CLabel("Years:", group), years);
  layout->addWidget(group);
  auto* link = new CLinkButton("www.example.com/hirobe", &dialog);
  link->Setup();
  layout->addWidget(link);
  auto* ok = new CTipButton("OK", &dialog);
  ok->SetTooltip("Store the skill");
  layout->addWidget(ok);
  dialog.resize(360, 200);
  dialog.show();
  WindowSnapshots::Save(&dialog, "SmallControls");
}
