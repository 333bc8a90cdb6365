#include "manager/import/FolderScanWorker.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>

CFolderScanWorker::CFolderScanWorker(QString folder, ImportFormats formats, bool subfolders, QObject* parent)
    : QThread(parent), folder_(std::move(folder)), formats_(formats), subfolders_(subfolders) {}

CFolderScanWorker::~CFolderScanWorker() { wait(); }

void CFolderScanWorker::run() {
  clock_.start();
  ScanFolder(folder_);
}

void CFolderScanWorker::ScanFolder(const QString& folder) {
  // Names in the folder's order, without following links into other trees.
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir()) {
      if (subfolders_ && !entry.isSymLink()) ScanFolder(entry.filePath());
    } else {
      ShowElapsed();
      const QString path = entry.filePath();
      if (CImportRules::IsWanted(path.toStdString(), formats_)) emit FileFound(path);
    }
    if (stopRequested_) return;
  }
}

void CFolderScanWorker::ShowElapsed() {
  const QString text = QStringLiteral("Please wait ... ") +
                       QTime(0, 0).addMSecs(static_cast<int>(clock_.elapsed())).toString("HH:mm:ss");
  if (text == lastStatus_) return;
  lastStatus_ = text;
  emit StatusChanged(text);
}
