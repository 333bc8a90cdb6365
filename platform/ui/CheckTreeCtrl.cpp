/*
 * Keeps each item's number, image indexes and check state in the item itself, so that they travel
 * with it when a branch is cloned. Mouse and keyboard both go through ToggleCheck, which spreads
 * the new state one level down, while SetCheck touches one item. Icons are made when an item is
 * inserted or moved, so the image list has to be set before that; a later list leaves existing
 * icons as they are.
 */
#include "ui/CheckTreeCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;

// The images of a new item by its depth.
QPair<int, int> LevelImages(int level) {
  // Level 1 and levels below 4 share the default pair.
  switch (level) {
    case 2:
      return {1, 2};
    case 3:
      return {2, 2};
    case 4:
      return {5, 5};
    default:
      return {0, 1};
  }
}

}  // namespace

CCheckTreeCtrl::CCheckTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void CCheckTreeCtrl::SetImageList(const QList<QIcon>& images) { images_ = images; }

QTreeWidgetItem* CCheckTreeCtrl::InsertItem(const QString& text, qint64 data, QTreeWidgetItem* parent) {
  auto* item = new QTreeWidgetItem({text});
  // The tree toggles the box itself, so that the children follow.
  item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
  item->setData(0, kDataRole, data);
  item->setCheckState(0, Qt::Unchecked);
  if (parent)
    parent->addChild(item);
  else
    addTopLevelItem(item);
  // Has to follow the attachment to the parent: a detached item would count as level 1.
  ApplyLevelIcons(item, GetItemLevel(item));
  return item;
}

int CCheckTreeCtrl::GetItemLevel(const QTreeWidgetItem* item) {
  int level = 0;
  for (; item; item = item->parent()) ++level;
  return level;
}

qint64 CCheckTreeCtrl::GetItemData(const QTreeWidgetItem* item) { return item->data(0, kDataRole).toLongLong(); }

QPair<int, int> CCheckTreeCtrl::GetItemImages(const QTreeWidgetItem* item) {
  return {item->data(0, kImageRole).toInt(), item->data(0, kSelectedImageRole).toInt()};
}

bool CCheckTreeCtrl::GetCheckState(const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; }

void CCheckTreeCtrl::SetCheck(QTreeWidgetItem* item, bool checked) {
  item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void CCheckTreeCtrl::ToggleCheck(QTreeWidgetItem* item) {
  // Only a fully unchecked box becomes checked; any other state becomes unchecked.
  const bool checked = item->checkState(0) == Qt::Unchecked;
  SetCheck(item, checked);
  SetChildrenCheck(item, checked);
}

void CCheckTreeCtrl::SetChildrenCheck(QTreeWidgetItem* item, bool checked) {
  for (int i = 0; i < item->childCount(); ++i) SetCheck(item->child(i), checked);
}

void CCheckTreeCtrl::CheckAll(bool checked) {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    SetCheck(topLevelItem(i), checked);
    SetChildrenCheck(topLevelItem(i), checked);
  }
}

QTreeWidgetItem* CCheckTreeCtrl::CopyBranch(QTreeWidgetItem* item, QTreeWidgetItem* after) {
  if (!item) return nullptr;
  int position = 0;
  if (after) {
    while (after->parent()) after = after->parent();
    // Worked out while the old item is still in the tree, which stays right because the copy is
    // inserted before the old item is deleted.
    position = indexOfTopLevelItem(after) + 1;
  }
  // A deep copy: every descendant keeps its text, data, icons and check.
  QTreeWidgetItem* moved = item->clone();
  // Only the moved item changes its icons. A level 2 item gets images 0 and 1, while its children
  // keep the level 3 images 2 and 2.
  ApplyLevelIcons(moved, 1);
  insertTopLevelItem(position, moved);
  // Deletes the old descendants as well, so pointers into the old branch are dead and callers must
  // go on with the returned item.
  delete item;
  return moved;
}

void CCheckTreeCtrl::SelectAndShow(QTreeWidgetItem* item) {
  if (!item) return;
  setCurrentItem(item);
  scrollToItem(item);
}

void CCheckTreeCtrl::SelectByData(qint64 data) {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (GetItemData(topLevelItem(i)) == data) {
      SelectAndShow(topLevelItem(i));
      return;
    }
}

QRect CCheckTreeCtrl::CheckBoxRect(const QTreeWidgetItem* item) const {
  const QModelIndex index = indexFromItem(item);
  // Describes the item to the style with its check box, text and icon, since the place of the box
  // can depend on which of these are present.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  option.text = item->text(0);
  option.icon = item->icon(0);
  if (!option.icon.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void CCheckTreeCtrl::mousePressEvent(QMouseEvent* event) {
  // The base class handles selection first. It does not toggle the box, as the items are not
  // user-checkable, so the toggle below happens once.
  QTreeWidget::mousePressEvent(event);
  const QPoint point = event->position().toPoint();
  QTreeWidgetItem* item = itemAt(point);
  if (item && event->button() == Qt::LeftButton && CheckBoxRect(item).contains(point)) ToggleCheck(item);
}

void CCheckTreeCtrl::keyPressEvent(QKeyEvent* event) {
  // The base class still gets the key afterwards and, for the same reason, does not undo the
  // toggle.
  if (event->key() == Qt::Key_Space && currentItem()) ToggleCheck(currentItem());
  QTreeWidget::keyPressEvent(event);
}

void CCheckTreeCtrl::ApplyLevelIcons(QTreeWidgetItem* item, int level) const {
  const auto [image, selectedImage] = LevelImages(level);
  item->setData(0, kImageRole, image);
  item->setData(0, kSelectedImageRole, selectedImage);
  item->setIcon(0, IconPair(image, selectedImage));
}

QIcon CCheckTreeCtrl::IconPair(int image, int selectedImage) const {
  // A list too short for the level gives an item without an icon: level 4 needs at least six
  // images.
  if (image >= images_.size() || selectedImage >= images_.size()) return {};
  QIcon icon;
  // Copies every size of both images, so Qt can switch to the second one when the row is selected.
  for (const QSize& size : images_[image].availableSizes()) icon.addPixmap(images_[image].pixmap(size), QIcon::Normal);
  for (const QSize& size : images_[selectedImage].availableSizes())
    icon.addPixmap(images_[selectedImage].pixmap(size), QIcon::Selected);
  return icon;
}
