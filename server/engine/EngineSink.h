#pragma once
// IEngineSink: where the engine's reports go: the activity pane of the
// window, or standard output when the server runs without windows.

#include <string>

struct EngineReport {
  int code;          // the event code (engine::EventCode)
  int kind;          // engine::LineKind of a line; -1 for a code without a text
  std::string text;  // the report's text ("" for a code without one)
  std::string line;  // the activity line: "%m/%d/%Y %H:%M:%S " + text + "\n" ("" without a text)
};

class IEngineSink {
 public:
  virtual ~IEngineSink() = default;
  // Every report, on the thread that made it; lines never come in pieces.
  // Code 17 (kEventExitPoint) means the engine is idle and the program may end.
  virtual void OnReport(const EngineReport& report) = 0;
  // A stop question ("Do you really want to stop active email session?" …):
  // true for Yes.
  virtual bool Confirm(const std::string& question) = 0;
};
