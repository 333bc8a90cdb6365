/*
 * Creates, fills and closes one export file, keeping the reason of a failure in error_ for the
 * caller to show. Create must succeed before Write is used, and Close decides whether the file is
 * complete. After a failure the caller removes the file, as nothing here deletes it unasked.
 */
#include "manager/export/ExportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Names passed over before giving up: a folder holding that many exports is
// not one to write into.
constexpr int kMaxNamesTried = 10000;

QString FileName(int number) { return QString("Hirobe%1.csv").arg(number); }

// exists() follows links and is false for one whose target is gone, so links are asked for
// separately.
bool NameTaken(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

}  // namespace

// Shared by all exports of the process, so a later export starts its search after the last number
// tried.
int CExportFile::s_counter = 0;

QString CExportFile::DocumentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

bool CExportFile::Create(const QString& folder) {
  error_.clear();
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    error_ = QString("The export file could not be made: the folder \"%1\" cannot be created.").arg(folder);
    return false;
  }
  const QDir dir(folder);
  for (int tried = 0; tried < kMaxNamesTried; ++tried) {
    // The counter is raised before use, so the first name is Hirobe1.csv. If 1 and 2 are taken,
    // the third turn makes Hirobe3.csv.
    path_ = dir.filePath(FileName(++s_counter));
    file_.setFileName(path_);
    // O_EXCL: an existing file or link is never opened; the file is the user's alone.
    if (file_.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      return true;
    // The name is free, so the failure has another cause, such as a folder without write
    // permission, and trying more numbers would not help.
    if (!NameTaken(path_)) break;
  }
  error_ = QString("The export file \"%1\" could not be made: %2.").arg(path_, file_.errorString());
  return false;
}

bool CExportFile::Write(const std::string& bytes) {
  const auto size = static_cast<qint64>(bytes.size());
  if (file_.write(bytes.data(), size) == size) return true;
  error_ = QString("The export file \"%1\" could not be written: %2.").arg(path_, file_.errorString());
  return false;
}

bool CExportFile::Close() {
  if (!file_.isOpen()) return error_.isEmpty();
  // Flushed separately because close() returns no result that would tell of data left unwritten.
  const bool flushed = file_.flush();
  file_.close();
  if (flushed && file_.error() == QFileDevice::NoError) return true;
  error_ = QString("The export file \"%1\" could not be written: %2.").arg(path_, file_.errorString());
  return false;
}

void CExportFile::Remove() {
  file_.close();
  QFile::remove(path_);
}
