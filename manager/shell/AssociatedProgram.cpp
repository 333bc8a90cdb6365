#include "manager/shell/AssociatedProgram.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#include "manager/shell/ClientHelpers.h"
#include "manager/shell/StringIds.h"
#include "manager/shell/StringTable.h"
#include "ui/PlainText.h"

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

// Runs xdg-open on `target`; when it ends without having opened it (no
// program for the type, no desktop), the user is told where `shown` is. The
// process is not detached: its end is the only word on whether the desktop
// opened the file. Without a desktop xdg-open waits for the program it
// started; ending the client then ends only xdg-open, not that program.
bool StartOpener(const QString& target, const std::string& shown) {
  auto* opener = new QProcess(qApp);
  opener->setStandardOutputFile(QProcess::nullDevice());
  opener->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(opener, &QProcess::finished, opener, [opener, shown](int code, QProcess::ExitStatus status) {
    opener->deleteLater();
    if (status != QProcess::NormalExit || code != 0) ShowWhereFileIs(shown);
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

bool OpenWithAssociatedProgram(const std::string& path, int) {
  if (IsWebAddress(path)) return StartOpener(QUrl(QString::fromStdString(path)).toString(QUrl::FullyEncoded), path);
  if (!IsDocumentFile(path)) return false;
  // An absolute path never reads as one of xdg-open's options.
  return StartOpener(QFileInfo(QString::fromStdString(path)).absoluteFilePath(), path);
}

void OpenOrShowWhere(const std::string& path) {
  if (!OpenWithAssociatedProgram(path)) ShowWhereFileIs(path);
}

void ShowWhereFileIs(const std::string& path) {
  const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  QString text;
  if (IsWebAddress(path))
    text = QString("No web browser could be started. The page's address is:\n%1").arg(QString::fromStdString(path));
  else if (!QFileInfo(file).isFile())
    text = QString("The file was not found:\n%1").arg(file);
  else if (!IsDocumentFile(path))
    text = QString("The file is not a document, so it is not opened. It is at:\n%1").arg(file);
  else
    text = QString("No program on this computer could open the file. It is at:\n%1").arg(file);
  QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : MainWindow();
  ShowPlainBox(parent, QMessageBox::Information, QString::fromStdString(LoadResString(str::kAppTitle)), text);
}
