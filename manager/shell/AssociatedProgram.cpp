#include "manager/shell/AssociatedProgram.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace {

// Resumes, reports and exports as the client writes and receives them.
const QStringList kDocumentExtensions = {"doc", "docx", "rtf", "txt", "pdf", "htm", "html", "odt",
                                         "xls", "xlsx", "csv", "eml", "wpd", "wps", "xml"};

// Content types that run something when "opened".
const QStringList kProgramTypes = {
    "application/x-executable",        "application/x-sharedlib", "application/x-shellscript",
    "application/x-desktop",           "application/x-elf",       "application/x-msdownload",
    "application/x-ms-dos-executable", "application/x-perl",      "text/x-python",
    "application/x-pie-executable"};

bool IsProgramContent(const QString& path) {
  QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent);
  for (const QString& program : kProgramTypes)
    if (type.inherits(program)) return true;
  return false;
}

}  // namespace

bool HasDocumentExtension(const std::string& path) {
  QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  return kDocumentExtensions.contains(suffix);
}

bool IsDocumentFile(const std::string& path) {
  QFileInfo file(QString::fromStdString(path));
  if (!HasDocumentExtension(path) || !file.isFile() || file.isExecutable()) return false;
  return !IsProgramContent(file.absoluteFilePath());
}

bool IsWebAddress(const std::string& address) {
  QUrl url(QString::fromStdString(address));
  return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

bool OpenWithAssociatedProgram(const std::string& path, int) {
  if (IsWebAddress(path))
    return QProcess::startDetached("xdg-open", {QUrl(QString::fromStdString(path)).toString(QUrl::FullyEncoded)});
  if (!IsDocumentFile(path)) return false;
  // An absolute path never reads as one of xdg-open's options.
  return QProcess::startDetached("xdg-open", {QFileInfo(QString::fromStdString(path)).absoluteFilePath()});
}
