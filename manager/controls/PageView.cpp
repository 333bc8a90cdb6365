/*
 * Gives pages neutral defaults, with no reload and no commands, and turns changes in a watched
 * list into CommandStatesChanged.
 */
#include "manager/controls/PageView.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

CPageView::CPageView(QWidget* parent) : QWidget(parent) {}

CPageView::~CPageView() {
  for (const QMetaObject::Connection& watch : watches_) disconnect(watch);
}

void CPageView::OnRefresh() {}

CommandState CPageView::StateOf(int) const { return {}; }

bool CPageView::OnCommand(int) { return false; }

bool CPageView::HasSelection(const QAbstractItemView& list) {
  // A current row can exist without being selected, so both are checked.
  const QModelIndex current = list.currentIndex();
  return current.isValid() && list.selectionModel() && list.selectionModel()->isSelected(current);
}

// Connects to the models the list has at this moment, so set the list's model first. A model set
// later is not watched, and a list without one is skipped.
void CPageView::WatchList(QAbstractItemView& list) {
  auto changed = [this] { emit CommandStatesChanged(); };
  if (QItemSelectionModel* selection = list.selectionModel()) {
    watches_.push_back(connect(selection, &QItemSelectionModel::selectionChanged, this, changed));
    watches_.push_back(connect(selection, &QItemSelectionModel::currentChanged, this, changed));
  }
  if (QAbstractItemModel* model = list.model()) {
    watches_.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, changed));
    watches_.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, changed));
    watches_.push_back(connect(model, &QAbstractItemModel::modelReset, this, changed));
  }
}
