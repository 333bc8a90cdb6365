#pragma once
// CServerCommands: one action per command of the server's windows, under its
// command id; the menus, the toolbar, the tray menu, the tasks pane and the
// activity pane's menu all show these actions. A triggered action reports
// its id through Invoked.

#include <QObject>
#include <map>

class QAction;
class QWidget;

class CServerCommands : public QObject {
  Q_OBJECT

 public:
  // The actions belong to `window`, so that their keys work anywhere in it.
  explicit CServerCommands(QWidget& window);

  // The action of an id; null for an id that is not a command.
  QAction* Action(int id) const;
  QAction& operator[](int id) const { return *Action(id); }

 signals:
  void Invoked(int id);

 private:
  std::map<int, QAction*> actions_;
};
