/*
 * Reads the figures of a statistics report through the COM report object and shows them in a form.
 * Gather runs first and turns the figures into name and value pairs; the dialog is then built from
 * those pairs and makes no database call itself. Because Gather can return nothing, a caller has
 * to check its result before building the dialog.
 */
#include "manager/shell/StatisticsDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "flow/NLFlow.h"
#include "manager/shell/ClientFormats.h"
#include "manager/shell/ClientHelpers.h"
#include "ui/Label.h"

namespace {

std::string Number(LONG value) { return std::to_string(value); }

CStatisticsDlg::Rows DatabaseRows(IReport& report, const ReportRange& range) {
  // The range is handed over first; the getters below then read the single figures from the same
  // object. With anyDate set, from and to are still passed, along with the flag 1.
  ThrowIfFailed(report.DbStatistics(range.from, range.to, range.anyDate ? 1 : 0));
  LONG resumes = 0, inbox = 0, projects = 0, admins = 0, managers = 0, recruiters = 0;
  DATE last = 0;
  ThrowIfFailed(report.get_Resumes(&resumes));
  ThrowIfFailed(report.get_Inbox(&inbox));
  ThrowIfFailed(report.get_LastResume(&last));
  ThrowIfFailed(report.get_ActiveProjects(&projects));
  ThrowIfFailed(report.get_Admins(&admins));
  ThrowIfFailed(report.get_Managers(&managers));
  ThrowIfFailed(report.get_Recruiters(&recruiters));
  return {{"Resumes", Number(resumes)},
          {"Messages in the inbox", Number(inbox)},
          {"Last resume", last > 0 ? FormatShortDate(last) : "-"},
          {"Active projects", Number(projects)},
          {"Users", Number(admins + managers + recruiters)},
          {"Administrators", Number(admins)},
          {"Managers", Number(managers)},
          {"Recruiters", Number(recruiters)}};
}

// The single figure comes back directly through the out parameter, so no getter follows.
CStatisticsDlg::Rows RecruiterRows(IReport& report, const ReportRange& range) {
  LONG free = 0;
  ThrowIfFailed(report.GetFreeCandidates(range.from, range.to, range.anyDate ? 1 : 0, &free));
  return {{"Candidates without a recruiter", Number(free)}};
}

}  // namespace

std::optional<CStatisticsDlg::Rows> CStatisticsDlg::Gather(Kind kind, const ReportRange& range) {
  // Stays empty when a call inside the lambda throws, since the assignment to rows is its last
  // step.
  std::optional<Rows> rows;
  RunReported(kind == kDatabase ? "CCustomReport::RunDbaseStatistics()" : "CCustomReport::RunRecruiter()", [&] {
    ComPtr<IReport> report;
    ThrowIfFailed(CreateInstance(CLSID_ReportObj, &report));
    // A kind other than kDatabase takes the recruiters branch.
    rows = kind == kDatabase ? DatabaseRows(*report.Get(), range) : RecruiterRows(*report.Get(), range);
  });
  return rows;
}

std::string CStatisticsDlg::PeriodText(const ReportRange& range) {
  // The dates are not looked at when any date is allowed, so they may be left at 0.
  if (range.anyDate) return "All dates";
  return FormatShortDate(range.from) + " - " + FormatShortDate(range.to);
}

CStatisticsDlg::CStatisticsDlg(Kind kind, const ReportRange& range, const Rows& rows, QWidget* parent)
    : QDialog(parent), rows_(rows) {
  setObjectName("StatisticsDlg");
  const QString title = kind == kDatabase ? "Database statistics" : "Recruiters statistics";
  setWindowTitle(title);
  auto* header = new CLabel(title);
  header->SetFontStyle(0x241);
  auto* form = new QFormLayout;
  form->addRow("Period:", new QLabel(QString::fromStdString(PeriodText(range))));
  for (const auto& [name, value] : rows_) {
    auto* figure = new QLabel(QString::fromStdString(value));
    figure->setObjectName(QString::fromStdString(name));
    figure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QString::fromStdString(name + ":"), figure);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setObjectName("close");
  // The Close button has the reject role, so pressing it arrives as rejected, not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(340);
}
