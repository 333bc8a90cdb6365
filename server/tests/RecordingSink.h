#pragma once
// A sink that keeps every report of an engine and lets a test wait for one;
// a hook runs on the reporting thread for each report (to cause a fault at a
// chosen moment of a session), and a question hook on the asking thread for
// each stop question, before it is answered Yes (to act in the middle of a
// stop's decision).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/engine/EngineSink.h"

class RecordingSink : public IEngineSink {
 public:
  using Hook = std::function<void(const EngineReport&)>;
  using QuestionHook = std::function<void(const std::string& question)>;

  void OnReport(const EngineReport& report) override;
  bool Confirm(const std::string& question) override;

  void SetHook(Hook hook);
  void SetQuestionHook(QuestionHook hook);
  // Waits (up to `timeout`) until `count` reports of the code were made.
  bool WaitForCode(int code, int count, std::chrono::seconds timeout = std::chrono::seconds(120));
  // Waits until `count` lines hold the text.
  bool WaitForText(const std::string& text, int count = 1, std::chrono::seconds timeout = std::chrono::seconds(120));

  int CountCode(int code);
  int CountText(const std::string& text);
  // The texts of the lines, in order.
  std::vector<std::string> Texts();
  // The lines that hold `text`, with their kinds.
  std::vector<std::pair<int, std::string>> LinesWith(const std::string& text);
  std::vector<std::string> Questions();
  std::string Dump();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<EngineReport> reports_;
  std::vector<std::string> questions_;
  std::shared_ptr<Hook> hook_;  // shared, so a hook keeps its own state between calls
  std::shared_ptr<QuestionHook> questionHook_;
};
