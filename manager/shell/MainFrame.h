#pragma once
// The client's main window: menu bar, toolbars, status bar, caption bar,
// tasks pane and docking bars around the page shown (the view manager's).
// Every command is one action registered under its command id.

#include <QMainWindow>

class QAction;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window for the logged-on user (gc_user): commands barred for
  // the user's access level are left out of menus, toolbars and tasks pane.
  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // The action of a command id; null for an id the frame does not know.
  QAction* Command(int id) const;

  void SwitchPage(int page);
  // The views kept for the whole run, made before the start-up load.
  void CreateStartViews();
  // Fills the shared collections behind the splash, with the loading flag set.
  void RunStartupLoad();
  // While loading, every command is swallowed and closing is ignored.
  void SetLoading(bool loading);
  bool IsLoading() const;

  // Navigation, Standard, Planner toolbars, calendar bar, properties bar,
  // Repair toolbar, tasks pane.
  void ShowBars(bool navigation, bool standard, bool planner, bool calendar, bool properties, bool repair,
                bool tasksPane);
  void RefreshStatusLists();

 private:
  bool loading_ = false;
};
