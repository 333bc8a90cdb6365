#pragma once
// One action per command of the main window, registered under its command id
// with its text, key and icon. The actions belong to the window, so that
// their keys work whether or not a menu or toolbar shows them; a triggered
// action reports its id through Invoked.

#include <QList>
#include <QObject>
#include <map>

class QAction;
class QWidget;

class CCommandRegistry : public QObject {
  Q_OBJECT

 public:
  explicit CCommandRegistry(QWidget& window);

  // The action of an id; null for an id the registry does not hold.
  QAction* Action(int id) const;
  QList<int> Ids() const;

 signals:
  void Invoked(int id);

 private:
  std::map<int, QAction*> actions_;
};
