#include "RecordingSink.h"

#include <algorithm>

void RecordingSink::OnReport(const EngineReport& report) {
  std::shared_ptr<Hook> hook;
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(report);
    hook = hook_;
  }
  changed_.notify_all();
  if (hook && *hook) (*hook)(report);
}

bool RecordingSink::Confirm(const std::string& question) {
  std::shared_ptr<QuestionHook> hook;
  {
    std::lock_guard lock(mutex_);
    questions_.push_back(question);
    hook = questionHook_;
  }
  changed_.notify_all();
  // Outside the lock: the hook may wait for reports.
  if (hook && *hook) (*hook)(question);
  return true;
}

void RecordingSink::SetHook(Hook hook) {
  std::lock_guard lock(mutex_);
  hook_ = hook ? std::make_shared<Hook>(std::move(hook)) : nullptr;
}

void RecordingSink::SetQuestionHook(QuestionHook hook) {
  std::lock_guard lock(mutex_);
  questionHook_ = hook ? std::make_shared<QuestionHook>(std::move(hook)) : nullptr;
}

bool RecordingSink::WaitForCode(int code, int count, std::chrono::seconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return std::count_if(reports_.begin(), reports_.end(), [&](const EngineReport& r) { return r.code == code; }) >=
           count;
  });
}

bool RecordingSink::WaitForText(const std::string& text, int count, std::chrono::seconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return std::count_if(reports_.begin(), reports_.end(), [&](const EngineReport& r) {
             return r.text.find(text) != std::string::npos;
           }) >= count;
  });
}

int RecordingSink::CountCode(int code) {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(reports_.begin(), reports_.end(), [&](const EngineReport& r) { return r.code == code; }));
}

int RecordingSink::CountText(const std::string& text) {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(reports_.begin(), reports_.end(),
                                        [&](const EngineReport& r) { return r.text.find(text) != std::string::npos; }));
}

std::vector<std::string> RecordingSink::Texts() {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const EngineReport& report : reports_)
    if (report.kind >= 0) texts.push_back(report.text);
  return texts;
}

std::vector<std::pair<int, std::string>> RecordingSink::LinesWith(const std::string& text) {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<int, std::string>> lines;
  for (const EngineReport& report : reports_)
    if (report.kind >= 0 && report.text.find(text) != std::string::npos) lines.emplace_back(report.kind, report.text);
  return lines;
}

std::vector<std::string> RecordingSink::Questions() {
  std::lock_guard lock(mutex_);
  return questions_;
}

std::string RecordingSink::Dump() {
  std::lock_guard lock(mutex_);
  std::string dump;
  for (const EngineReport& report : reports_) {
    dump.append("[").append(std::to_string(report.code)).append("]");
    if (report.kind >= 0) dump.append(" ").append(report.text);
    dump.append("\n");
  }
  return dump;
}
