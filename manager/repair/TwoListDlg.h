#pragma once
// CTwoListDlg: the pick dialogs with a parent list on the left and the
// children of its selected row on the right (states and their locations,
// industries and their job titles). Both lists keep each record's position
// in its collection as the row's item data. The right list is refilled when
// a left row is clicked or becomes selected, unless it already shows that
// row's children. OK reads the two chosen names; a list without a selection
// mark leaves its value as given. A COM error on OK is shown and keeps the
// dialog open; any other error is reported and the dialog closes.

#include <QDialog>
#include <QString>
#include <string>

#include "com/Types.h"
#include "common/RecordShape.h"
#include "manager/search/LookupRecords.h"

class CRecordListCtrl;

class CTwoListDlg : public QDialog {
  Q_OBJECT

 public:
  CRecordListCtrl* LeftList() const { return left_; }
  CRecordListCtrl* RightList() const { return right_; }

 protected:
  // The names of the derived dialog's steps, as its error reports give them.
  struct StepNames {
    const char* open;
    const char* fill;
    const char* ok;
  };

  CTwoListDlg(const QString& first, const QString& second, const StepNames& steps, QWidget* parent);

  // Fills the left list, selects the row named like the first value (first
  // row when none is) and the right list. The derived constructor calls it.
  void Open();

  // Fills the left list; a row named like the first value is selected last
  // (CRecordListCtrl selects every row it adds). May throw.
  virtual void LoadParents() = 0;
  // Fills the right list with the children of the record at `position`.
  virtual void LoadChildren(LONG position) = 0;
  // The first and second value of the records at these positions; -1 for a
  // list without a selection mark, whose value stays. May throw.
  virtual void ReadChoice(LONG parentPosition, LONG childPosition) = 0;

  // True when the record's Del flag is set.
  static bool IsDeleted(IRecordShape& record);
  // Selects the row at `row`, or the first row when it is -1.
  static void SelectRowOrFirst(CRecordListCtrl& list, int row);

  // Lists the records of `children` that are not deleted by name in the
  // right list, selects the one named like the second value (the first row
  // when none is) and heads the list with `caption`. May throw.
  template <typename Record, typename Collection>
  void ShowChildren(Collection& children, const std::string& caption) {
    const std::string wanted = second_.toStdString();
    int wantedRow = -1;
    const LONG count = lookup::CountOf(children);
    for (LONG i = 0; i < count; ++i) {
      ComPtr<Record> child = ItemOf<Record>(children, i);
      if (IsDeleted(*child)) continue;
      const std::string name = lookup::NameOf(*child);
      const int row = AddRightRow(name, lookup::ItemOf(*child));
      if (wantedRow < 0 && name == wanted) wantedRow = row;
    }
    FinishChildren(wantedRow, caption);
  }

  QString first_;
  QString second_;

 private slots:
  void OnOK();

 private:
  void FillChildren();
  // Adds a right row with the record position `item`; gives its index.
  int AddRightRow(const std::string& name, LONG item);
  void FinishChildren(int wantedRow, const std::string& caption);
  void FitColumns(CRecordListCtrl& list);
  // Refits a list's columns whenever its viewport changes size.
  bool eventFilter(QObject* watched, QEvent* event) override;

  StepNames steps_;
  bool filled_ = false;
  LONG shownParent_ = -1;
  CRecordListCtrl* left_;
  CRecordListCtrl* right_;
};
