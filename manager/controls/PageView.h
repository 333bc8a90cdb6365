#pragma once
// The base of every page the main window shows: the view manager tells a page
// to reload its data, and the main window asks the shown page what it makes
// of the commands the window does not handle itself, and hands them to it.

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemView;

// What a page makes of a command of the main window: whether it is one of
// the page's commands, whether it can run now, and whether it shows checked.
struct CommandState {
  bool handled = false;
  bool enabled = false;
  bool checked = false;

  static CommandState Runs(bool enabled, bool checked = false) { return {true, enabled, checked}; }
};

class CPageView : public QWidget {
  Q_OBJECT

 public:
  explicit CPageView(QWidget* parent = nullptr);
  // The watched lists go with the page's children, after the page itself:
  // they tell it nothing any more.
  ~CPageView() override;

  // Reloads the page's data; called each time a page of the page table with
  // "refresh" is shown.
  virtual void OnRefresh();
  // The state of a command for this page; by default the page runs none.
  virtual CommandState StateOf(int command) const;
  // Runs a command the page handles; the main window hands it only the
  // commands StateOf enables. True when the page handled it.
  virtual bool OnCommand(int command);
  // The main window's subtitle while a page whose table row leaves the title
  // alone is shown; none keeps the title as it is.
  virtual std::optional<std::string> OwnSubtitle() const { return std::nullopt; }

 signals:
  // Something the page shows changed what its commands may do (a selection,
  // a change not saved yet): the main window asks again.
  void CommandStatesChanged();

 protected:
  // Whether a row of the list is selected (and is the current one).
  static bool HasSelection(const QAbstractItemView& list);
  // Tells the main window whenever the list's rows or selection change.
  void WatchList(QAbstractItemView& list);

 private:
  std::vector<QMetaObject::Connection> watches_;
};
