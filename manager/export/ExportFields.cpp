/*
 * Moves the user's export fields from the data object into a tree, lets the user check and reorder
 * them there, and writes the result back. LoadFields gives each tree item its field's number in
 * the collection, and that number travels with the item while the rows change places. The field
 * objects learn of new checks and places only in OnWizardNext, so it must run before an export
 * reads them and before SaveSettings can store them. When the fields could not be created, the
 * page still works with an empty tree.
 */
#include "manager/export/ExportFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/WizardDialog.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/XPGroupBox.h"

namespace {

// The text comes from the string resources and the object name is the control's number. With
// autoDefault off, Enter in the dialog does not press a move button.
QPushButton* MoveButton(int id, int textId, QStyle::StandardPixmap image, QWidget* parent) {
  auto* button =
      new QPushButton(parent->style()->standardIcon(image), QString::fromStdString(LoadResString(textId)), parent);
  button->setObjectName(QString::number(id));
  button->setIconSize(QSize(16, 16));
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

CExportFields::CExportFields(QString caption, QWidget* parent)
    : CWizardPage(kPageId, parent), caption_(std::move(caption)) {
  setObjectName(QStringLiteral("ExportFields"));
}

bool CExportFields::OnInitDialog() {
  auto* title = new QLabel(QString::fromStdString(LoadResString(str::kSelectExportFields)), this);
  title->setObjectName(QStringLiteral("title"));
  auto* group = new CXPGroupBox(QStringLiteral("Export Fields"), this);
  group->setObjectName(QStringLiteral("1086"));
  tree_ = new CCheckTreeCtrl(group);
  tree_->setObjectName(QStringLiteral("1004"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  up_ = MoveButton(1182, str::kMoveUp, QStyle::SP_ArrowUp, group);
  down_ = MoveButton(1183, str::kMoveDown, QStyle::SP_ArrowDown, group);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(up_);
  buttons->addWidget(down_);
  buttons->addStretch(1);
  auto* inner = new QHBoxLayout(group);
  inner->addWidget(tree_, 1);
  inner->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(group, 1);
  CWizardPage::OnInitDialog();
  ApplyGroupBoxStyle(*group);
  connect(up_, &QPushButton::clicked, this, &CExportFields::OnMoveUp);
  connect(down_, &QPushButton::clicked, this, &CExportFields::OnMoveDown);
  // Comes last because it fills tree_, which has to exist by now.
  LoadFields();
  return true;
}

// Failures are reported here and do not leave the method, so the page opens even without its
// fields.
void CExportFields::LoadFields() {
  RunReported(
      "CExportFields::OnInitDialog()",
      [&] {
        if (FAILED(CreateInstance(CLSID_ExportFieldsObj, &fields_)) || !fields_)
          throw TextError(MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(ExportFieldsObj))",
                                      "ExportFields", __LINE__));
        ThrowIfFailed(fields_->GetByUser(gc_user.GetUserId()));
        const LONG count = ValueOf(*fields_.Get(), &IExportFields::get_Count);
        for (LONG i = 0; i < count; ++i) {
          ComPtr<IExportField> field = ItemOf<IExportField>(*fields_.Get(), i);
          // The item data is what later leads from a row back to its field. It must not be
          // renumbered when rows move, because the collection itself keeps its order.
          QTreeWidgetItem* item = tree_->InsertItem(QTextOf(*field.Get(), &IExportField::get_Name),
                                                    ValueOf(*field.Get(), &IExportField::get_Item));
          CCheckTreeCtrl::SetCheck(item, ValueOf(*field.Get(), &IExportField::get_Include) != 0);
        }
      },
      TextErrors::kReported);
  tree_->SelectByData(0);
}

void CExportFields::OnSetActive() { Wizard()->SetTitle(caption_); }

// Climbs from the current item to its outermost parent, since only top-level items stand for
// fields. Null when nothing is current.
QTreeWidgetItem* CExportFields::SelectedRoot() const {
  QTreeWidgetItem* item = tree_->currentItem();
  while (item && item->parent()) item = item->parent();
  return item;
}

// Moves the neighbour instead of the selected item: with A, B, C and C selected, B goes below C
// and the order becomes A, C, B. The first row stays where it is.
void CExportFields::OnMoveUp() {
  QTreeWidgetItem* selected = SelectedRoot();
  if (!selected) return;
  selected->setExpanded(false);
  // The item above moves to just below the selected one, which keeps its selection.
  const int index = tree_->indexOfTopLevelItem(selected);
  if (index > 0) tree_->CopyBranch(tree_->topLevelItem(index - 1), selected);
}

// Here the selected item itself is placed below its neighbour: with A, B, C and A selected, the
// order becomes B, A, C.
void CExportFields::OnMoveDown() {
  QTreeWidgetItem* selected = SelectedRoot();
  if (!selected) return;
  selected->setExpanded(false);
  // Past the last row topLevelItem() returns null, so the last field stays in place.
  QTreeWidgetItem* below = tree_->topLevelItem(tree_->indexOfTopLevelItem(selected) + 1);
  if (!below) return;
  // The moved row is the item that CopyBranch returns, so the selection has to be set on that one.
  tree_->SelectAndShow(tree_->CopyBranch(selected, below));
}

// Writes the tree's state into the field objects without storing it for the user yet. The row
// gives the place, counted from 1, and the item data gives the field: if the top row carries 2,
// the field at position 2 gets Order 1.
int CExportFields::OnWizardNext() {
  RunReported(
      "CExportFields::OnWizardNext()",
      [&] {
        if (!fields_) return;
        for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
          const QTreeWidgetItem* item = tree_->topLevelItem(i);
          ComPtr<IExportField> field =
              ItemOf<IExportField>(*fields_.Get(), static_cast<LONG>(CCheckTreeCtrl::GetItemData(item)));
          ThrowIfFailed(field->put_Edit(1));
          ThrowIfFailed(field->put_Order(static_cast<SHORT>(i + 1)));
          ThrowIfFailed(field->put_Include(CCheckTreeCtrl::GetCheckState(item) ? 1 : 0));
        }
      },
      TextErrors::kReported);
  update();
  return 0;
}

// Stores what the last OnWizardNext put into the field objects; the tree is not read again.
// Without loaded fields there is nothing to store.
void CExportFields::SaveSettings() {
  RunReported(
      "CExportFields::SaveSettings()",
      [&] {
        if (fields_) ThrowIfFailed(fields_->Update(gc_user.GetUserId()));
      },
      TextErrors::kReported);
}

// Enter and Escape are used up here, so neither reaches the wizard from this page.
void CExportFields::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) return;
  CWizardPage::keyPressEvent(event);
}
