#pragma once
// CCheckTreeCtrl: a tree whose items carry a check box. A click on an item's
// box, or Space on the selected item, toggles it and its direct children take
// its new state; a click on the label only selects. Items carry a number
// ("item data") and an icon chosen by their depth from the images the owner
// gives. Setting a check from code never spreads to other items.

#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>
#include <QTreeWidget>

class CCheckTreeCtrl : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CCheckTreeCtrl(QWidget* parent = nullptr);

  // The images the items' icons are taken from, by index.
  void SetImageList(const QList<QIcon>& images);

  // Appends an unchecked item under `parent` (the top level when null), with
  // the icons of its depth. Returns the new item (owned by the tree).
  QTreeWidgetItem* InsertItem(const QString& text, qint64 data, QTreeWidgetItem* parent = nullptr);

  // 1 for a top-level item, 2 for its children and so on; 0 for no item.
  static int GetItemLevel(const QTreeWidgetItem* item);
  static qint64 GetItemData(const QTreeWidgetItem* item);
  // The item's image and selected image, as indexes into the image list.
  static QPair<int, int> GetItemImages(const QTreeWidgetItem* item);

  static bool GetCheckState(const QTreeWidgetItem* item);
  static void SetCheck(QTreeWidgetItem* item, bool checked);
  // Unchecked becomes checked, checked becomes unchecked; then the item's
  // direct children take its new state (grandchildren keep theirs).
  static void ToggleCheck(QTreeWidgetItem* item);
  static void SetChildrenCheck(QTreeWidgetItem* item, bool checked);
  // Sets every top-level item and each of their direct children.
  void CheckAll(bool checked);

  // Moves `item` with its whole branch (every descendant with its text, data,
  // icons and check, empty texts included) to the top level right after
  // `after` (after the top-level item that holds it when it is deeper; first
  // when it is null). Returns the moved item.
  QTreeWidgetItem* CopyBranch(QTreeWidgetItem* item, QTreeWidgetItem* after);

  // Selects the item and scrolls it into view; nothing for null.
  void SelectAndShow(QTreeWidgetItem* item);
  // Selects and shows the first top-level item carrying `data`; deeper items
  // are not looked at, and nothing changes when none carries it.
  void SelectByData(qint64 data);

  // Where the item's check box is drawn, in viewport coordinates.
  QRect CheckBoxRect(const QTreeWidgetItem* item) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ApplyLevelIcons(QTreeWidgetItem* item, int level) const;
  QIcon IconPair(int image, int selectedImage) const;

  QList<QIcon> images_;
};
