#pragma once
// The engine's states and the typed events of its threads: activity lines
// (colour in the pane, level in the log file), progress of the two bars and
// the requests a worker makes to the engine.

#include <string>
#include <variant>

namespace engine {

// Engine state: stopped, started, initializing.
enum EngineState : int { kStateStopped = 1, kStateStarted = 3, kStateInitializing = 4 };

// Kinds of activity lines: default colour (log level 1), red (level 0), blue (level 2).
enum LineKind : int { kLineDefault = 0, kLineRed = 1, kLineBlue = 2 };

// The progress panel's bars and what a report does to one.
enum class Bar { kMail, kReparse };
enum class BarStep {
  kStart,  // the bar starts; range: the messages or resumes to go through
  kStep,
  kEnd,
  kIdle,  // the mail bar shows its idle text: the session is over
};
struct Progress {
  Bar bar;
  BarStep step;
  int range = 0;
  bool operator==(const Progress&) const = default;
};

// A line of a worker.
struct Line {
  LineKind kind;
  std::string text;
};
// A failure that stops the engine; shown as a red line.
struct Fatal {
  std::string text;
};
// What a worker asks of the engine.
enum class Request {
  kReparse,  // begin the database reparse
  kRestart,  // the projects changed: start the engine again
};

using WorkerReport = std::variant<Line, Fatal, Progress, Request>;

}  // namespace engine
