/*
 * Tells whether a double click landed on a check box and keeps one double click from toggling it
 * twice. Two flags carry this between handlers: one holds only while the base class handles the
 * double click, the other until the following release or press.
 */
#include "ui/PropertyGridTree.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

bool PropertyGridTree::IsOnCheckBox(const QPoint& point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable)) return false;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  option.index = index;
  // The option must match what the delegate draws, or the style would place the box elsewhere.
  option.features |= QStyleOptionViewItem::HasCheckIndicator;
  option.checkState = index.data(Qt::CheckStateRole).value<Qt::CheckState>();
  option.text = index.data(Qt::DisplayRole).toString();
  if (!option.text.isEmpty()) option.features |= QStyleOptionViewItem::HasDisplay;
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).contains(point);
}

void PropertyGridTree::mouseDoubleClickEvent(QMouseEvent* event) {
  doubleClickOnCheckBox_ = IsOnCheckBox(event->position().toPoint());
  QTreeWidget::mouseDoubleClickEvent(event);
  doubleClickOnCheckBox_ = false;
  releaseEndsDoubleClick_ = true;
}

void PropertyGridTree::mousePressEvent(QMouseEvent* event) {
  releaseEndsDoubleClick_ = false;
  QTreeWidget::mousePressEvent(event);
}

void PropertyGridTree::mouseReleaseEvent(QMouseEvent* event) {
  // The base class calls edit from here, so the flag may be cleared only afterwards.
  QTreeWidget::mouseReleaseEvent(event);
  releaseEndsDoubleClick_ = false;
}

// The release that ends a double click is not a click of its own: the item
// delegate would toggle a check box under it a second time.
bool PropertyGridTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (releaseEndsDoubleClick_ && event && event->type() == QEvent::MouseButtonRelease) return false;
  return QTreeWidget::edit(index, trigger, event);
}
