/*
 * Runs two linked lists in a dialog and leaves the records themselves to the derived class. Open
 * has the parents loaded, then FillChildren takes the record position from the marked left row and
 * asks for that parent's children; later clicks and row changes go the same way. `filled_` holds
 * back row changes while the parents are loading, and `shownParent_` prevents a second load of the
 * same parent. OnOK hands both chosen positions to ReadChoice.
 */
#include "manager/repair/TwoListDlg.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"

namespace {

// Report view with grid lines whose selection stays visible without focus.
CRecordListCtrl* MakeList(const char* name) {
  auto* list = new CRecordListCtrl;
  list->setObjectName(name);
  list->setShowGrid(true);
  QPalette palette = list->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  list->setPalette(palette);
  return list;
}

// Gives the record's position, not the row. The two differ once a deleted record is left out: with
// record 1 deleted, row 1 holds position 2.
LONG PositionAtMark(const CRecordListCtrl& list) {
  const int mark = list.GetSelectionMark();
  return mark < 0 || mark >= list.GetItemCount() ? -1 : static_cast<LONG>(list.GetItemData(mark));
}

}  // namespace

CTwoListDlg::CTwoListDlg(const QString& first, const QString& second, const StepNames& steps, QWidget* parent)
    : QDialog(parent),
      first_(first),
      second_(second),
      steps_(steps),
      left_(MakeList("leftList")),
      right_(MakeList("rightList")) {
  auto* lists = new QHBoxLayout;
  lists->addWidget(left_);
  lists->addWidget(right_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CTwoListDlg::OnOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(buttons);

  // A scroll area's contents are drawn in its viewport, whose size is the one the columns must
  // fit.
  left_->viewport()->installEventFilter(this);
  right_->viewport()->installEventFilter(this);
  connect(left_, &QAbstractItemView::clicked, this, [this] { FillChildren(); });
  // The list selects each row it adds, so without the test every parent added in Open would load
  // its children. A mouse click may fire both signals; the second finds the parent already shown.
  connect(left_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (filled_) FillChildren();
  });
}

// Cannot run in this class's constructor, where the virtual LoadParents and LoadChildren would not
// yet reach the derived class.
void CTwoListDlg::Open() {
  left_->setUpdatesEnabled(false);
  left_->DeleteAllRows();
  filled_ = false;
  try {
    LoadParents();
    filled_ = true;
    FillChildren();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    if (g_pLogFile) g_pLogFile->WriteError("Unexpected error in function " + std::string(steps_.open) + ".");
  }
  // Reached after an error too, since both handlers fall through; the list would otherwise stay
  // frozen.
  left_->setUpdatesEnabled(true);
  FitColumns(*left_);
}

bool CTwoListDlg::IsDeleted(IRecordShape& record) {
  LONG del = 0;
  ThrowIfFailed(record.get_Del(&del));
  return del != 0;
}

void CTwoListDlg::SelectRowOrFirst(CRecordListCtrl& list, int row) {
  // An empty list is left without a selection.
  if (list.GetItemCount() > 0) list.SelectRow(row < 0 ? 0 : row);
}

int CTwoListDlg::AddRightRow(const std::string& name, LONG item) {
  right_->AddRow(RowText1{false, {name}, static_cast<DWORD>(item)});
  // Relies on AddRow appending, which makes the last row the new one.
  return right_->GetItemCount() - 1;
}

void CTwoListDlg::FinishChildren(int wantedRow, const std::string& caption) {
  SelectRowOrFirst(*right_, wantedRow);
  right_->SetColumnText(0, caption);
}

void CTwoListDlg::FillChildren() {
  const LONG position = PositionAtMark(*left_);
  // Compares record positions, so selecting another row and coming back loads the children again.
  if (position < 0 || position == shownParent_) return;
  right_->setUpdatesEnabled(false);
  right_->DeleteAllRows();
  RunReported(steps_.fill, [&] { LoadChildren(position); });
  right_->setUpdatesEnabled(true);
  FitColumns(*right_);
  shownParent_ = position;
}

void CTwoListDlg::OnOK() {
  try {
    ReadChoice(PositionAtMark(*left_), PositionAtMark(*right_));
  } catch (const ComError& error) {
    ReportComError(error);
    return;
  } catch (...) {
    ReportUnexpectedError(steps_.ok);
  }
  accept();
}

// Every column of a list takes an equal share of its width.
void CTwoListDlg::FitColumns(CRecordListCtrl& list) {
  const int columns = list.GetColumnCount();
  if (columns == 0) return;
  // Whole pixels: a width of 205 with 2 columns gives 102 each and leaves 1 unused.
  const int width = list.viewport()->width() / columns;
  for (int column = 0; column < columns; ++column) list.setColumnWidth(column, width);
}

bool CTwoListDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    if (watched == left_->viewport()) FitColumns(*left_);
    if (watched == right_->viewport()) FitColumns(*right_);
  }
  // The resize is only observed; passing it on lets the viewport handle it as usual.
  return QDialog::eventFilter(watched, event);
}
