/*
 * Shows records in a table view that holds no rows itself: texts, ticks and item data live in the
 * model, and the list checks indexes, asks the model and hands its answers to the forms. The
 * view's current index is the one record of which row is marked; deleting, stepping to a neighbour
 * row and sorting start from it. A header click goes through OnHeaderClicked to Sort, which
 * remembers column and direction and lets the model reorder the rows. Index checks stand here
 * because several model calls index their vectors directly.
 */
#include "manager/controls/RecordListCtrl.h"

#include <QHeaderView>
#include <QIcon>
#include <algorithm>
#include <cctype>

#include "common/RegistrySettings.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/RecordListModel.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/PlainText.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

constexpr int kMinimumColumnWidth = 10;
constexpr int kImageSize = 16;

std::string Lowered(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The model gets this list as its Qt parent, so Qt deletes it with the list and the destructor has
// nothing to free.
CRecordListCtrl::CRecordListCtrl(QWidget* parent) : QTableView(parent), model_(new CRecordListModel(*this)) {
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  // Equal row heights keep a list of 100,000 rows quick to fill and scroll.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CRecordListCtrl::OnHeaderClicked);
}

CRecordListCtrl::~CRecordListCtrl() = default;

void CRecordListCtrl::SetColors(const DWORD& oddText, const DWORD& evenText, const DWORD& oddBack,
                                const DWORD& evenBack) {
  m_clrOddText = oddText;
  m_clrEvenText = evenText;
  m_clrOddBack = oddBack;
  m_clrEvenBack = evenBack;
}

std::optional<DWORD> CRecordListCtrl::OnGetCellTextColor(int row, int /*column*/) const {
  if (!m_bColorRows) return std::nullopt;
  return Colors().TextOf(row);
}

std::optional<DWORD> CRecordListCtrl::OnGetCellBkColor(int row, int /*column*/) const {
  if (!m_bColorRows) return std::nullopt;
  return Colors().BackOf(row);
}

ListColors CRecordListCtrl::Colors() const { return {m_clrOddText, m_clrEvenText, m_clrOddBack, m_clrEvenBack}; }

int CRecordListCtrl::InsertColumn(int column, const std::string& caption, Qt::Alignment alignment, int width) {
  // The model moves an out-of-range position to the end, so the width must go to the index it
  // gives back: asking for column 9 in a list of 2 columns sets the width of column 2.
  const int inserted = model_->InsertColumn(column, ToQString(caption), alignment);
  if (width >= 0) setColumnWidth(inserted, width);
  return inserted;
}

int CRecordListCtrl::GetColumnCount() const { return model_->columnCount(); }

std::string CRecordListCtrl::GetColumnText(int column) const {
  if (column < 0 || column >= GetColumnCount()) return {};
  return model_->ColumnCaption(column).toStdString();
}

void CRecordListCtrl::SetColumnText(int column, const std::string& caption) {
  if (column >= 0 && column < GetColumnCount()) model_->SetColumnCaption(column, ToQString(caption));
}

void CRecordListCtrl::DeleteAllColumns() {
  model_->RemoveAllColumns();
  // The remembered column no longer exists. With -1 the first click on any new column counts as a
  // new sort and starts ascending.
  sortedColumn_ = -1;
  horizontalHeader()->setSortIndicatorShown(false);
}

int CRecordListCtrl::GetItemCount() const { return model_->rowCount(); }

std::string CRecordListCtrl::GetItemText(int row, int column) const {
  // A column past the row's texts needs no check here, since the model answers it with an empty
  // text.
  if (row < 0 || row >= GetItemCount() || column < 0) return {};
  return model_->Text(row, column);
}

DWORD CRecordListCtrl::GetItemData(int row) const {
  if (row < 0 || row >= GetItemCount()) return 0;
  return model_->ItemData(row);
}

int CRecordListCtrl::GetUnreadRowCount() const { return model_->UnreadRows(); }

int CRecordListCtrl::InsertRow(const std::string& text, DWORD itemData) { return model_->AppendRow({text}, itemData); }

int CRecordListCtrl::PutRow(bool update, int row, DWORD itemData, std::vector<std::string> texts) {
  if (!update) return model_->AppendRow(std::move(texts), itemData);
  if (row < 0 || row >= GetItemCount()) return -1;
  model_->SetTexts(row, std::move(texts));
  return row;
}

void CRecordListCtrl::AddRowsOnDemand(int count, std::function<RowTextDateText7(DWORD itemData)> source,
                                      RowOrderSource order) {
  // The model works with plain text vectors, so the caller's source is wrapped in a function that
  // turns each record into its cells. The wrapper is kept beyond this call: whatever the source
  // refers to must live until the model drops it.
  model_->AppendRowsOnDemand(
      count, [source = std::move(source)](DWORD itemData) { return source(itemData).Cells(); }, std::move(order));
}

void CRecordListCtrl::ReadRowsAgain() { model_->ReadAllAgain(); }

void CRecordListCtrl::DeleteSelected() {
  // The mark is read before the removal because Qt moves the current index to a neighbour when its
  // row goes. Clearing the selection model afterwards drops the current index as well, so the mark
  // is -1 at the end.
  const int mark = GetSelectionMark();
  if (mark < 0) return;
  model_->RemoveRow(mark);
  // As after a delete in the forms: no row stays selected.
  selectionModel()->clear();
}

void CRecordListCtrl::DeleteAllRows() { model_->RemoveAllRows(); }

int CRecordListCtrl::GetSelectionMark() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

bool CRecordListCtrl::HasSelection() const { return GetSelectionMark() >= 0; }

DWORD CRecordListCtrl::GetSelectedData() const {
  const int mark = GetSelectionMark();
  // Without a mark the result is 4294967295. A row may carry that value too, so HasSelection is
  // the way to tell the two apart.
  return mark < 0 ? static_cast<DWORD>(-1) : model_->ItemData(mark);
}

void CRecordListCtrl::SelectRow(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  const QModelIndex cell = model_->index(row, 0);
  // Setting the current index and selecting the row in one call keeps the mark and the highlighted
  // row together.
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(cell, QAbstractItemView::EnsureVisible);
}

// On an empty list row 0 is out of range, so SelectRow leaves everything as it is.
void CRecordListCtrl::SelectFirst() { SelectRow(0); }

void CRecordListCtrl::SelectPrevious() {
  const int mark = GetSelectionMark();
  // The test covers both the first row and no mark at all (-1).
  if (mark > 0) SelectRow(mark - 1);
}

void CRecordListCtrl::SelectNext() {
  const int mark = GetSelectionMark();
  if (mark >= 0 && mark + 1 < GetItemCount()) SelectRow(mark + 1);
}

void CRecordListCtrl::SelectLast() {
  if (GetItemCount() > 0) SelectRow(GetItemCount() - 1);
}

void CRecordListCtrl::SetCheckBoxes(bool on) { model_->SetCheckable(on); }

bool CRecordListCtrl::HasCheckBoxes() const { return model_->IsCheckable(); }

bool CRecordListCtrl::GetCheck(int row) const {
  // The range tests must come before IsChecked, which indexes the rows without a check.
  return HasCheckBoxes() && row >= 0 && row < GetItemCount() && model_->IsChecked(row);
}

void CRecordListCtrl::ToggleSelectedCheck() {
  const int mark = GetSelectionMark();
  if (HasCheckBoxes() && mark >= 0) model_->SetChecked(mark, !model_->IsChecked(mark));
}

void CRecordListCtrl::CheckAll(bool state) {
  if (HasCheckBoxes()) model_->SetAllChecked(state);
}

int CRecordListCtrl::GetCheckedCount() const {
  if (!HasCheckBoxes()) return 0;
  int checked = 0;
  for (int row = 0; row < GetItemCount(); ++row)
    if (model_->IsChecked(row)) ++checked;
  return checked;
}

QRect CRecordListCtrl::GetRowRect(int row, bool whole) const {
  if (row < 0 || row >= GetItemCount()) return {};
  int width = 0;
  for (int column = 0; column < GetColumnCount(); ++column) width += columnWidth(column);
  // Scrolling shifts the row to the left: with columns of 100 and 50 pixels and an offset of 30,
  // the rectangle starts at -30 and is 150 wide.
  const QRect bounds(-horizontalOffset(), rowViewportPosition(row), width, rowHeight(row));
  return whole ? bounds : bounds.adjusted(1, 1, -1, -1);
}

QRect CRecordListCtrl::GetCellRect(int row, int column, bool whole) const {
  // The whole row is asked for whatever the caller wants, so that the one-pixel margin is taken
  // off once, from the cell.
  const QRect bounds = GetRowRect(row, true);
  if (bounds.isNull() || column < 0 || column >= GetColumnCount()) return {};
  int left = bounds.left();
  // With the widths 100 and 50 and an offset of 30, column 1 starts at -30 + 100 = 70.
  for (int before = 0; before < column; ++before) left += columnWidth(before);
  const QRect cell(left, bounds.top(), columnWidth(column), bounds.height());
  return whole ? cell : cell.adjusted(1, 1, -1, -1);
}

int CRecordListCtrl::FittingWidth(int column) const {
  const int contents = sizeHintForColumn(column);
  const int caption = horizontalHeader()->sectionSizeHint(column);
  return std::max({contents, caption, kMinimumColumnWidth});
}

void CRecordListCtrl::AutoSizeColumns(int column) {
  if (column >= GetColumnCount()) return;
  // Painting is held back so that the list is not redrawn between one column's new width and the
  // next.
  setUpdatesEnabled(false);
  const int first = column < 0 ? 0 : column;
  // Without columns, a negative argument gives first 0 and last -1, so the loop does not run.
  const int last = column < 0 ? GetColumnCount() - 1 : column;
  for (int each = first; each <= last; ++each) setColumnWidth(each, FittingWidth(each));
  setUpdatesEnabled(true);
}

void CRecordListCtrl::CreateImageList(const QString& iconPath, int count) {
  m_pImageList = std::make_unique<QList<QPixmap>>();
  const QPixmap image = QIcon(iconPath).pixmap(kImageSize, kImageSize);
  // The bound is inclusive: a count of 3 gives 4 images, with indexes 0 to 3.
  for (int i = 0; i <= count; ++i) m_pImageList->append(image);
}

void CRecordListCtrl::ShowMessage(const std::string& text) {
  ShowPlainBox(nullptr, QMessageBox::Information, QString::fromStdString(LoadResString(str::kAppTitle)),
               QString::fromStdString(text));
}

int CRecordListCtrl::GetColumnKind(const std::string& caption) {
  const std::string lowered = Lowered(caption);
  const auto holds = [&lowered](const char* word) { return lowered.find(word) != std::string::npos; };
  // This must be tested first, as the caption also contains "experience" and would otherwise give
  // 4.
  if (holds("foreign experience")) return 2;
  if (holds("years") || holds("experience")) return 4;
  if (holds("period")) return 5;
  return 2;
}

// A second click on the sorted column turns the direction round; a click on another column starts
// ascending.
void CRecordListCtrl::OnHeaderClicked(int column) { Sort(column, column == sortedColumn_ ? !sortAscending_ : true); }

void CRecordListCtrl::Sort(int column, bool ascending) {
  if (!m_bSortable || column < 0 || column >= GetColumnCount()) {
    // The header turns its sort mark on a click by itself: put it back.
    if (sortedColumn_ >= 0)
      horizontalHeader()->setSortIndicator(sortedColumn_, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    return;
  }
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  sortedColumn_ = column;
  sortAscending_ = ascending;
  // The mark is a row number, not a record: if row 3 was marked, row 3 is selected again with
  // whichever record the sort put there.
  const int mark = GetSelectionMark();
  model_->SortBy(column, ascending);
  if (mark >= 0) SelectRow(mark);
}

std::string CRecordListCtrl::FormatDate(DATE date) { return FormatShortDate(date); }

void CRecordListCtrl::SaveColumnWidth(CRegistrySettings* store, const char* valueName, int& column) const {
  // The column is taken by reference but left unchanged.
  if (store == nullptr || column < 0 || column >= GetColumnCount()) return;
  store->SetDword(static_cast<DWORD>(columnWidth(column)), valueName);
}

void CRecordListCtrl::SaveLayout(const char* /*valueNameFormat*/) const {}
