/*
 * Asks for a report's date range and remembers the last confirmed answer in the registry options.
 * The constructor reads the two stored day numbers and the check, converting through DateOfDay;
 * accept converts back through DayNumber and writes all three. Cancel goes straight to
 * QDialog::reject, so it leaves the stored values alone.
 */
#include "manager/shell/ReportDateDlg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "ui/TipButton.h"

namespace {

const QDate kDayZero(1899, 12, 30);

}  // namespace

CReportDateDlg::CReportDateDlg(QWidget* parent)
    : QDialog(parent),
      from_(NewDateEdit(settings::kReportDateFrom, "dateFrom")),
      to_(NewDateEdit(settings::kReportDateTo, "dateTo")),
      any_(new QCheckBox("Any Date")) {
  setObjectName("ReportDateDlg");
  setWindowTitle("Select Date");
  any_->setObjectName("anyDate");
  any_->setChecked(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kReportAnyDate) != 0);

  auto* form = new QFormLayout;
  form->addRow("&Date From :", from_);
  form->addRow("&Date To :", to_);
  form->addRow(any_);
  auto* ok = new CTipButton("OK");
  ok->setObjectName("ok");
  ok->setDefault(true);
  auto* cancel = new CTipButton("Cancel");
  cancel->setObjectName("cancel");
  connect(ok, &QPushButton::clicked, this, &CReportDateDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  setMinimumWidth(260);
}

QDateEdit* CReportDateDlg::NewDateEdit(const char* valueName, const char* name) {
  auto* edit = new QDateEdit(DateOfDay(CRegistrySettings(settings::kKeyOptions).GetDword(valueName)));
  edit->setObjectName(name);
  edit->setCalendarPopup(true);
  edit->setDisplayFormat("MM.dd.yyyy");  // as the client shows dates
  edit->setMinimumWidth(140);
  return edit;
}

QDate CReportDateDlg::DateFrom() const { return from_->date(); }
QDate CReportDateDlg::DateTo() const { return to_->date(); }
// The two dates are returned whether or not this is ticked, so a caller must ask here before using
// them as a range.
bool CReportDateDlg::AnyDate() const { return any_->isChecked(); }

// Counts days from day zero: 31 December 1899 gives 1 and 1 January 1900 gives 2. Day zero and
// anything earlier give 0, which DateOfDay reads back as today.
DWORD CReportDateDlg::DayNumber(const QDate& date) {
  const qint64 days = kDayZero.daysTo(date);
  return days > 0 ? static_cast<DWORD>(days) : 0;
}

QDate CReportDateDlg::DateOfDay(DWORD day) {
  // Stored as a DWORD: a value with the top bit set is below 0, so today.
  const auto signedDay = static_cast<LONG>(day);
  return signedDay > 0 ? kDayZero.addDays(signedDay) : QDate::currentDate();
}

// Stores the values before the base class closes the dialog and emits accepted, so code that
// reacts to the signal already finds the new range. The dates are written even when "Any Date" is
// ticked, and so return the next time.
void CReportDateDlg::accept() {
  CRegistrySettings options(settings::kKeyOptions);
  options.SetDword(DayNumber(from_->date()), settings::kReportDateFrom);
  options.SetDword(DayNumber(to_->date()), settings::kReportDateTo);
  options.SetDword(any_->isChecked() ? 1 : 0, settings::kReportAnyDate);
  QDialog::accept();
}
