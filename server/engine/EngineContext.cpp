/*
 * Builds the engine's folder paths and holds the state its threads share. The reply text and the
 * last error are copied in and out under one mutex, so that no thread keeps a reference to a
 * string another may replace.
 */
#include "server/engine/EngineContext.h"

EngineFolders EngineFolders::Under(const std::string& programFolder) {
  // Trailing slashes go, but a lone "/" stays: "/srv/app//" becomes "/srv/app".
  std::string program = programFolder;
  while (program.size() > 1 && program.back() == '/') program.pop_back();
  return EngineFolders{program,
                       program + "/Attachments",
                       program + "/Logs",
                       program + "/Bad Resumes/",
                       program + "/Queue/",
                       program + "/Queue Failed/",
                       program + "/Corrupted Emails/"};
}

// settings_ reads folders_.program, so folders_ must stay declared before it; the parameter has
// already been moved from.
CEngineContext::CEngineContext(EngineFolders folders, Reporter reporter)
    : folders_(std::move(folders)), settings_(folders_.program), reporter_(std::move(reporter)) {}

void CEngineContext::Report(const engine::WorkerReport& report) const { reporter_(report); }

std::string CEngineContext::ReplyText() const {
  std::lock_guard lock(textsMutex_);
  return replyText_;
}

void CEngineContext::SetReplyText(std::string text) {
  std::lock_guard lock(textsMutex_);
  replyText_ = std::move(text);
}

std::string CEngineContext::LastError() const {
  std::lock_guard lock(textsMutex_);
  return lastError_;
}

void CEngineContext::SetLastError(std::string text) {
  std::lock_guard lock(textsMutex_);
  lastError_ = std::move(text);
}
