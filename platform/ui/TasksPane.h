#pragma once
// A side pane of clickable tasks in titled groups, on several pages of which
// one is shown; a home button above them shows the first page. A task is an
// icon, a text and an id: a click emits TaskClicked with the id. A group may
// also hold a window of the caller's (a list, say) at a fixed height.

#include <QList>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QIcon;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class TasksPane : public QWidget {
  Q_OBJECT

 public:
  explicit TasksPane(QWidget* parent = nullptr);
  ~TasksPane() override;

  // Adds an empty page at the end; returns its index.
  int AddPage(const QString& name);
  // Adds a group at the end of a page; an empty caption makes an untitled
  // group. Returns its index within the page.
  int AddGroup(int page, const QString& caption);
  void AddTask(int page, int group, const QIcon& icon, const QString& text, int id);
  // The pane takes the window over; it is destroyed with the pane.
  void AddWindow(int page, int group, QWidget* window, int height);
  // Enables or greys every task of the id, on every page.
  void SetTaskEnabled(int id, bool enabled);

  // The home button's icon (the style's home icon until set).
  void SetHomeIcon(const QIcon& icon);

  void SetActivePage(int page);
  int ActivePage() const;

  int PageCount() const;
  QString PageName(int page) const;
  int GroupCount(int page) const;
  QString GroupCaption(int page, int group) const;
  QStringList TaskTexts(int page, int group) const;
  QList<int> TaskIds(int page, int group) const;
  // The button of a task; null when there is none.
  QAbstractButton* TaskButton(int page, int group, int task) const;
  QAbstractButton* HomeButton() const;

 signals:
  void TaskClicked(int id);

 private:
  struct Group;
  struct Page;

  Group* FindGroup(int page, int group) const;

  QToolButton* home_;
  QLabel* pageName_;
  QStackedWidget* pages_;
  QList<Page*> pageList_;
};
