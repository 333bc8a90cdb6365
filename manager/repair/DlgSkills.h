#pragma once
// CDlgSkills: the skills pane of the repair form, a frameless child with the
// title "List of available skills", a tool bar (Add, Edit, Remove) and the
// skill list. It has no commands of its own: the form connects the actions
// (shared by the tool bar and the list's context menu, which adds Refresh)
// and enables them; a double click on a row signals SkillActivated. Enter
// and Escape pressed in the pane do nothing.

#include <QWidget>

class CSkillListCtrl;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

class CDlgSkills : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgSkills(QWidget* parent);

  CSkillListCtrl* SkillList() const { return list_; }
  QAction* AddAction() const { return add_; }
  QAction* EditAction() const { return edit_; }
  QAction* RemoveAction() const { return remove_; }
  QAction* RefreshAction() const { return refresh_; }
  // The list's context menu (built once), for tests.
  QMenu* ContextMenu() const { return menu_; }

 signals:
  void SkillActivated();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildToolBar();
  void BuildList();
  void ShowContextMenu(const QPoint& at);

  QLabel* title_;
  QToolBar* toolBar_;
  CSkillListCtrl* list_;
  QAction* add_;
  QAction* edit_;
  QAction* remove_;
  QAction* refresh_;
  QMenu* menu_;
};
