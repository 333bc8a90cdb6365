#pragma once
// CStatisticsDlg: the figures of a statistics report, read from the database
// for a date range (or any date): the database statistics (resumes, inbox,
// last resume, active projects, users by level) or the recruiters statistics
// (candidates without an owner).

#include <QDialog>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "com/Types.h"

struct ReportRange {
  DATE from = 0;
  DATE to = 0;
  bool anyDate = false;
};

class CStatisticsDlg : public QDialog {
  Q_OBJECT

 public:
  enum Kind { kDatabase, kRecruiters };
  using Rows = std::vector<std::pair<std::string, std::string>>;

  // Reads the figures; a failure is reported (COM or unexpected error) and
  // gives nothing.
  static std::optional<Rows> Gather(Kind kind, const ReportRange& range);
  // "All dates" or "<from> - <to>".
  static std::string PeriodText(const ReportRange& range);

  CStatisticsDlg(Kind kind, const ReportRange& range, const Rows& rows, QWidget* parent = nullptr);

  const Rows& Figures() const { return rows_; }

 private:
  Rows rows_;
};
