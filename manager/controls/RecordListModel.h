#pragma once
// CRecordListModel: the rows of a record list (CRecordListCtrl). Each row has
// one text per column, a 32-bit item data value that the list never reads
// and a check state; the colours come from the list's colour hooks. Rows
// may also be added on demand: their texts are asked of a row source when
// a cell of the row is first read (shown, sorted or rewritten), so that a
// list of a whole large result holds only the rows looked at; such rows are
// sorted by an order source, when one is given, without being read.

#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "com/Types.h"
#include "manager/controls/RecordListRows.h"

class CRecordListCtrl;

class CRecordListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The texts of a row added on demand, from its item data.
  using RowSource = std::function<std::vector<std::string>(DWORD itemData)>;

  explicit CRecordListModel(CRecordListCtrl& list);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Inserts a column before `column` (at the end when it is out of range);
  // gives the new column's index.
  int InsertColumn(int column, const QString& caption, Qt::Alignment alignment);
  void SetColumnCaption(int column, const QString& caption);
  QString ColumnCaption(int column) const { return columns_[column].caption; }
  // Every column and every row.
  void RemoveAllColumns();

  // Appends a row with the texts of its first columns (UTF-8); gives its index.
  int AppendRow(std::vector<std::string> texts, DWORD itemData);
  // Appends `count` rows with the item data 0 to count - 1, whose texts the
  // source gives when first read; the source serves every such row, and
  // `order`, when given, sorts them while any is unread.
  void AppendRowsOnDemand(int count, RowSource source, RowOrderSource order = nullptr);
  // With a row source, every row's texts are asked of it again when next
  // read (the records behind the rows changed); nothing without one.
  void ReadAllAgain();
  // Rewrites the texts of the row's first columns.
  void SetTexts(int row, std::vector<std::string> texts);
  // "" beyond the row's texts.
  const std::string& Text(int row, int column) const;
  DWORD ItemData(int row) const { return rows_[row].itemData; }
  // Rows added on demand whose texts were not asked for yet.
  int UnreadRows() const;
  void RemoveRow(int row);
  void RemoveAllRows();

  // Check boxes in the first column.
  void SetCheckable(bool checkable);
  bool IsCheckable() const { return checkable_; }
  bool IsChecked(int row) const { return rows_[row].checked; }
  void SetChecked(int row, bool checked);
  void SetAllChecked(bool checked);

  // Reorders the rows by the column: as the order source gives it while a
  // row is unread, else by the texts (CListSorter); each row keeps its
  // texts, item data and check.
  void SortBy(int column, bool ascending);

 private:
  struct Column {
    QString caption;
    Qt::Alignment alignment;
  };
  // Texts are kept as UTF-8 (short ones need no allocation) and become
  // QStrings only when a cell is shown.
  struct Row {
    std::vector<std::string> texts;
    DWORD itemData = 0;
    bool checked = false;
    bool pending = false;  // texts not asked of the row source yet
  };

  void FillPending(int row) const;
  // The order of the order source, when it gives one for every row.
  std::optional<std::vector<int>> SourceOrder(int column, bool ascending) const;
  std::vector<int> TextOrder(int column, bool ascending) const;

  CRecordListCtrl& list_;
  std::vector<Column> columns_;
  // Mutable: reading a row added on demand fills its texts.
  mutable std::vector<Row> rows_;
  RowSource source_;
  RowOrderSource orderSource_;
  bool checkable_ = false;
};
