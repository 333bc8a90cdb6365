/*
 * Reads and writes a user's calendar file without losing data that cannot be read. Load moves an
 * unreadable file aside and reports it in a warning; if the move fails, it makes every later Save
 * on this object refuse. Save replaces the file only once the new content is completely written.
 * Failures of both go to the log as well as to the caller.
 */
#include "manager/calendar/PlannerFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/LogFile.h"
#include "manager/calendar/PlannerFileFormat.h"
#include "manager/controls/ClientHelpers.h"

namespace {

void LogError(const QString& text) {
  // Without a log file the message is dropped here; the caller still gets its text.
  if (g_pLogFile) g_pLogFile->WriteError(text.toStdString());
}

QString AsideName(const QString& path) {
  return path + ".unreadable-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
}

}  // namespace

QString CPlannerFile::PathForUser(int userId) {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).filePath(QString("planner_%1.dat").arg(userId));
}

CPlannerFile::Loaded CPlannerFile::Load() {
  Loaded loaded;
  QFile file(path_);
  // A user who never kept an appointment has no file yet: nothing to say.
  if (!file.exists()) return loaded;
  QString reason;
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
  } else {
    const QByteArray content = file.readAll();
    file.close();
    // Decode fills in the reason when it refuses the content, and the warning below quotes it.
    if (auto appointments = CPlannerFileFormat::Decode(content, &reason)) {
      loaded.appointments = std::move(*appointments);
      return loaded;
    }
  }
  // Keep the unreadable file for the user (or support) to recover; a fresh
  // calendar starts beside it.
  QString aside = AsideName(path_);
  // The name is exact only to the second, so a second file within it gets "-2", the next "-3",
  // until a name is free.
  for (int n = 2; QFileInfo::exists(aside); ++n) aside = AsideName(path_) + QString("-%1").arg(n);
  // QFile::rename does not overwrite an existing file, so an earlier copy survives even if the
  // name was taken meanwhile.
  if (QFile::rename(path_, aside)) {
    loaded.warning = QString(
                         "The calendar file %1 could not be read: %2.\nIt was kept as %3, and a new calendar "
                         "file is started.")
                         .arg(path_, reason, aside);
  } else {
    // The unreadable file still stands at path_, and a save would replace it with the new, empty
    // calendar.
    saveRefused_ = true;
    refusedBecause_ = QString("the unreadable calendar file %1 could not be moved aside").arg(path_);
    loaded.warning = QString(
                         "The calendar file %1 could not be read: %2.\nIt could not be kept aside either, so no "
                         "change to the calendar is saved until the file is moved away.")
                         .arg(path_, reason);
  }
  LogError(loaded.warning);
  return loaded;
}

bool CPlannerFile::Save(const std::vector<CAppointment>& appointments, QString* error) {
  // Every failure leaves through here, so each is logged, told to the caller if `error` is given,
  // and returned as false.
  auto fail = [&](const QString& reason) {
    const QString text = QString("The calendar file %1 was not saved: %2.").arg(path_, reason);
    LogError(text);
    if (error) *error = text;
    return false;
  };
  if (saveRefused_) return fail(refusedBecause_);
  const QFileInfo info(path_);
  // mkpath also succeeds when the folder is already there.
  if (!QDir().mkpath(info.absolutePath())) return fail("its folder could not be made");
  // QSaveFile writes to a temporary file and puts it in place on commit, so a failure before that
  // leaves the old calendar as it was.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  // The calendar is the user's alone, whatever the umask.
  if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    file.cancelWriting();
    return fail(file.errorString());
  }
  const QByteArray content = CPlannerFileFormat::Encode(appointments);
  // A short write counts as failure just like -1; otherwise a cut-off calendar could be committed.
  if (file.write(content) != content.size()) {
    file.cancelWriting();
    return fail(file.errorString());
  }
  // Only now does the new content take the old file's place, and this step can fail too.
  if (!file.commit()) return fail(file.errorString());
  return true;
}
