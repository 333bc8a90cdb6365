/*
 * Carries engine reports from the thread they are made on to this object's own thread, where the
 * signals are emitted. Reports are queued and return at once, but a question holds its thread
 * until it is answered. Without an asker, a question counts as answered Yes.
 */
#include "server/gui/EngineSignals.h"

#include <QMetaObject>
#include <QThread>

CEngineSignals::CEngineSignals(QObject* parent) : QObject(parent) { qRegisterMetaType<engine::Progress>(); }

QColor CEngineSignals::KindColour(int kind) {
  switch (kind) {
    case engine::kLineRed:
      return QColor(255, 0, 0);
    case engine::kLineBlue:
      return QColor(0, 0, 255);
    default:
      return QColor();
  }
}

void CEngineSignals::OnLine(const ActivityLine& line) {
  // The text is converted before queuing, because the line need not outlive this call.
  QMetaObject::invokeMethod(
      this,
      [this, kind = static_cast<int>(line.kind), text = QString::fromStdString(line.line)] {
        emit LineAdded(kind, text);
      },
      Qt::QueuedConnection);
}

void CEngineSignals::OnProgress(const engine::Progress& progress) {
  QMetaObject::invokeMethod(
      this, [this, progress] { emit ProgressChanged(progress); }, Qt::QueuedConnection);
}

void CEngineSignals::OnExitPoint() {
  QMetaObject::invokeMethod(
      this, [this] { emit ExitPointReached(); }, Qt::QueuedConnection);
}

bool CEngineSignals::Confirm(const std::string& question) {
  const QString text = QString::fromStdString(question);
  bool yes = false;
  // A blocking queued call to its own thread would wait for itself for ever, hence the direct
  // call.
  if (QThread::currentThread() == thread())
    yes = Ask(text);
  else
    QMetaObject::invokeMethod(
        this, [this, &text] { return Ask(text); }, Qt::BlockingQueuedConnection, &yes);
  // The wording decides here: a question with another ending would not set the flag. Nothing in
  // this class resets it.
  if (yes && text.endsWith("and exit?")) exitConfirmed_ = true;
  return yes;
}

bool CEngineSignals::Ask(const QString& question) { return asker_ ? asker_(question) : true; }
