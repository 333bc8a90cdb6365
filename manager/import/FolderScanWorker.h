#pragma once
// The folder scan of the resume files page: lists the regular files of a
// folder (and of its subfolders when asked) whose format is switched on, each
// folder's entries in name order. A symbolic link, to a file or to a folder,
// is never followed, and FIFOs, devices and sockets are never listed; each
// one whose name asks for it is named (FileSkipped). Each file found comes
// with its identity, so that the import reads that very file from the chosen
// folder down (CSourceFileCopy); a regular file it does not list is named
// with the reason (FileSkipped). It never
// touches a widget: the files found go to the GUI thread in batches (a few a
// second, of at most a thousand files), and the elapsed-time text when it
// changes, as queued signals. A stop is read after each entry.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "manager/controls/ClientWorker.h"
#include "manager/import/ImportRules.h"
#include "manager/import/SourceFileCopy.h"

class CFolderScanWorker : public CClientWorker {
  Q_OBJECT

 public:
  // `folder` ends with "/".
  CFolderScanWorker(QString folder, ImportFormats formats, bool subfolders, QObject* parent = nullptr);
  ~CFolderScanWorker() override;

 signals:
  // The files found since the last batch, in scan order, and where and what
  // each was.
  void FilesFound(const QStringList& paths, const ScannedFiles& scanned);
  // "Please wait ... hh:mm:ss", sent only when it changed.
  void StatusChanged(const QString& text);
  // An entry that would have been listed (or, a folder, scanned) were it a
  // regular file (a folder), and what it is instead; or a regular file of a
  // format the import does not read, and why.
  void FileSkipped(const QString& path, const QString& reason);

 protected:
  void run() override;

 private:
  void ScanFolder(const QString& folder);
  void Found(const QString& path);
  void Skipped(const QString& path, SourceKind kind);
  void SendFound();
  void ShowElapsed();

  QString folder_;
  ImportFormats formats_;
  bool subfolders_;
  QElapsedTimer clock_;
  QString lastStatus_;
  QStringList found_;
  ScannedFiles scanned_;
  QElapsedTimer sinceSent_;
};

Q_DECLARE_METATYPE(ScannedFiles)
