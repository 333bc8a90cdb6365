#pragma once
// The calendar file's content: a JSON document of our own, versioned, that
// holds every appointment of one user (series with their rules and
// exceptions included). JSON rather than a binary stream: a file cut short
// or damaged fails to parse as a whole instead of yielding half-read
// records, unknown keys of a later minor change are skipped, and a support
// engineer can read it.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "manager/calendar/Appointment.h"

class CPlannerFileFormat {
 public:
  // The version this build writes and the newest it reads.
  static constexpr int kVersion = 1;

  static QByteArray Encode(const std::vector<CAppointment>& appointments);
  // The appointments of `content`; nothing (and the reason in `error`) when
  // it is no calendar file of a version this build reads, is cut short, or
  // holds an appointment without valid times.
  static std::optional<std::vector<CAppointment>> Decode(const QByteArray& content, QString* error);
};
