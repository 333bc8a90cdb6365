/*
 * Holds the list's columns and rows and answers the view's questions about them. Rows come with
 * their texts or are added as pending; a pending row gets its texts from the source the first time
 * Text or SetTexts touches it, which is why const methods can change rows. Colours are asked back
 * from the list, so its overridable hooks decide them. Sorting takes the order from the order
 * source if that gives a usable one, and otherwise compares the cell texts, which reads each
 * pending row. Changes to rows and columns are announced through Qt's begin and end calls or
 * signals, which keep the view in step.
 */
#include "manager/controls/RecordListModel.h"

#include <algorithm>

#include "manager/controls/ListColors.h"
#include "manager/controls/ListSorter.h"
#include "manager/controls/RecordListCtrl.h"

CRecordListModel::CRecordListModel(CRecordListCtrl& list) : QAbstractTableModel(&list), list_(list) {}

int CRecordListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means the children of a cell, and a table's cells have none.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CRecordListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CRecordListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(Text(row, column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(columns_[column].alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole:
      if (auto color = list_.OnGetCellTextColor(row, column)) return ColorFromRef(*color);
      return {};
    case Qt::BackgroundRole:
      if (auto color = list_.OnGetCellBkColor(row, column)) return ColorFromRef(*color);
      return {};
    case Qt::CheckStateRole:
      if (checkable_ && column == 0) return rows_[row].checked ? Qt::Checked : Qt::Unchecked;
      return {};
    default:
      return {};
  }
}

bool CRecordListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Ticks in the first column are the only thing the view may change; texts are set through
  // SetTexts.
  if (!index.isValid() || role != Qt::CheckStateRole || !checkable_ || index.column() != 0) return false;
  SetChecked(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
  return true;
}

QVariant CRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[section].caption;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[section].alignment | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags CRecordListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (checkable_ && index.column() == 0) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

int CRecordListModel::InsertColumn(int column, const QString& caption, Qt::Alignment alignment) {
  const int count = columnCount();
  if (column < 0 || column > count) column = count;
  beginInsertColumns(QModelIndex(), column, column);
  columns_.insert(columns_.begin() + column, Column{caption, alignment});
  // Texts move along with their columns: a row {"a", "b"} becomes {"a", "", "b"} for a new column
  // 1. For a new column 2 it stays as it is, because Text gives an empty text beyond a row's end.
  for (Row& row : rows_)
    if (static_cast<int>(row.texts.size()) > column) row.texts.insert(row.texts.begin() + column, std::string());
  endInsertColumns();
  return column;
}

void CRecordListModel::SetColumnCaption(int column, const QString& caption) {
  columns_[column].caption = caption;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void CRecordListModel::RemoveAllColumns() {
  beginResetModel();
  columns_.clear();
  rows_.clear();
  source_ = nullptr;
  orderSource_ = nullptr;
  endResetModel();
}

int CRecordListModel::AppendRow(std::vector<std::string> texts, DWORD itemData) {
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  rows_.push_back(Row{std::move(texts), itemData, false});
  endInsertRows();
  return row;
}

void CRecordListModel::AppendRowsOnDemand(int count, RowSource source, RowOrderSource order) {
  // Leaving here keeps the present sources, which earlier pending rows may still need.
  if (count <= 0) return;
  source_ = std::move(source);
  orderSource_ = std::move(order);
  const int first = rowCount();
  // Qt wants the last row included: 3 rows added after 5 are rows 5 to 7.
  beginInsertRows(QModelIndex(), first, first + count - 1);
  rows_.reserve(rows_.size() + static_cast<std::size_t>(count));
  // Item data counts from 0 for the added rows, whatever rows stand before them, and is the number
  // the source is asked with.
  for (int i = 0; i < count; ++i) rows_.push_back(Row{{}, static_cast<DWORD>(i), false, true});
  endInsertRows();
}

void CRecordListModel::FillPending(int row) const {
  Row& pending = rows_[row];
  if (!pending.pending) return;
  // The mark goes before the source runs, so a question about the same row from within it does not
  // call it again. The source must not add or remove rows, as the reference to this row would no
  // longer hold.
  pending.pending = false;
  if (source_) pending.texts = source_(pending.itemData);
}

void CRecordListModel::ReadAllAgain() {
  if (!source_ || rows_.empty()) return;
  for (Row& row : rows_) {
    // Only the texts are dropped; ticks, item data and the present order stay.
    row.texts.clear();
    row.pending = true;
  }
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int CRecordListModel::UnreadRows() const {
  return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.pending; }));
}

void CRecordListModel::SetTexts(int row, std::vector<std::string> texts) {
  if (texts.empty()) return;
  // A pending row is read first, or a later read would overwrite the new texts. It also keeps the
  // columns not given: 2 new texts on a row of 5 replace columns 0 and 1 and leave 2 to 4.
  FillPending(row);
  std::vector<std::string>& stored = rows_[row].texts;
  if (stored.size() < texts.size()) stored.resize(texts.size());
  std::move(texts.begin(), texts.end(), stored.begin());
  emit dataChanged(index(row, 0), index(row, static_cast<int>(texts.size()) - 1), {Qt::DisplayRole});
}

const std::string& CRecordListModel::Text(int row, int column) const {
  // The result is a reference, so a missing cell needs an empty string that outlives the call.
  static const std::string empty;
  FillPending(row);
  const std::vector<std::string>& texts = rows_[row].texts;
  return column >= 0 && column < static_cast<int>(texts.size()) ? texts[column] : empty;
}

void CRecordListModel::RemoveRow(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

void CRecordListModel::RemoveAllRows() {
  // The sources go before the test for rows, so that an empty list lets go of them too.
  source_ = nullptr;
  orderSource_ = nullptr;
  if (rows_.empty()) return;
  beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
  rows_.clear();
  endRemoveRows();
}

void CRecordListModel::SetCheckable(bool checkable) {
  checkable_ = checkable;
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void CRecordListModel::SetChecked(int row, bool checked) {
  rows_[row].checked = checked;
  const QModelIndex cell = index(row, 0);
  emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CRecordListModel::SetAllChecked(bool checked) {
  if (rows_.empty()) return;
  // All ticks change first and one signal covers the column, rather than one signal per row.
  for (Row& row : rows_) row.checked = checked;
  emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

std::optional<std::vector<int>> CRecordListModel::SourceOrder(int column, bool ascending) const {
  // Once every row has been read, comparing the texts costs no further reads, so the source is not
  // asked.
  if (!orderSource_ || std::none_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.pending; }))
    return std::nullopt;
  std::vector<DWORD> items;
  items.reserve(rows_.size());
  // Item data is listed in the present row order, and the answer is read as positions in this
  // list.
  for (const Row& row : rows_) items.push_back(row.itemData);
  std::optional<std::vector<int>> order = orderSource_(column, ascending, items);
  if (!order || order->size() != rows_.size()) return std::nullopt;
  // Each row exactly once.
  std::vector<bool> placed(rows_.size(), false);
  for (int from : *order) {
    // With the sizes equal, no position repeated and none out of range, each row is placed once.
    // For 3 rows, {2, 0, 1} passes and {2, 0, 0} is refused. SortBy moves rows out by these
    // positions, so a repeated one would take an emptied row and lose another.
    if (from < 0 || from >= rowCount() || placed[static_cast<std::size_t>(from)]) return std::nullopt;
    placed[static_cast<std::size_t>(from)] = true;
  }
  return order;
}

std::vector<int> CRecordListModel::TextOrder(int column, bool ascending) const {
  std::vector<std::string_view> cells;
  cells.reserve(rows_.size());
  // The views point into the texts held by the rows. Reading a pending row replaces that row's
  // texts alone, so the views collected before it stay valid.
  for (int row = 0; row < rowCount(); ++row) cells.push_back(Text(row, column));
  return CListSorter(cells).Order(ascending);
}

void CRecordListModel::SortBy(int column, bool ascending) {
  // The order is worked out before the layout change is announced, since it may read rows from the
  // source.
  std::optional<std::vector<int>> fromSource = SourceOrder(column, ascending);
  const std::vector<int> order = fromSource ? std::move(*fromSource) : TextOrder(column, ascending);

  // A layout change, not a reset, so that the header keeps its column widths.
  // Persistent indexes stay at their row numbers: the list selects the row
  // at the mark's index again after a sort.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  // The order names the old row for each new place: {2, 0, 1} turns A, B, C into C, A, B. Whole
  // rows move, so ticks, item data and pending marks go with their texts.
  for (int from : order) sorted.push_back(std::move(rows_[from]));
  rows_ = std::move(sorted);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
