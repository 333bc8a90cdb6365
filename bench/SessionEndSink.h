#pragma once
// What the server benchmarks that run one e-mail session keep of the
// engine's events: every activity line, the end of the first session and the
// engine's exit point, which they wait for.

#include <condition_variable>
#include <mutex>
#include <string>

#include "server/engine/EngineEvents.h"
#include "server/engine/EngineSink.h"

class SessionEndSink : public IEngineSink {
 public:
  void OnLine(const ActivityLine& line) override;
  void OnProgress(const engine::Progress& progress) override;
  void OnExitPoint() override;
  bool Confirm(const std::string&) override { return true; }

  // Returns when the first session has ended (the mail bar turned idle).
  void WaitForSession();
  // Returns when the engine has reached its exit point.
  void WaitForExit();
  // The lines so far, one a line; with `redOnly`, the red ones alone.
  std::string Lines(bool redOnly = false);
  // The last line holding `text`; "" when none does.
  std::string LastLineWith(const std::string& text);

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool sessionEnded_ = false;
  bool exited_ = false;
  std::string lines_;
  std::string redLines_;
};
