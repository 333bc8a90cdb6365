#pragma once
// The start-up load, run on a worker thread behind the splash: fills the
// shared collections in a fixed order and names each table as it goes. It
// reports through queued signals only; the splash shows what it hears.

#include <QObject>
#include <QString>

#include "com/Types.h"

class CLoadService : public QObject {
  Q_OBJECT

 public:
  // The user the projects are loaded for.
  CLoadService(LONG userId, SHORT accessLevel) : userId_(userId), accessLevel_(accessLevel) {}

 public slots:
  // Runs the load on the calling thread: the first failing step ends it.
  void Run();

 signals:
  // A table name to show ("Candidate Status" ...), or a failure's text.
  void TableText(const QString& text);
  // ok false: error is the failure's text ("LoadService tables error." for a
  // COM error without a description), already logged.
  void Finished(bool ok, const QString& error);

 private:
  void LoadTables();
  void Show(int stringId);

  LONG userId_;
  SHORT accessLevel_;
};
