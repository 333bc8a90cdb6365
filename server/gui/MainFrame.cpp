/*
 * Builds the main window around one shared set of command actions, which the menus, the toolbar,
 * the tray menu and the tasks pane use, and carries the commands out in OnCommand. Ids without a
 * case there go on to the view, whose signals come back to update the progress panel, the tray
 * icon and the Start and Stop actions. Exit takes two passes: the command asks and is handed to
 * the engine, and once the engine reports its exit point, OnExitPoint closes the window.
 * closeEvent lets the window go only when exitConfirmed_ is set.
 */
#include "server/gui/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "server/gui/ActivityLogCtrl.h"
#include "server/gui/ApplicationLook.h"
#include "server/gui/EngineHost.h"
#include "server/gui/KVServerView.h"
#include "server/gui/ProgressPanel.h"
#include "server/gui/ServerAboutDlg.h"
#include "server/gui/ServerCommandIds.h"
#include "server/gui/ServerCommands.h"
#include "server/gui/ServerHelp.h"
#include "server/gui/ServerTasksPane.h"
#include "server/gui/TrayIcon.h"
#include "ui/PlainText.h"

using namespace server_command;

namespace kvserver {

// commands_ must be initialised before view_ and tasksPane_, which receive references to it or its
// actions. Those two start without a parent; the central layout and the dock area take them over
// in the body.
CMainFrame::CMainFrame(const std::string& programFolder, CLogFile* log, QWidget* parent)
    : QMainWindow(parent),
      commands_(new CServerCommands(*this)),
      view_(new CKVServerView(programFolder, log, *commands_)),
      tasksPane_(new CServerTasksPane(Commands()[kDbReparse], Commands()[kReceiveEmails], Commands()[kSetup],
                                      Commands()[kHelpTopics])),
      toolBar_(nullptr),
      captionBar_(nullptr),
      trayMenu_(new QMenu(this)),
      tray_(nullptr) {
  setObjectName("KVServerFrame");
  setWindowTitle(kTitle);
  setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));

  CreateMenus();
  CreateToolBar();
  statusBar()->showMessage("Ready");

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  captionBar_ = CreateCaptionBar();
  layout->addWidget(captionBar_);
  layout->addWidget(view_, 1);
  setCentralWidget(central);
  addDockWidget(Qt::LeftDockWidgetArea, tasksPane_);
  tasksPane_->setMinimumWidth(200);
  resizeDocks({tasksPane_}, {220}, Qt::Horizontal);

  trayMenu_->setObjectName("trayMenu");
  trayMenu_->addAction(&Commands()[kShowMainWindow]);
  trayMenu_->addSeparator();
  trayMenu_->addAction(&Commands()[kStartServer]);
  trayMenu_->addAction(&Commands()[kStopServer]);
  trayMenu_->addSeparator();
  // These tray entries have captions of their own, so they are separate actions that trigger the
  // shared ones and follow the same path from there.
  connect(trayMenu_->addAction("Program Settings"), &QAction::triggered, &Commands()[kSetup], &QAction::trigger);
  connect(trayMenu_->addAction("About Hirobe Qel"), &QAction::triggered, &Commands()[kAbout], &QAction::trigger);
  trayMenu_->addSeparator();
  connect(trayMenu_->addAction("Exit"), &QAction::triggered, &Commands()[kExit], &QAction::trigger);
  tray_ = new CTrayIcon(*trayMenu_, this);
  tray_->SetIcon(1, "Server");

  connect(commands_, &CServerCommands::Invoked, this, &CMainFrame::OnCommand);
  connect(view_, &CKVServerView::ProgressChanged, this,
          [this](const engine::Progress& progress) { tasksPane_->Progress().Show(progress); });
  connect(view_, &CKVServerView::StateChanged, this, &CMainFrame::UpdateTrayIcon);
  connect(view_, &CKVServerView::StateChanged, this, &CMainFrame::UpdateEngineCommands);
  connect(view_, &CKVServerView::ExitPointReached, this, &CMainFrame::OnExitPoint);
  // The engine's questions reach the user through Ask, which answers Yes by itself once
  // noQuestions_ is set.
  view_->Host().Signals().SetAsker([this](const QString& question) { return Ask(question); });
  // Has to follow the creation of the bars: ApplyLook styles captionBar_ and UpdateBarChecks reads
  // toolBar_, and both are null until then.
  ApplyLook(kLookWindowsXp);
  UpdateBarChecks();
  // No state signal has come yet, so the first state is given by hand: Start enabled, Stop
  // disabled.
  UpdateEngineCommands(engine::kStateStopped);
  resize(900, 600);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::Open() { view_->Open(); }

void CMainFrame::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction(&Commands()[kStartServer]);
  file->addAction(&Commands()[kStopServer]);
  file->addSeparator();
  file->addAction(&Commands()[kSetup]);
  file->addSeparator();
  file->addAction(&Commands()[kExit]);

  QMenu* view = menuBar()->addMenu("&View");
  QMenu* toolbars = view->addMenu("&Toolbars");
  for (int id : {kStandardToolbar, kTaskPane, kCaptionBar}) toolbars->addAction(&Commands()[id]);
  view->addAction(&Commands()[kStatusBar]);
  QMenu* looks = view->addMenu("&Application Look");
  for (const ApplicationLook& look : ApplicationLooks()) looks->addAction(&Commands()[look.commandId]);

  QMenu* help = menuBar()->addMenu("&Help");
  help->addAction(&Commands()[kHelpTopics]);
  help->addSeparator();
  help->addAction(&Commands()[kAbout]);
  // Toolbars and dock widgets can be hidden by other means than these commands, so the check marks
  // are read afresh whenever the menu opens.
  connect(view, &QMenu::aboutToShow, this, &CMainFrame::UpdateBarChecks);
}

void CMainFrame::CreateToolBar() {
  toolBar_ = addToolBar("Standard");
  toolBar_->setObjectName("standardToolbar");
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->addAction(&Commands()[kStartServer]);
  toolBar_->addAction(&Commands()[kStopServer]);
  toolBar_->addSeparator();
  toolBar_->addAction(&Commands()[kSetup]);
  toolBar_->addAction(&Commands()[kHelpTopics]);
  toolBar_->addAction(&Commands()[kAbout]);
  toolBar_->addSeparator();
  toolBar_->addAction(&Commands()[kExit]);
}

QWidget* CMainFrame::CreateCaptionBar() {
  auto* bar = new QWidget;
  bar->setObjectName("captionBar");
  bar->setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(8, 4, 8, 4);
  auto* picture = new QLabel;
  picture->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(24, 24));
  auto* text = new QLabel("Welcome to Hirobe Server");
  QFont font = text->font();
  font.setBold(true);
  // A 10 point font becomes 12 points.
  font.setPointSizeF(font.pointSizeF() * 1.2);
  text->setFont(font);
  layout->addWidget(picture);
  layout->addWidget(text, 1);
  return bar;
}

// Qt calls this for a right click on the toolbar or dock areas. The caller becomes the owner of
// the returned menu, so a new one is made each time.
QMenu* CMainFrame::createPopupMenu() {
  UpdateBarChecks();
  auto* menu = new QMenu(this);
  for (int id : {kStandardToolbar, kTaskPane, kCaptionBar}) menu->addAction(&Commands()[id]);
  return menu;
}

void CMainFrame::UpdateBarChecks() {
  // isHidden() reports the bar's own flag. isVisible() would be false for every bar while the
  // window itself is hidden in the tray, and the check marks would be lost.
  Commands()[kStandardToolbar].setChecked(!toolBar_->isHidden());
  Commands()[kTaskPane].setChecked(!tasksPane_->isHidden());
  Commands()[kCaptionBar].setChecked(!captionBar_->isHidden());
  Commands()[kStatusBar].setChecked(!statusBar()->isHidden());
  Commands()[kEnableAutoscroll].setChecked(view_->ActivityPane().AutoScrollMode());
}

void CMainFrame::OnCommand(int id) {
  // A command that does not apply now is refused as its greyed menu item would be.
  if (QAction* action = Commands().Action(id); action && !action->isEnabled()) return;
  switch (id) {
    case kShowMainWindow:
      ShowMainWindow();
      break;
    case kAbout: {
      CServerAboutDlg about(this);
      about.exec();
      break;
    }
    case kHelpTopics:
      OpenServerHelp(*this);
      break;
    case kStandardToolbar:
      toolBar_->setVisible(toolBar_->isHidden());
      break;
    case kTaskPane:
      tasksPane_->setVisible(tasksPane_->isHidden());
      break;
    case kCaptionBar:
      captionBar_->setVisible(captionBar_->isHidden());
      break;
    case kStatusBar:
      statusBar()->setVisible(statusBar()->isHidden());
      break;
    case kLookOffice2000:
    case kLookOfficeXp:
    case kLookOffice2003:
    case kLookWindowsXp:
    case kLookVisualStudio2005:
      ApplyLook(id);
      break;
    case kExit:
      // The stop may wait for a running job: the window shows its progress meanwhile.
      if (!isVisible() || isMinimized()) ShowMainWindow();
      // Asked before the engine stops, so that a No leaves the server running.
      exitAsked_ = false;
      if (!noQuestions_) {
        if (!AskExit()) break;
        // OnExitPoint reads this flag and then closes without asking a second time.
        exitAsked_ = true;
      }
      view_->OnCommand(id);
      break;
    default:
      // The result is not used: an id that the view does not know either has no effect.
      view_->OnCommand(id);
  }
  // A click flips a checkable action by itself, so the marks are set again from what is really
  // shown.
  UpdateBarChecks();
}

void CMainFrame::ApplyLook(int commandId) {
  const ApplicationLook& look = LookOf(commandId);
  QApplication::setStyle(look.style);
  // Starting from the new style's own palette keeps colours of the previous look from carrying
  // over.
  QPalette colours = QApplication::style()->standardPalette();
  colours.setColor(QPalette::Window, look.window);
  colours.setColor(QPalette::Button, look.window);
  QApplication::setPalette(colours);
  // The selector matches the object name given in CreateCaptionBar; the two must stay the same, or
  // the bar loses its colour.
  captionBar_->setStyleSheet(QString("#captionBar { background: %1; border-bottom: 1px solid %2; }")
                                 .arg(look.captionBar.name(), look.captionBar.darker(125).name()));
  // Taken from the look that was found, not from the argument, so the check mark fits what was
  // applied.
  look_ = look.commandId;
  Commands()[look_].setChecked(true);
}

bool CMainFrame::Ask(const QString& question) {
  if (noQuestions_) return true;
  return ShowPlainBox(this, QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void CMainFrame::UpdateTrayIcon(int state) {
  // A state other than started or stopped leaves the icon as it is.
  if (state == engine::kStateStarted) tray_->SetIcon(1, "Server started");
  if (state == engine::kStateStopped) tray_->SetIcon(0, "Server stopped");
}

void CMainFrame::UpdateEngineCommands(int state) {
  // OnCommand refuses disabled actions, so these two calls decide what is carried out as well as
  // what the menus offer.
  Commands()[kStartServer].setEnabled(state != engine::kStateStarted);
  Commands()[kStopServer].setEnabled(state == engine::kStateStarted);
}

void CMainFrame::OnExitPoint() {
  UpdateTrayIcon(engine::kStateStopped);
  // The Exit command asked already, or a stop question that named the exit
  // was answered Yes: that was the exit's confirmation.
  if (noQuestions_ || exitAsked_ || view_->Host().Signals().ExitConfirmed()) {
    // Must be set before close(), since closeEvent would otherwise ignore the event.
    exitConfirmed_ = true;
    close();
    return;
  }
  // Here the engine reached its exit point with no question answered yet; after a No the window
  // stays open.
  ConfirmExit();
}

bool CMainFrame::AskExit() {
  return QMessageBox::question(this, kTitle, "You really want to exit?", QMessageBox::Yes | QMessageBox::No) ==
         QMessageBox::Yes;
}

void CMainFrame::ConfirmExit() {
  if (!AskExit()) return;
  exitConfirmed_ = true;
  close();
}

void CMainFrame::ExitWithoutQuestions() {
  // Not reset anywhere, so the engine's own questions are answered Yes on the way out too. The
  // command goes straight to the view, past OnCommand, which would bring up a hidden window first.
  noQuestions_ = true;
  view_->OnCommand(kExit);
}

void CMainFrame::ShowMainWindow() {
  // show() alone would leave a minimised window minimised.
  if (isMinimized())
    showNormal();
  else
    show();
  raise();
  activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (exitConfirmed_) {
    event->accept();
    emit Closed();
    return;
  }
  // Ignored first, so the window survives on both paths below. Where Exit has to be run, a zero
  // timer starts it after this handler has returned, so its message box does not open inside the
  // close event.
  event->ignore();
  if (CTrayIcon::Available()) {
    hide();
    return;
  }
  // Without a notification area a hidden or minimised window may be out of
  // the user's reach (a desktop without a task bar): closing is the Exit
  // command, with its question.
  QTimer::singleShot(0, this, [this] { OnCommand(kExit); });
}

}  // namespace kvserver
