#pragma once
// CExportFields: the export wizard's first page. It lists the logged-on
// user's export fields as a tree of check boxes in their stored order; Move
// Up and Move Down reorder them. Next gives every field its place and its
// check; SaveSettings stores them for the user (the frame calls it when the
// wizard closes).

#include <QString>

#include "flow/NLFlow.h"
#include "manager/controls/WizardPage.h"

class CCheckTreeCtrl;
class QPushButton;
class QTreeWidgetItem;

class CExportFields : public CWizardPage {
  Q_OBJECT

 public:
  static constexpr int kPageId = 264;

  explicit CExportFields(QString caption, QWidget* parent = nullptr);

  // The tree (its top-level items in export order, each carrying its field's
  // position in Fields()) and the fields; the fields are null until the page
  // was first shown or when they could not be loaded.
  CCheckTreeCtrl& Tree() const { return *tree_; }
  IExportFields* Fields() const { return fields_.Get(); }

  void OnMoveUp();
  void OnMoveDown();
  void SaveSettings();

  void OnSetActive() override;
  int OnWizardNext() override;

 protected:
  bool OnInitDialog() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadFields();
  // The selected top-level item (the one holding a selected child).
  QTreeWidgetItem* SelectedRoot() const;

  QString caption_;
  ComPtr<IExportFields> fields_;
  CCheckTreeCtrl* tree_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
};
