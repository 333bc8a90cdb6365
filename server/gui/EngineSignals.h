#pragma once
// CEngineSignals: the engine's sink for the windows. The engine reports on
// its worker threads; every line, progress step and the exit point is
// re-emitted as a queued signal, so the windows receive them in order on the
// window thread. A stop question is asked on the window thread while the
// asking thread waits for the answer.

#include <QColor>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>

#include "server/engine/EngineSink.h"

Q_DECLARE_METATYPE(engine::Progress)

class CEngineSignals : public QObject, public IEngineSink {
  Q_OBJECT

 public:
  // Asks the question on the window thread; true for Yes.
  using Asker = std::function<bool(const QString& question)>;

  explicit CEngineSignals(QObject* parent = nullptr);

  void SetAsker(Asker asker) { asker_ = std::move(asker); }
  // True once a question that ends the program with the stop ("... and
  // exit?") was answered Yes.
  bool ExitConfirmed() const { return exitConfirmed_; }

  void OnLine(const ActivityLine& line) override;
  void OnProgress(const engine::Progress& progress) override;
  void OnExitPoint() override;
  bool Confirm(const std::string& question) override;

  // The pane's colour of a line kind: red, blue, or none for the default colour.
  static QColor KindColour(int kind);

 signals:
  void LineAdded(int kind, const QString& line);
  void ProgressChanged(const engine::Progress& progress);
  void ExitPointReached();

 private:
  bool Ask(const QString& question);

  Asker asker_;
  std::atomic<bool> exitConfirmed_{false};
};
