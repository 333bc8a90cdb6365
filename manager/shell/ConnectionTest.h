#pragma once
// The logon dialog's connection test, run on a worker thread: it makes its own
// engine object (one thread per object), opens the connection from the
// settings the dialog has just saved and reports back through a queued
// signal. It never touches a widget and never shows a box.

#include <QObject>
#include <QString>

class CConnectionTest : public QObject {
  Q_OBJECT

 public:
  enum class Mode { Logon, Check };
  enum class Outcome { Connected, EngineMissing, Failed };
  Q_ENUM(Mode)
  Q_ENUM(Outcome)

  explicit CConnectionTest(Mode mode) : mode_(mode) {}

 public slots:
  // Runs the test on the calling thread and emits Finished.
  void Run();

 signals:
  // text: the failure's description for Failed ("COM Server NLEngineDb.dll
  // is not found ..." when it has none), empty otherwise.
  void Finished(CConnectionTest::Outcome outcome, const QString& text);

 private:
  Mode mode_;
};
