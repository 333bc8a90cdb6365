#pragma once
// The rows of a property grid: a tree that knows where its rows' check boxes
// lie, so that a double click on a box can be told from one elsewhere on the
// row. A double click on a box toggles it once in all, through its first
// click: neither the double click nor the release that ends it toggles again.

#include <QTreeWidget>

class PropertyGridTree : public QTreeWidget {
 public:
  using QTreeWidget::edit;
  using QTreeWidget::QTreeWidget;

  // True when `point` (viewport coordinates) lies on the check box of the
  // checkable cell under it, as the item delegate draws it.
  bool IsOnCheckBox(const QPoint& point) const;
  // Whether the double click being handled fell on a check box.
  bool IsDoubleClickOnCheckBox() const { return doubleClickOnCheckBox_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

 private:
  bool doubleClickOnCheckBox_ = false;
  bool releaseEndsDoubleClick_ = false;
};
