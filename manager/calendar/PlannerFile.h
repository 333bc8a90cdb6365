#pragma once
// The user's calendar file, planner_<userId>.dat in his documents folder.
// Every save goes through a temporary file renamed over the old one, so a
// failed write leaves the previous file whole. A file that cannot be read is
// moved aside (never overwritten by a later save) and reported.

#include <QString>
#include <vector>

#include "manager/calendar/Appointment.h"

class CPlannerFile {
 public:
  explicit CPlannerFile(QString path) : path_(std::move(path)) {}
  // "<documents folder>/planner_<userId>.dat".
  static QString PathForUser(int userId);

  const QString& Path() const { return path_; }

  struct Loaded {
    std::vector<CAppointment> appointments;
    QString warning;  // empty unless the user must be told
  };
  // The appointments in the file. No file yet: none, and a line in the log.
  // An unreadable file is renamed "<name>.unreadable-<date>-<time>" and the
  // warning says so; when even that fails, saving is refused from then on.
  Loaded Load();
  // Writes every appointment, making the folder when missing. False with
  // the reason in `error` when nothing was written.
  bool Save(const std::vector<CAppointment>& appointments, QString* error);

 private:
  QString path_;
  bool saveRefused_ = false;
  QString refusedBecause_;
};
