#include "sharedgui/DocumentOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace {

// Resumes, reports and exports as the programs write and receive them.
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

// Runs xdg-open on `target`; when it ends without having opened it,
// `notOpened` runs. The process is not detached: its end is the only word on
// whether the desktop opened the file. Without a desktop xdg-open waits for
// the program it started; ending the program then ends only xdg-open, not
// that program.
bool StartOpener(const QString& target, std::function<void()> notOpened) {
  auto* opener = new QProcess(qApp);
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, notOpened = std::move(notOpened)](int code, QProcess::ExitStatus status) {
                     opener->deleteLater();
                     if ((status != QProcess::NormalExit || code != 0) && notOpened) notOpened();
                   });
  opener->start("xdg-open", {target});
  if (opener->waitForStarted()) return true;
  opener->disconnect();
  opener->deleteLater();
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

bool OpenDocument(const std::string& path, std::function<void()> notOpened) {
  if (IsWebAddress(path))
    return StartOpener(QUrl(QString::fromStdString(path)).toString(QUrl::FullyEncoded), std::move(notOpened));
  if (!IsDocumentFile(path)) return false;
  // An absolute path never reads as one of xdg-open's options.
  return StartOpener(QFileInfo(QString::fromStdString(path)).absoluteFilePath(), std::move(notOpened));
}
