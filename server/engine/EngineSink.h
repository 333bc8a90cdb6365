#pragma once
// IEngineSink: where the engine's events go: the activity pane and the
// progress panel of the window, or standard output when the server runs
// without windows. Every event comes on the thread that caused it.

#include <string>

#include "server/engine/EngineEvents.h"

struct ActivityLine {
  engine::LineKind kind;
  std::string text;  // the report's text, beginning with its source ("Engine > " …)
  std::string line;  // as the pane shows it: "%m/%d/%Y %H:%M:%S " + text + "\n"
};

class IEngineSink {
 public:
  virtual ~IEngineSink() = default;
  // One activity line; lines never come in pieces.
  virtual void OnLine(const ActivityLine& line) = 0;
  virtual void OnProgress(const engine::Progress& progress) = 0;
  // The engine is idle after an exit request: the program may end.
  virtual void OnExitPoint() = 0;
  // A stop question ("Do you really want to stop active email session?" …):
  // true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
};
