#pragma once
// CMainFrame: the server's main window: menu bar, toolbar, status bar,
// caption bar, the docked tasks pane with the progress panel, the activity
// view, and the tray icon. Closing the window hides it in the tray; the
// program ends only through Exit: the engine stops (a running job first
// reaches its safe point, its progress shown meanwhile) and "You really want
// to exit?" is answered Yes.

#include <QMainWindow>
#include <memory>
#include <string>

class CKVServerView;
class CLogFile;
class CServerCommands;
class CServerTasksPane;
class CTrayIcon;
class QLabel;
class QMenu;
class QToolBar;

namespace kvserver {

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kTitle = "Hirobe Qel 3.2";

  CMainFrame(const std::string& programFolder, CLogFile* log, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Opens the view: the engine starts.
  void Open();
  // "You really want to exit?": Yes closes the frame for good.
  void ConfirmExit();
  // Shows the frame (also from the tray) and brings it forward.
  void ShowMainWindow();
  // Exit without any question (a stop signal of the system): the engine
  // stops after its running job and the program ends.
  void ExitWithoutQuestions();
  bool ExitConfirmed() const { return exitConfirmed_; }

  void OnCommand(int id);
  CServerCommands& Commands() { return *commands_; }
  CKVServerView& View() { return *view_; }
  CServerTasksPane& TasksPane() { return *tasksPane_; }
  CTrayIcon& Tray() { return *tray_; }
  QWidget& CaptionBar() { return *captionBar_; }
  int Look() const { return look_; }

 signals:
  // The frame closed for good: the program ends.
  void Closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  QMenu* createPopupMenu() override;

 private:
  void CreateMenus();
  void CreateToolBar();
  QWidget* CreateCaptionBar();
  // The look of a command (32833 to 32837) for the whole application.
  void ApplyLook(int commandId);
  void UpdateTrayIcon(int state);
  // Start Server is offered while the engine is not started, Stop Server while it is.
  void UpdateEngineCommands(int state);
  void UpdateBarChecks();
  bool Ask(const QString& question);
  // "You really want to exit?": true for Yes.
  bool AskExit();
  void OnExitPoint();

  CServerCommands* commands_;
  CKVServerView* view_;
  CServerTasksPane* tasksPane_;
  QToolBar* toolBar_;
  QWidget* captionBar_;
  QMenu* trayMenu_;
  CTrayIcon* tray_;
  int look_ = 0;
  bool exitConfirmed_ = false;
  // The last Exit command asked its question (and was answered Yes).
  bool exitAsked_ = false;
  bool noQuestions_ = false;
};

}  // namespace kvserver
