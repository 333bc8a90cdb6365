#include "manager/import/FolderScanWorker.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <vector>

namespace {

// A batch goes to the page when it is this old or this large: the page's
// list follows the scan a few times a second, and the page lists a batch
// without keeping its window from answering.
constexpr qint64 kBatchMilliseconds = 100;
constexpr qsizetype kBatchFiles = 1000;

}  // namespace

CFolderScanWorker::CFolderScanWorker(QString folder, ImportFormats formats, bool subfolders, QObject* parent)
    : CClientWorker(parent), folder_(std::move(folder)), formats_(formats), subfolders_(subfolders) {
  qRegisterMetaType<ScannedFiles>();
}

CFolderScanWorker::~CFolderScanWorker() { wait(); }

void CFolderScanWorker::run() {
  clock_.start();
  sinceSent_.start();
  ScanFolder(folder_);
  SendFound();
}

void CFolderScanWorker::ScanFolder(const QString& folder) {
  // The iterator describes each entry itself (a link as a link) from the
  // folder's own listing, without following it.
  std::vector<QFileInfo> entries;
  QDirIterator listing(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  while (listing.hasNext() && !StopRequested()) entries.push_back(listing.nextFileInfo());
  std::sort(entries.begin(), entries.end(),
            [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
  for (const QFileInfo& entry : entries) {
    if (StopRequested()) return;
    const QString path = folder + entry.fileName();
    const bool wanted = CImportRules::IsWanted(path.toStdString(), formats_);
    // isDir() and isFile() follow a link: a link is told apart first.
    if (entry.isSymLink()) {
      if (wanted || (subfolders_ && entry.isDir())) Skipped(path, SourceKind::SymbolicLink);
      continue;
    }
    if (entry.isDir()) {
      if (subfolders_) ScanFolder(path + '/');
      continue;
    }
    ShowElapsed();
    if (!wanted) {
      // A regular file the import will not read is named with why.
      if (entry.isFile())
        emit FileSkipped(path, QString::fromStdString(*CImportRules::NotListedReason(path.toStdString(), formats_)));
      continue;
    }
    if (entry.isFile()) {
      Found(path);
    } else if (std::optional<SourceKind> kind = CSourceFileCopy::KindAt(path.toStdString())) {
      Skipped(path, *kind);
    }
  }
}

void CFolderScanWorker::Skipped(const QString& path, SourceKind kind) {
  emit FileSkipped(path, QString::fromUtf8(CSourceFileCopy::KindName(kind)));
}

void CFolderScanWorker::Found(const QString& path) {
  ScannedFile scanned{folder_.toStdString()};
  // A file gone, or no longer a regular one, since the listing is passed over.
  if (!CSourceFileCopy::Identify(path.toStdString(), scanned)) return;
  found_ << path;
  scanned_.insert_or_assign(path.toStdString(), std::move(scanned));
  if (found_.size() >= kBatchFiles || sinceSent_.elapsed() >= kBatchMilliseconds) SendFound();
}

void CFolderScanWorker::SendFound() {
  if (!found_.isEmpty()) emit FilesFound(found_, scanned_);
  found_.clear();
  scanned_.clear();
  sinceSent_.restart();
}

void CFolderScanWorker::ShowElapsed() {
  const QString text = QStringLiteral("Please wait ... ") +
                       QTime(0, 0).addMSecs(static_cast<int>(clock_.elapsed())).toString("HH:mm:ss");
  if (text == lastStatus_) return;
  lastStatus_ = text;
  emit StatusChanged(text);
}
