#pragma once
// CRecordListCtrl: the report list on which the client's forms show records.
// Rows are added through row records (RecordListRows.h), carry an item data
// value the list never reads, and may have check boxes. The rows may take
// alternating colours (off after construction) and are sorted by a click on
// a column header (on after construction): numbers and dates by value, other
// texts without regard to case, empty cells last (CListSorter).
//
// The "selection mark" is the current row: -1 when there is none.

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/Types.h"
#include "manager/controls/ListColors.h"
#include "manager/controls/RecordListRows.h"

class CRecordListModel;
class CRegistrySettings;

class CRecordListCtrl : public QTableView {
  Q_OBJECT

 public:
  explicit CRecordListCtrl(QWidget* parent = nullptr);
  ~CRecordListCtrl() override;

  // Row colours (used when m_bColorRows is set) and the header sort switch.
  bool m_bColorRows = false;
  bool m_bSortable = true;
  DWORD m_clrOddText = ListColors().oddText;
  DWORD m_clrEvenText = ListColors().evenText;
  DWORD m_clrOddBack = ListColors().oddBack;
  DWORD m_clrEvenBack = ListColors().evenBack;
  // Made by CreateImageList; null until then.
  std::unique_ptr<QList<QPixmap>> m_pImageList;

  // Stores the colours; the forms set them before they fill the list, so
  // nothing is repainted here.
  void SetColors(const DWORD& oddText, const DWORD& evenText, const DWORD& oddBack, const DWORD& evenBack);

  // Colour hooks of one cell: nullopt leaves the list's own colour.
  virtual std::optional<DWORD> OnGetCellTextColor(int row, int column) const;
  virtual std::optional<DWORD> OnGetCellBkColor(int row, int column) const;

  // Columns. InsertColumn gives the new column's index (-1 with width < 0
  // means the header's default width).
  int InsertColumn(int column, const std::string& caption, Qt::Alignment alignment = Qt::AlignLeft, int width = -1);
  int GetColumnCount() const;
  // The caption; "" when the column is out of range.
  std::string GetColumnText(int column) const;
  void SetColumnText(int column, const std::string& caption);
  // Every column, then every row.
  void DeleteAllColumns();

  // Rows.
  int GetItemCount() const;
  std::string GetItemText(int row, int column) const;
  DWORD GetItemData(int row) const;
  // Rows added on demand whose texts were not read yet.
  int GetUnreadRowCount() const;
  // Appends a row with the text in column 0; gives its index.
  int InsertRow(const std::string& text, DWORD itemData);
  // Appends a row (update flag off) or rewrites the texts of the row at the
  // record's index; selects it when its layout says so.
  template <class Values, AfterAdd afterAdd, class... Columns>
  void AddRow(const RecordRow<Values, afterAdd, Columns...>& record);
  // Appends `count` rows whose texts the source gives for a row's item data
  // (0 to count - 1) when the row is first shown, sorted or rewritten; while
  // any of them is unread, a sort asks `order` first.
  void AddRowsOnDemand(int count, std::function<RowTextDateText7(DWORD itemData)> source,
                       RowOrderSource order = nullptr);
  // Rows read from a row source read it again when next shown, sorted or
  // rewritten.
  void ReadRowsAgain();
  void DeleteSelected();
  void DeleteAllRows();

  // Selection.
  int GetSelectionMark() const;
  bool HasSelection() const;
  // The item data of the row at the selection mark; (DWORD)-1 without a mark.
  DWORD GetSelectedData() const;
  // Selects and focuses the row, makes it the mark and scrolls it into view.
  void SelectRow(int row);
  void SelectFirst();
  void SelectPrevious();
  void SelectNext();
  void SelectLast();

  // Check boxes in the first column (off after construction).
  void SetCheckBoxes(bool on);
  bool HasCheckBoxes() const;
  bool GetCheck(int row) const;
  void ToggleSelectedCheck();
  void CheckAll(bool state);
  // The rows whose box is ticked; 0 without check boxes.
  int GetCheckedCount() const;

  // Sorts by the column (nothing when m_bSortable is off), shows the sort
  // mark in the header and selects the row at the mark's index again.
  void Sort(int column, bool ascending);

  // A row's rectangle across every column, in viewport coordinates; with
  // `whole` off one pixel smaller on every side. Empty for a missing row.
  QRect GetRowRect(int row, bool whole) const;
  // One cell's rectangle: the row's top and bottom, from the row's left plus
  // the widths of the columns before it, as wide as the column.
  QRect GetCellRect(int row, int column, bool whole) const;
  // Sizes the column (every column when negative) to the larger of its
  // contents' and its caption's width, at least 10 pixels (and never below
  // the header's own least section width).
  void AutoSizeColumns(int column = -1);
  // Makes m_pImageList anew: count + 1 copies of the icon at 16 x 16 pixels.
  // The list does not show them; whoever made them uses them.
  void CreateImageList(const QString& iconPath, int count);
  // An information box without an owner, under the application's title.
  static void ShowMessage(const std::string& text);
  // The kind of a column by its caption: 2 for "foreign experience", 4 for
  // "years" or "experience", 5 for "period" (case ignored), else 2.
  static int GetColumnKind(const std::string& caption);

  // "mm.dd.yyyy" with the four-digit year.
  static std::string FormatDate(DATE date);

  // Writes the column's width as a DWORD under the value name; nothing with
  // no store or a column out of range.
  void SaveColumnWidth(CRegistrySettings* store, const char* valueName, int& column) const;
  // Column layouts are not kept: stores nothing.
  void SaveLayout(const char* valueNameFormat) const;

 private:
  void OnHeaderClicked(int column);
  // Appends (update flag off) or rewrites a row's texts; gives the row's index, -1 when there is none.
  int PutRow(bool update, int row, DWORD itemData, std::vector<std::string> texts);
  // The larger of the column's contents' and caption's widths, at least 10.
  int FittingWidth(int column) const;
  ListColors Colors() const;

  CRecordListModel* model_;
  int sortedColumn_ = -1;
  bool sortAscending_ = true;
};

template <class Values, AfterAdd afterAdd, class... Columns>
void CRecordListCtrl::AddRow(const RecordRow<Values, afterAdd, Columns...>& record) {
  const int row = PutRow(record.update, record.row, record.itemData, record.Cells());
  if constexpr (afterAdd == AfterAdd::SelectRow) SelectRow(row);
}
