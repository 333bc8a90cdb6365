/*
 * Asks for a date and a panel, and keeps the answer in members apart from the input fields. The
 * fields start from the constructor's values and are copied back only on OK, so after Cancel the
 * getters still give the starting date and view type.
 */
#include "manager/calendar/GoToDateDlg.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

CGoToDateDlg::CGoToDateDlg(const QDate& date, int viewType, Qt::DayOfWeek firstDayOfWeek, QWidget* parent)
    : QDialog(parent), date_(date), viewType_(ViewTypeOrNone(viewType)) {
  setWindowTitle("Go To Date");
  dateEdit_ = new QDateEdit(date, this);
  dateEdit_->setObjectName("date");
  dateEdit_->setCalendarPopup(true);
  // The popup calendar is there to be set up only after setCalendarPopup(true); before that
  // calendarWidget() returns null.
  dateEdit_->calendarWidget()->setFirstDayOfWeek(firstDayOfWeek);
  showIn_ = new QComboBox(this);
  showIn_->setObjectName("showIn");
  showIn_->addItems({"Day panel", "Work week panel", "Week panel", "Month panel"});
  // The items stand in view-type order, so index and type are the same number; -1 leaves nothing
  // selected.
  showIn_->setCurrentIndex(viewType_);
  auto* fields = new QFormLayout;
  fields->addRow("Date:", dateEdit_);
  fields->addRow("Show in:", showIn_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(buttons);
}

int CGoToDateDlg::ViewTypeOrNone(int viewType) { return viewType >= 0 && viewType <= 3 ? viewType : -1; }

void CGoToDateDlg::accept() {
  viewType_ = showIn_->currentIndex();
  date_ = dateEdit_->date();
  QDialog::accept();
}
