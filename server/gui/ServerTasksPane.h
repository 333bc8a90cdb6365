#pragma once
// CServerTasksPane: the docked "Tasks Pane": the group "Actions" with the
// tasks DB Reparse, Receive e-mails, Settings and Help, and the group
// "Server Activity" that holds the progress panel.

#include <QDockWidget>

class QAction;
class CProgressPanel;

class CServerTasksPane : public QDockWidget {
  Q_OBJECT

 public:
  // The four actions of the "Actions" group, in their order.
  CServerTasksPane(QAction& reparse, QAction& receive, QAction& settings, QAction& help, QWidget* parent = nullptr);

  CProgressPanel& Progress() { return *progress_; }

 private:
  CProgressPanel* progress_;
};
