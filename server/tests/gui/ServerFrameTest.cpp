// KVServer's frame with its engine, against the real POP3 server and the test
// database: a session as the pane and the progress panel show it, the stop,
// the exit while a session runs, a fatal report during a session, and the
// second copy that brings the hidden window back.

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>
#include <QToolBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "ServerWorld.h"
#include "flow/testing/CandidateStoreHold.h"
#include "server/InstanceLock.h"
#include "server/gui/ActivityLogCtrl.h"
#include "server/gui/EngineHost.h"
#include "server/gui/InstanceChannel.h"
#include "server/gui/KVServerView.h"
#include "server/gui/MainFrame.h"
#include "server/gui/ProgressPanel.h"
#include "server/gui/ServerCommandIds.h"
#include "server/gui/ServerCommands.h"
#include "server/gui/ServerHelp.h"
#include "server/gui/ServerTasksPane.h"
#include "server/gui/TrayIcon.h"
#include "sharedgui/HelpWindow.h"
#include "testing/DesktopOpenerStandIn.h"
#include "testing/gui/MarkupAudit.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

using kvserver::CMainFrame;
using namespace server_command;

constexpr const char* kStopSessionAndExit = "Hirobe Qel 3.2: Do you really want to stop active email session and exit?";
constexpr const char* kStopSession = "Hirobe Qel 3.2: Do you really want to stop active email session?";
constexpr const char* kReallyExit = "Hirobe Qel 3.2: You really want to exit?";

class ServerFrameTest : public ServerWorld {
 protected:
  // A frame whose engine starts at once; only the first session runs by itself.
  std::unique_ptr<CMainFrame> OpenFrame() {
    auto frame = std::make_unique<CMainFrame>(programFolder_, nullptr);
    frame->View().Host().Engine().SetPeriods(std::chrono::hours(1), std::chrono::hours(1));
    frame->show();
    frame->Open();
    return frame;
  }

  // True when the help window shows the server's page over `owner`.
  static bool HelpShownOver(QWidget& owner) {
    const CHelpWindow* help = CHelpWindow::Current();
    return help && help->isVisible() && help->parentWidget() == &owner &&
           help->Page() == QFileInfo(QString::fromStdString(ServerHelpPath())).absoluteFilePath();
  }

  static QString PaneText(CMainFrame& frame) { return frame.View().ActivityPane().toPlainText(); }
  static bool WaitForPane(CMainFrame& frame, const QString& text, int count = 1) {
    return WaitUntil([&] { return PaneText(frame).count(text) >= count; }, 120000);
  }
  // True once `sessions` sessions have ended and the mail bar is idle.
  static bool SessionsEnded(CMainFrame& frame, int sessions = 1) {
    return frame.TasksPane().Progress().MailLabel().text() == "E-mail session: not active" &&
           PaneText(frame).count("E-mail connector > Disconnecting...") >= sessions;
  }
  // The colour of the pane's line that holds `text`: invalid for the default colour.
  static QColor LineColour(CMainFrame& frame, const QString& text) {
    for (QTextBlock block = frame.View().ActivityPane().document()->begin(); block.isValid(); block = block.next())
      if (block.text().contains(text)) {
        QTextCharFormat format = block.begin().fragment().charFormat();
        return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
      }
    ADD_FAILURE() << "no line " << text.toStdString();
    return QColor(1, 2, 3);
  }
  // Exit with nothing running: "You really want to exit?" is answered by the script.
  static bool ExitAndWaitForTheClose(CMainFrame& frame) {
    bool closed = false;
    QObject::connect(&frame, &CMainFrame::Closed, [&closed] { closed = true; });
    frame.OnCommand(kExit);
    return WaitUntil([&] { return closed; }, 120000);
  }
  static void Answer(QWidget& modal, QMessageBox::StandardButton button) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (box && box->button(button)) {
      box->button(button)->click();
      return;
    }
    if (box) ADD_FAILURE() << "no such button in " << box->text().toStdString();
    modal.close();
  }
};

TEST_F(ServerFrameTest, StartShowsTheSessionInThePaneInItsColoursAndStops) {
  const std::string user = User();
  AddProject("Framed", "jobs@agency.example", user);
  Deliver(user, ApplicantResumes(3));
  ModalScript script([](QWidget& modal) { Answer(modal, QMessageBox::Yes); });
  auto frame = OpenFrame();
  bool saved = false;
  QObject::connect(&frame->View(), &CKVServerView::ProgressChanged, [&](const engine::Progress& progress) {
    if (progress.step != engine::BarStep::kStep || saved) return;
    saved = true;
    // While the mail bar runs: the frame during the session.
    WindowSnapshots::Save(frame.get(), "duringSession");
    EXPECT_TRUE(frame->TasksPane().Progress().MailBar().isVisible());
    EXPECT_TRUE(frame->TasksPane().Progress().MailLabel().text().startsWith("Receiving e-mails..."));
  });
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(*frame); }, 120000)) << PaneText(*frame).toStdString();
  EXPECT_TRUE(saved);
  EXPECT_FALSE(frame->TasksPane().Progress().MailBar().isVisible());

  const QString text = PaneText(*frame);
  for (const char* line : {"Hirobe Qel Server v.3.2. Build 1248.", "Engine loader > Server has been started",
                           "Total received: 3.", "Resume (added: 3, updated: 0)"})
    EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
  // Every line begins with its time stamp.
  const QRegularExpression stamped(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d \S)");
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
  EXPECT_EQ(LineColour(*frame, "Resume (added: 3, updated: 0)"), QColor());
  EXPECT_EQ(frame->Tray().Tip(), "Server started");
  EXPECT_EQ(frame->Tray().Image(), 1);

  // Start is not offered while the engine runs; one that arrives anyway is answered in the log.
  EXPECT_FALSE(frame->Commands()[kStartServer].isEnabled());
  frame->View().OnCommand(kStartServer);
  ASSERT_TRUE(WaitForPane(*frame, "The server engine has already been started"));
  EXPECT_EQ(LineColour(*frame, "The server engine has already been started"), QColor(0, 0, 255));

  frame->OnCommand(kStopServer);
  ASSERT_TRUE(WaitForPane(*frame, "Engine > Server engine is stopped"));
  EXPECT_EQ(LineColour(*frame, "Engine > Server engine is stopped"), QColor(255, 0, 0));
  EXPECT_EQ(frame->Tray().Tip(), "Server stopped");
  EXPECT_EQ(frame->Tray().Image(), 0);
  WindowSnapshots::Save(frame.get(), "stopped");

  ASSERT_TRUE(ExitAndWaitForTheClose(*frame));
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{kReallyExit});
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 3);
}

// A session over a project named, and mail sent and entitled, with text that
// looks like HTML: the pane tells of the project as its name is written, and
// no label or tooltip of the window reads the data as markup.
TEST_F(ServerFrameTest, DataThatLooksLikeHtmlIsShownAsWritten) {
  const QStringList markup = {"<b>bold</b>", "<a href=\"x\">link</a>", "5 &lt; 6"};
  const std::string marked = markup.join(' ').toStdString();
  const std::string user = User();
  AddProject("Jobs " + marked, "jobs@agency.example", user);
  std::vector<TestMessage> messages = ApplicantResumes(2);
  messages[0].subject = marked;
  messages[1].from = "\"" + marked + "\" <" + messages[1].from + ">";
  Deliver(user, messages);
  ModalScript script([](QWidget& modal) { Answer(modal, QMessageBox::Yes); });
  auto frame = OpenFrame();
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(*frame); }, 120000)) << PaneText(*frame).toStdString();
  const QString started = QString::fromStdString("Session for the project: 'Jobs " + marked + "' has been started");
  EXPECT_TRUE(PaneText(*frame).contains(started)) << PaneText(*frame).toStdString();
  EXPECT_EQ(FindMarkupReadAsRichText(markup), std::vector<std::string>{});
  ASSERT_TRUE(ExitAndWaitForTheClose(*frame));
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 2);
}

TEST_F(ServerFrameTest, ExitDuringASessionWaitsForTheMessageInHandWithTheProgressShown) {
  const std::string user = User();
  AddProject("Exited", "jobs@agency.example", user);
  const int total = 20;
  Deliver(user, ApplicantResumes(total));
  // The session waits at the fourth applicant's store until the exit is under way.
  CandidateStoreHold hold(world_, ApplicantAddress(3));
  bool progressShownAtTheQuestion = false;
  ModalScript script([&](QWidget& modal) { Answer(modal, QMessageBox::Yes); });
  auto frame = OpenFrame();
  bool closed = false;
  QObject::connect(frame.get(), &CMainFrame::Closed, [&closed] { closed = true; });
  int steps = 0;
  QObject::connect(&frame->View(), &CKVServerView::ProgressChanged, [&](const engine::Progress& progress) {
    if (progress.step != engine::BarStep::kStep || ++steps != 3) return;
    frame->hide();
    frame->OnCommand(kExit);
    // The window comes back to show the wait.
    progressShownAtTheQuestion = frame->isVisible() && frame->TasksPane().Progress().MailBar().isVisible();
  });
  ASSERT_TRUE(WaitForPane(*frame, "Engine > Please wait while active connection is closing"))
      << PaneText(*frame).toStdString();
  hold.Release();
  ASSERT_TRUE(WaitUntil([&] { return closed; }, 120000)) << PaneText(*frame).toStdString();
  EXPECT_TRUE(progressShownAtTheQuestion);
  EXPECT_EQ(script.Boxes(), (std::vector<std::string>{kReallyExit, kStopSession}));
  const QString text = PaneText(*frame);
  EXPECT_TRUE(text.contains("Engine > Please wait while active connection is closing")) << text.toStdString();
  EXPECT_TRUE(text.contains("Engine > Server engine is stopped") || frame->View().Host().State() == 1);

  // Left at a safe point: every message is either stored and deleted or still in the mailbox.
  const int left = static_cast<int>(SubjectsLeft(user).size());
  EXPECT_GT(left, 0);
  EXPECT_LT(left, total - 2);
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), total - left);
  EXPECT_TRUE(text.contains(QString("Total received: %1.").arg(total - left))) << text.toStdString();
}

// The exit is asked for before anything stops: No leaves the started server
// running, Yes stops it and ends the program without a second question.
TEST_F(ServerFrameTest, NoToTheExitQuestionLeavesTheServerRunning) {
  AddProject("Kept", "jobs@agency.example", User());
  QMessageBox::StandardButton answer = QMessageBox::No;
  ModalScript script([&answer](QWidget& modal) { Answer(modal, answer); });
  auto frame = OpenFrame();
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(*frame); }, 120000)) << PaneText(*frame).toStdString();
  bool closed = false;
  QObject::connect(frame.get(), &CMainFrame::Closed, [&closed] { closed = true; });

  frame->OnCommand(kExit);
  ASSERT_EQ(script.Boxes(), std::vector<std::string>{kReallyExit});
  QTest::qWait(500);
  EXPECT_FALSE(closed);
  EXPECT_EQ(frame->View().Host().State(), engine::kStateStarted);
  EXPECT_FALSE(PaneText(*frame).contains("Server engine is stopped")) << PaneText(*frame).toStdString();
  EXPECT_TRUE(frame->Commands()[kStopServer].isEnabled());

  answer = QMessageBox::Yes;
  ASSERT_TRUE(ExitAndWaitForTheClose(*frame));
  EXPECT_EQ(script.Boxes(), (std::vector<std::string>{kReallyExit, kReallyExit}));
}

// The View menu's looks are radio items for the whole application; a new
// frame, as at each start, begins with the Windows XP look.
TEST_F(ServerFrameTest, ApplicationLooksAreRadioItemsAndEachStartBeginsWithWindowsXp) {
  const int looks[] = {kLookOffice2000, kLookOfficeXp, kLookOffice2003, kLookWindowsXp, kLookVisualStudio2005};
  std::set<QRgb> windowColours;
  {
    CMainFrame frame(programFolder_, nullptr);
    frame.show();
    EXPECT_EQ(frame.Look(), kLookWindowsXp);
    for (int chosen : looks) {
      frame.Commands()[chosen].trigger();
      EXPECT_EQ(frame.Look(), chosen);
      for (int look : looks) EXPECT_EQ(frame.Commands()[look].isChecked(), look == chosen) << chosen << " " << look;
      windowColours.insert(QApplication::palette().color(QPalette::Window).rgb());
      WindowSnapshots::Save(&frame, QString("look%1").arg(chosen));
    }
    frame.Commands()[kLookOffice2000].trigger();
    EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
  }
  EXPECT_EQ(windowColours.size(), std::size(looks));
  CMainFrame again(programFolder_, nullptr);
  EXPECT_EQ(again.Look(), kLookWindowsXp);
  EXPECT_TRUE(again.Commands()[kLookWindowsXp].isChecked());
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
}

// Setup opens the settings sheet over the running engine's settings.
TEST_F(ServerFrameTest, SetupOpensTheSettingsSheet) {
  CMainFrame frame(programFolder_, nullptr);
  frame.show();
  QString opened;
  ModalScript script([&opened](QWidget& modal) {
    opened = modal.windowTitle();
    modal.close();
  });
  frame.Commands()[kSetup].trigger();
  EXPECT_EQ(opened, "Setup");
}

// Every command of the frame, from its menus, toolbar, tray menu, tasks pane
// and keys, is offered exactly when it does its job, and each one offered
// does it; one that is not offered refuses silently.
TEST_F(ServerFrameTest, EveryCommandIsOfferedExactlyWhenItDoesItsJob) {
  DesktopOpenerStandIn opener;
  AddProject("Commanded", "jobs@agency.example", User());
  std::vector<QString> windows;
  bool sheetHelpShown = false;
  ModalScript script([&](QWidget& modal) {
    windows.push_back(modal.windowTitle());
    // The settings sheet's help button shows the help pages too, over the sheet.
    if (auto* help = modal.findChild<QPushButton*>("help")) {
      help->click();
      sheetHelpShown = HelpShownOver(modal);
    }
    if (qobject_cast<QMessageBox*>(&modal))
      Answer(modal, QMessageBox::Yes);
    else
      modal.close();
  });
  auto frame = OpenFrame();
  CMainFrame& window = *frame;
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(window) && !window.Commands()[kStartServer].isEnabled(); }, 120000))
      << PaneText(window).toStdString();
  auto lines = [&](const char* text) { return PaneText(window).count(text); };

  struct Case {
    int id;
    std::function<bool()> done;  // what the command's job leaves behind
  };
  const bool autoscroll = window.Commands()[kEnableAutoscroll].isChecked();
  const std::vector<Case> cases = {
      {kHelpTopics, [&] { return HelpShownOver(window); }},
      {kSetup, [&] { return windows == std::vector<QString>{"Setup"} && sheetHelpShown; }},
      {kAbout, [&] { return windows.back() == "About Hirobe"; }},
      {kStandardToolbar, [&] { return window.findChild<QToolBar*>("standardToolbar")->isHidden(); }},
      {kTaskPane, [&] { return window.TasksPane().isHidden(); }},
      {kCaptionBar, [&] { return window.CaptionBar().isHidden(); }},
      {kStatusBar, [&] { return window.statusBar()->isHidden(); }},
      {kEnableAutoscroll, [&] { return window.View().ActivityPane().AutoScrollMode() != autoscroll; }},
      {kLookOffice2003, [&] { return window.Look() == kLookOffice2003; }},
      {kReceiveEmails, [&] { return SessionsEnded(window, 2); }},
      {kDbReparse, [&] { return lines("Checking for database changes...") >= 1; }},
      {kClear, [&] { return PaneText(window).isEmpty(); }},
      {kShowMainWindow, [&] { return window.isVisible(); }},
      {kStopServer, [&] { return window.Commands()[kStartServer].isEnabled(); }},
      {kStartServer, [&] { return window.Commands()[kStopServer].isEnabled(); }},
  };
  for (const Case& command : cases) {
    SCOPED_TRACE(command.id);
    if (command.id == kShowMainWindow) window.hide();
    if (command.id == kClear) {
      ASSERT_TRUE(WaitUntil([&] { return lines("Nothing to reparse") >= 1; }, 60000));
    }
    QAction& action = window.Commands()[command.id];
    EXPECT_TRUE(action.isEnabled());
    action.trigger();
    EXPECT_TRUE(WaitUntil(command.done, 120000)) << PaneText(window).toStdString();
    // Where the engine's state changed, the command that would change it back is the one offered.
    if (command.id == kStopServer) {
      EXPECT_FALSE(window.Commands()[kStopServer].isEnabled());
      window.OnCommand(kStopServer);
      QApplication::processEvents();
      EXPECT_EQ(lines("Engine > Server engine is stopped"), 1);
    }
  }
  EXPECT_FALSE(window.Commands()[kStartServer].isEnabled());

  // F1 anywhere in the window shows the same pages, at once: the help
  // window is there when the key has been handled, and the desktop was not
  // asked for a browser.
  if (CHelpWindow* shown = CHelpWindow::Current()) shown->close();
  ASSERT_FALSE(HelpShownOver(window));
  window.activateWindow();
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_TRUE(HelpShownOver(window));
  EXPECT_EQ(opener.Calls(), "");
  // The start ran its first session (the only one the cleared pane shows): the exit waits for it.
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(window, 1); }, 120000)) << PaneText(window).toStdString();
  ASSERT_TRUE(ExitAndWaitForTheClose(window));
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{kReallyExit});
}

// The help tells what DB Reparse does, as the log shows it: with no reference
// table changed there is nothing to parse again.
TEST_F(ServerFrameTest, HelpSaysWhatDbReparseDoes) {
  DesktopOpenerStandIn opener;
  AddProject("Reparsed", "jobs@agency.example", User());
  ModalScript script([](QWidget& modal) { Answer(modal, QMessageBox::Yes); });
  auto frame = OpenFrame();
  CMainFrame& window = *frame;
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(window); }, 120000)) << PaneText(window).toStdString();
  window.Commands()[kDbReparse].trigger();
  ASSERT_TRUE(WaitUntil([&] { return PaneText(window).contains("Reparsing engine > Nothing to reparse"); }, 60000))
      << PaneText(window).toStdString();

  window.Commands()[kHelpTopics].trigger();
  ASSERT_TRUE(HelpShownOver(window));
  const QStringList blocks = CHelpWindow::Current()->Browser().toPlainText().split('\n');
  const qsizetype task = blocks.indexOf("DB Reparse");
  ASSERT_GE(task, 0);
  ASSERT_LT(task + 1, blocks.size());
  const QString entry = blocks.at(task + 1);
  for (const char* said : {"changed", "skills", "first names", "by hand", "\"Nothing to reparse\""})
    EXPECT_TRUE(entry.contains(said)) << said << " not in: " << entry.toStdString();
  ASSERT_TRUE(ExitAndWaitForTheClose(window));
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{kReallyExit});
}

// A stop signal of the system (what run.sh sends) ends the program as Exit
// does, at the session's safe point, but without a question.
TEST_F(ServerFrameTest, StopSignalExitsAtTheSafePointWithoutQuestions) {
  const std::string user = User();
  AddProject("Signalled", "jobs@agency.example", user);
  const int total = 20;
  Deliver(user, ApplicantResumes(total));
  // The session waits at the third applicant's store until the exit is under way.
  CandidateStoreHold hold(world_, ApplicantAddress(2));
  ModalScript script([](QWidget& modal) { Answer(modal, QMessageBox::No); });
  auto frame = OpenFrame();
  bool closed = false;
  QObject::connect(frame.get(), &CMainFrame::Closed, [&closed] { closed = true; });
  int steps = 0;
  QObject::connect(&frame->View(), &CKVServerView::ProgressChanged, [&](const engine::Progress& progress) {
    if (progress.step == engine::BarStep::kStep && ++steps == 2) frame->ExitWithoutQuestions();
  });
  ASSERT_TRUE(WaitForPane(*frame, "Engine > Please wait while active connection is closing"))
      << PaneText(*frame).toStdString();
  hold.Release();
  ASSERT_TRUE(WaitUntil([&] { return closed; }, 120000)) << PaneText(*frame).toStdString();
  EXPECT_TRUE(script.Boxes().empty());
  const int left = static_cast<int>(SubjectsLeft(user).size());
  EXPECT_GT(left, 0);
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), total - left);
}

// A fatal report while a session runs asks whether to stop and exit.
class FatalReportTest : public ServerFrameTest {
 protected:
  // Runs a session of `total` messages with a fatal report at its second step,
  // answering the question with `answer`; returns the frame.
  std::unique_ptr<CMainFrame> FatalDuringSession(int total, QMessageBox::StandardButton answer,
                                                 std::unique_ptr<ModalScript>& script, bool& closed) {
    const std::string user = User();
    AddProject("Fatal", "jobs@agency.example", user);
    Deliver(user, ApplicantResumes(total));
    // The session waits at the third applicant's store until the question is answered.
    hold_.emplace(world_, ApplicantAddress(2));
    script = std::make_unique<ModalScript>([this, answer](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      Answer(modal, box && box->text().endsWith("and exit?") ? answer : QMessageBox::Yes);
      hold_->Release();
    });
    auto frame = OpenFrame();
    QObject::connect(frame.get(), &CMainFrame::Closed, [&closed] { closed = true; });
    int steps = 0;
    QObject::connect(&frame->View(), &CKVServerView::ProgressChanged,
                     [&frame, steps](const engine::Progress& progress) mutable {
                       if (progress.step != engine::BarStep::kStep || ++steps != 2) return;
                       frame->View().Host().Post([](CServerEngine& engine) {
                         engine.OnWorkerReport(engine::Fatal{"Engine > A failure that stops the engine"});
                       });
                     });
    return frame;
  }

  std::optional<CandidateStoreHold> hold_;
};

TEST_F(FatalReportTest, YesStopsTheEngineAfterTheSessionAndExits) {
  std::unique_ptr<ModalScript> script;
  bool closed = false;
  auto frame = FatalDuringSession(20, QMessageBox::Yes, script, closed);
  ASSERT_TRUE(WaitUntil([&] { return closed; }, 120000)) << PaneText(*frame).toStdString();
  // The question was the exit's confirmation: no second one.
  EXPECT_EQ(script->Boxes(), std::vector<std::string>{kStopSessionAndExit});
  EXPECT_EQ(LineColour(*frame, "Engine > A failure that stops the engine"), QColor(255, 0, 0));
  EXPECT_EQ(frame->View().Host().State(), engine::kStateStopped);
  // The session was not cut short: it read every message.
  EXPECT_TRUE(PaneText(*frame).contains("Total received: 20.")) << PaneText(*frame).toStdString();
  EXPECT_EQ(Count("SELECT count(*) FROM candidate"), 20);
}

TEST_F(FatalReportTest, NoKeepsTheEngineStarted) {
  std::unique_ptr<ModalScript> script;
  bool closed = false;
  auto frame = FatalDuringSession(20, QMessageBox::No, script, closed);
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(*frame); }, 120000)) << PaneText(*frame).toStdString();
  // The engine stays started: a new session can be asked for.
  EXPECT_EQ(frame->View().Host().State(), engine::kStateStarted);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(frame->isVisible());
  frame->OnCommand(kReceiveEmails);
  ASSERT_TRUE(WaitUntil([&] { return SessionsEnded(*frame, 2); }, 120000)) << PaneText(*frame).toStdString();

  ASSERT_TRUE(ExitAndWaitForTheClose(*frame));
  EXPECT_EQ(script->Boxes(), (std::vector<std::string>{kStopSessionAndExit, kReallyExit}));
}

// Of the tray icon's activations, only the double click does something: it
// runs the tray menu's first item, "Show Main Window", which shows the
// window hidden in the tray.
TEST_F(ServerFrameTest, OnlyADoubleClickOnTheTrayIconShowsTheHiddenWindow) {
  CMainFrame frame(programFolder_, nullptr);
  frame.show();
  auto* icon = frame.findChild<QSystemTrayIcon*>();
  ASSERT_NE(icon, nullptr);
  struct Case {
    QSystemTrayIcon::ActivationReason reason;
    bool shown;
  };
  for (const Case& c : {Case{QSystemTrayIcon::Trigger, false}, Case{QSystemTrayIcon::Context, false},
                        Case{QSystemTrayIcon::MiddleClick, false}, Case{QSystemTrayIcon::Unknown, false},
                        Case{QSystemTrayIcon::DoubleClick, true}}) {
    frame.hide();  // as closing does where the desktop has a tray
    emit icon->activated(c.reason);
    QCoreApplication::processEvents();
    if (c.shown)
      EXPECT_TRUE(WaitUntil([&] { return frame.isVisible() && !frame.isMinimized(); }, 5000)) << c.reason;
    else
      EXPECT_FALSE(frame.isVisible()) << c.reason;
  }
}

// The tray menu holds the frame's commands in its order, and each item does
// the command's job: the hidden window back, the settings, the About box, and
// the exit's question (No keeps the server running).
TEST_F(ServerFrameTest, TheTrayMenuReachesTheFramesCommands) {
  std::vector<QString> windows;
  ModalScript script([&windows](QWidget& modal) {
    windows.push_back(modal.windowTitle());
    if (qobject_cast<QMessageBox*>(&modal))
      Answer(modal, QMessageBox::No);
    else
      modal.close();
  });
  CMainFrame frame(programFolder_, nullptr);
  frame.show();
  auto* menu = frame.findChild<QMenu*>("trayMenu");
  ASSERT_NE(menu, nullptr);
  QStringList items;
  for (QAction* action : menu->actions()) items << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(items, QStringList({"Show Main Window", "-", "Start Server", "Stop Server", "-", "Program Settings",
                                "About Hirobe Qel", "-", "Exit"}));
  const auto item = [menu](const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    return static_cast<QAction*>(nullptr);
  };
  EXPECT_TRUE(item("Start Server")->isEnabled()) << "the engine never started here";
  EXPECT_FALSE(item("Stop Server")->isEnabled());

  frame.hide();  // as closing does where the desktop has a tray
  item("Show Main Window")->trigger();
  EXPECT_TRUE(WaitUntil([&] { return frame.isVisible() && !frame.isMinimized(); }, 5000));
  item("Program Settings")->trigger();
  item("About Hirobe Qel")->trigger();
  EXPECT_EQ(windows, (std::vector<QString>{"Setup", "About Hirobe"}));

  bool closed = false;
  QObject::connect(&frame, &CMainFrame::Closed, [&closed] { closed = true; });
  item("Exit")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return script.Boxes().size() == 1; }, 30000));
  QApplication::processEvents();
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{kReallyExit});
  EXPECT_FALSE(closed);
  EXPECT_TRUE(frame.isVisible());
}

// Each job of the progress panel ends with its own text and its bar hidden;
// the e-mail session then goes back to idle, as the engine's events say.
TEST(ProgressPanelTest, EachJobEndsWithItsEndTextAndItsBarHidden) {
  CProgressPanel panel;
  panel.show();
  EXPECT_EQ(panel.MailLabel().text(), "E-mail session: not active");
  EXPECT_EQ(panel.ReparseLabel().text(), "DB reparsing: not active");
  EXPECT_FALSE(panel.MailBar().isVisible());
  EXPECT_FALSE(panel.ReparseBar().isVisible());

  using engine::Bar;
  using engine::BarStep;
  panel.Show({Bar::kMail, BarStep::kStart, 2});
  EXPECT_TRUE(panel.MailBar().isVisible());
  EXPECT_EQ(panel.MailLabel().text(), "Receiving e-mails...");
  panel.Show({Bar::kReparse, BarStep::kStart, 3});
  EXPECT_TRUE(panel.ReparseBar().isVisible());
  EXPECT_EQ(panel.ReparseLabel().text(), "Reparsing database...");
  panel.Show({Bar::kMail, BarStep::kStep});
  panel.Show({Bar::kMail, BarStep::kStep});
  EXPECT_EQ(panel.MailBar().value(), 2);
  WindowSnapshots::Save(&panel, "ProgressPanelRunning");

  panel.Show({Bar::kMail, BarStep::kEnd});
  EXPECT_FALSE(panel.MailBar().isVisible());
  EXPECT_EQ(panel.MailLabel().text(), "E-mail session: Disconnecting...");
  EXPECT_TRUE(panel.ReparseBar().isVisible()) << "the other job goes on";
  panel.Show({Bar::kReparse, BarStep::kEnd});
  EXPECT_FALSE(panel.ReparseBar().isVisible());
  EXPECT_EQ(panel.ReparseLabel().text(), "DB reparsing: not active");
  panel.Show({Bar::kMail, BarStep::kIdle});
  EXPECT_EQ(panel.MailLabel().text(), "E-mail session: not active");
  WindowSnapshots::Save(&panel, "ProgressPanelEnded");
}

TEST_F(ServerFrameTest, ClosingWithoutATrayAsksToExitAndASecondCopyBringsTheWindowBack) {
  EnvironmentScope kvHome("KV_HOME", home_.path());
  std::optional<CInstanceLock> lock = CInstanceLock::Take(programFolder_);
  ASSERT_TRUE(lock);
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  ModalScript script([&answer](QWidget& modal) { Answer(modal, answer); });
  CMainFrame frame(programFolder_, nullptr);
  CInstanceChannel channel(programFolder_, [&frame] { frame.ShowMainWindow(); });
  ASSERT_TRUE(channel.Listening());
  frame.show();
  frame.OnCommand(kAbout);

  // Without a notification area closing asks to exit: No keeps the window
  // where the user sees it.
  ASSERT_FALSE(CTrayIcon::Available());
  frame.OnCommand(kTaskPane);
  EXPECT_TRUE(frame.TasksPane().isHidden());
  answer = QMessageBox::No;
  frame.close();
  ASSERT_TRUE(WaitUntil([&] { return script.Boxes().size() == 1; }, 30000));
  QApplication::processEvents();
  EXPECT_FALSE(frame.ExitConfirmed());
  EXPECT_TRUE(frame.isVisible() && !frame.isMinimized());

  // A window the user minimised is brought back by a second copy.
  frame.showMinimized();

  QProcess second;
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(KVSERVER_PATH, {});
  ASSERT_TRUE(WaitUntil([&] { return second.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(second.readAll().toStdString(), "");
  ASSERT_TRUE(WaitUntil([&] { return frame.isVisible() && !frame.isMinimized(); }, 5000));
  EXPECT_TRUE(frame.TasksPane().isHidden());

  // The engine never started here: the exit asks only its own question. A No
  // leaves the window as it was.
  bool closed = false;
  QObject::connect(&frame, &CMainFrame::Closed, [&closed] { closed = true; });
  answer = QMessageBox::No;
  frame.OnCommand(kExit);
  ASSERT_TRUE(WaitUntil([&] { return script.Boxes().size() == 2; }, 30000));
  QApplication::processEvents();
  EXPECT_FALSE(closed);
  EXPECT_TRUE(frame.isVisible());
  answer = QMessageBox::Yes;
  frame.OnCommand(kExit);
  ASSERT_TRUE(WaitUntil([&] { return closed; }, 30000));
  EXPECT_EQ(script.Boxes(), (std::vector<std::string>{kReallyExit, kReallyExit, kReallyExit}));
}

}  // namespace
