#pragma once
// A sink that keeps every event of an engine and lets a test wait for one;
// a hook runs on the reporting thread for each report (to cause a fault at a
// chosen moment of a session), and a question hook on the asking thread for
// each stop question, before it is answered (Yes unless the test says No;
// to act in the middle of a stop's decision).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "server/engine/EngineSink.h"

// One event the engine gave the sink: a line (kind and text), progress, or the exit point.
struct EngineReport {
  std::optional<engine::LineKind> kind;  // for a line
  std::string text;                      // a line's text; "" for the others
  std::optional<engine::Progress> progress;
  bool exitPoint = false;
};

namespace engine {
void PrintTo(const Progress& progress, std::ostream* out);
}

inline constexpr engine::Progress kMailStep{engine::Bar::kMail, engine::BarStep::kStep};
inline constexpr engine::Progress kMailIdle{engine::Bar::kMail, engine::BarStep::kIdle};

class RecordingSink : public IEngineSink {
 public:
  using Hook = std::function<void(const EngineReport&)>;
  using QuestionHook = std::function<void(const std::string& question)>;

  void OnLine(const ActivityLine& line) override;
  void OnProgress(const engine::Progress& progress) override;
  void OnExitPoint() override;
  bool Confirm(const std::string& question) override;

  void SetHook(Hook hook);
  void SetQuestionHook(QuestionHook hook);
  // The answer to the stop questions from now on.
  void AnswerQuestions(bool yes);
  // Waits (up to `timeout`) until `count` such progress events were made.
  bool WaitForProgress(const engine::Progress& progress, int count,
                       std::chrono::seconds timeout = std::chrono::seconds(120));
  bool WaitForExitPoint(int count, std::chrono::seconds timeout = std::chrono::seconds(120));
  // Waits until `count` lines hold the text.
  bool WaitForText(const std::string& text, int count = 1, std::chrono::seconds timeout = std::chrono::seconds(120));

  int CountProgress(const engine::Progress& progress);
  int CountExitPoints();
  int CountLines(engine::LineKind kind);
  int CountText(const std::string& text);
  // The texts of the lines, in order.
  std::vector<std::string> Texts();
  // The lines that hold `text`, with their kinds.
  std::vector<std::pair<int, std::string>> LinesWith(const std::string& text);
  // The progress events of one bar, in order.
  std::vector<engine::Progress> ProgressOf(engine::Bar bar);
  std::vector<std::string> Questions();
  std::string Dump();

 private:
  void Record(EngineReport report);
  bool WaitFor(const std::function<bool(const EngineReport&)>& match, int count, std::chrono::seconds timeout);
  int Count(const std::function<bool(const EngineReport&)>& match);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<EngineReport> reports_;
  std::vector<std::string> questions_;
  bool answer_ = true;
  std::shared_ptr<Hook> hook_;  // shared, so a hook keeps its own state between calls
  std::shared_ptr<QuestionHook> questionHook_;
};
