#pragma once
// CMailPatternForm: page 2, the e-mail templates: one list of the templates'
// names and dates of change. An administrator adds, edits and removes them
// in the template dialog; every change is stored at once in the shared
// templates collection.

#include "manager/controls/PageView.h"

class CRecordListCtrl;
class QMenu;

class CMailPatternForm : public CPageView {
  Q_OBJECT

 public:
  explicit CMailPatternForm(QWidget* parent = nullptr);

  // Reloads the templates and selects the first one.
  void OnRefresh() override;
  // Add, Edit, Remove and Refresh.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  void OnAdd();
  // The selected template; nothing without a selection.
  void OnEdit();
  // After the question: the selected template.
  void OnDel();

  CRecordListCtrl* List() const { return list_; }
  QMenu* ContextMenu() const { return menu_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowContextMenu(const QPoint& position);
  void FitColumns();

  CRecordListCtrl* list_;
  QMenu* menu_;
};
