#pragma once
// The folder scan of the resume files page: lists the files of a folder (and
// of its subfolders when asked) whose format is switched on. It never touches
// a widget: each file found and the elapsed-time text go to the GUI thread
// as queued signals. Stop is a flag read after each entry.

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <atomic>

#include "manager/import/ImportRules.h"

class CFolderScanWorker : public QThread {
  Q_OBJECT

 public:
  CFolderScanWorker(QString folder, ImportFormats formats, bool subfolders, QObject* parent = nullptr);
  ~CFolderScanWorker() override;

  void Stop() { stopRequested_ = true; }

 signals:
  void FileFound(const QString& path);
  // "Please wait ... hh:mm:ss", sent only when it changed.
  void StatusChanged(const QString& text);

 protected:
  void run() override;

 private:
  void ScanFolder(const QString& folder);
  void ShowElapsed();

  QString folder_;
  ImportFormats formats_;
  bool subfolders_;
  std::atomic<bool> stopRequested_{false};
  QElapsedTimer clock_;
  QString lastStatus_;
};
