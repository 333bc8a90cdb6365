#pragma once
// The engine's states, the codes its jobs report with, and the kinds of
// activity lines (colour in the pane, level in the log file).

namespace engine {

// Engine state: stopped, started, initializing.
enum EngineState : int { kStateStopped = 1, kStateStarted = 3, kStateInitializing = 4 };

// Codes of ReportEvent. Codes 0 to 5 carry a text, the others none.
enum EventCode : int {
  kEventMessage = 0,         // a line
  kEventFatal = 1,           // a fatal error: the engine stops
  kEventNotice = 2,          // a notice line
  kEventStarted = 3,         // the engine has started
  kEventError = 4,           // an error that does not stop the engine
  kEventStopped = 5,         // the engine has stopped
  kEventMailBarStart = 7,    // progress: mail bar starts (range: the mail count)
  kEventMailBarEnd = 8,      // progress: mail bar ends
  kEventMailBarStep = 9,     // progress: mail bar steps
  kEventJobEnded = 10,       // a job ended under a stop request
  kEventReparseBarStart = 11,
  kEventReparseBarEnd = 12,
  kEventReparseBarStep = 13,
  kEventReparse = 14,        // begin the database reparse
  kEventRestart = 15,        // projects changed: start the engine again
  kEventExitPoint = 17,      // the engine is idle after an exit request
  kEventMailBarIdle = 18,    // progress: the mail bar shows its idle text
};

// Kinds of activity lines: default colour (log level 1), red (level 0), blue (level 2).
enum LineKind : int { kLineDefault = 0, kLineRed = 1, kLineBlue = 2 };

// True for the codes that carry a text.
constexpr bool CarriesText(int code) { return code >= kEventMessage && code <= kEventStopped; }

}  // namespace engine
