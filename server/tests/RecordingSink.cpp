/*
 * Stores the events an engine reports, in arrival order, and lets a test count, wait for or print
 * them. The event callbacks funnel into Record, which appends under the mutex, wakes waiters and
 * then runs the hook; Confirm does the same for questions. The waiting and counting calls scan the
 * whole list from its start, so their counts are cumulative across sessions. One mutex guards the
 * reports, questions, answer and hooks, and the hooks are called with it released.
 */
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Both tables are indexed by the numeric value of an enumerator, so their order must follow
// engine::Bar and engine::BarStep.
const char* const kBars[] = {"mail", "reparse"};
const char* const kSteps[] = {"start", "step", "end", "idle"};

}  // namespace

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Progress's namespace.
// The range is printed for a start only: a reparse start of 3 gives "reparse bar start 3".
void engine::PrintTo(const Progress& progress, std::ostream* out) {
  *out << kBars[static_cast<int>(progress.bar)] << " bar " << kSteps[static_cast<int>(progress.step)];
  if (progress.step == BarStep::kStart) *out << " " << progress.range;
}

void RecordingSink::Record(EngineReport report) {
  std::shared_ptr<Hook> hook;
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(report);
    // Copying the pointer keeps the function alive for the call below even if SetHook replaces it
    // meanwhile.
    hook = hook_;
  }
  changed_.notify_all();
  // The mutex is not recursive, so a hook that counts reports or makes the engine report again
  // would deadlock if called under it. The report is already stored, so a waiter can wake before
  // the hook has finished.
  if (hook && *hook) (*hook)(report);
}

// The empty braces leave the optional progress unset; the filters tell the kinds of event apart by
// which member is set.
void RecordingSink::OnLine(const ActivityLine& line) { Record(EngineReport{line.kind, line.text, {}, false}); }

void RecordingSink::OnProgress(const engine::Progress& progress) { Record(EngineReport{{}, "", progress, false}); }

void RecordingSink::OnExitPoint() { Record(EngineReport{{}, "", {}, true}); }

bool RecordingSink::Confirm(const std::string& question) {
  std::shared_ptr<QuestionHook> hook;
  bool answer = true;
  {
    std::lock_guard lock(mutex_);
    questions_.push_back(question);
    hook = questionHook_;
    // The answer is fixed before the hook runs, so a hook calling AnswerQuestions affects the next
    // question, not this one.
    answer = answer_;
  }
  changed_.notify_all();
  // Outside the lock: the hook may wait for reports.
  if (hook && *hook) (*hook)(question);
  return answer;
}

void RecordingSink::AnswerQuestions(bool yes) {
  std::lock_guard lock(mutex_);
  answer_ = yes;
}

void RecordingSink::SetHook(Hook hook) {
  std::lock_guard lock(mutex_);
  // An empty function becomes a null pointer, which turns the hook off. A call already under way
  // is not waited for.
  hook_ = hook ? std::make_shared<Hook>(std::move(hook)) : nullptr;
}

void RecordingSink::SetQuestionHook(QuestionHook hook) {
  std::lock_guard lock(mutex_);
  questionHook_ = hook ? std::make_shared<QuestionHook>(std::move(hook)) : nullptr;
}

bool RecordingSink::WaitFor(const std::function<bool(const EngineReport&)>& match, int count,
                            std::chrono::seconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate is tested before sleeping, so reports already stored can satisfy the wait at
  // once; to wait for a new one, add the earlier count. It returns false if the count is still
  // short at the timeout. The match runs under the mutex and must not call back into the sink.
  return changed_.wait_for(lock, timeout,
                           [&] { return std::count_if(reports_.begin(), reports_.end(), match) >= count; });
}

int RecordingSink::Count(const std::function<bool(const EngineReport&)>& match) {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(reports_.begin(), reports_.end(), match));
}

bool RecordingSink::WaitForProgress(const engine::Progress& progress, int count, std::chrono::seconds timeout) {
  return WaitFor([&](const EngineReport& r) { return r.progress == progress; }, count, timeout);
}

bool RecordingSink::WaitForExitPoint(int count, std::chrono::seconds timeout) {
  return WaitFor([](const EngineReport& r) { return r.exitPoint; }, count, timeout);
}

bool RecordingSink::WaitForText(const std::string& text, int count, std::chrono::seconds timeout) {
  // Testing the kind keeps progress and exit point reports out, whose empty text would match an
  // empty search.
  return WaitFor([&](const EngineReport& r) { return r.kind && r.text.find(text) != std::string::npos; }, count,
                 timeout);
}

int RecordingSink::CountProgress(const engine::Progress& progress) {
  return Count([&](const EngineReport& r) { return r.progress == progress; });
}

int RecordingSink::CountExitPoints() {
  return Count([](const EngineReport& r) { return r.exitPoint; });
}

int RecordingSink::CountLines(engine::LineKind kind) {
  return Count([&](const EngineReport& r) { return r.kind == kind; });
}

int RecordingSink::CountText(const std::string& text) {
  return Count([&](const EngineReport& r) { return r.kind && r.text.find(text) != std::string::npos; });
}

std::vector<std::string> RecordingSink::Texts() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const EngineReport& report : reports_)
    if (report.kind) texts.push_back(report.text);
  return texts;
}

std::vector<std::pair<int, std::string>> RecordingSink::LinesWith(const std::string& text) {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<int, std::string>> lines;
  for (const EngineReport& report : reports_)
    if (report.kind && report.text.find(text) != std::string::npos) lines.emplace_back(*report.kind, report.text);
  return lines;
}

std::vector<engine::Progress> RecordingSink::ProgressOf(engine::Bar bar) {
  std::lock_guard lock(mutex_);
  std::vector<engine::Progress> progress;
  for (const EngineReport& report : reports_)
    if (report.progress && report.progress->bar == bar) progress.push_back(*report.progress);
  return progress;
}

std::vector<std::string> RecordingSink::Questions() {
  std::lock_guard lock(mutex_);
  return questions_;
}

// Gives one report per line, such as "[reparse bar step]" for progress, while a line's text
// follows its bracketed numeric kind.
std::string RecordingSink::Dump() {
  std::lock_guard lock(mutex_);
  std::string dump;
  for (const EngineReport& report : reports_) {
    if (report.kind)
      dump.append("[").append(std::to_string(*report.kind)).append("] ").append(report.text);
    else if (report.progress)
      dump.append("[").append(::testing::PrintToString(*report.progress)).append("]");
    else
      dump.append("[exit point]");
    dump.append("\n");
  }
  return dump;
}
