/*
 * Keeps the warmer threads of one warm-up in a list: Start ends the former set, then builds and
 * starts a new one.
 */
#include "manager/search/SearchWarmUp.h"

#include "manager/search/SearchWarmer.h"

namespace {

std::vector<std::unique_ptr<CSearchWarmer>> g_warmers;

}  // namespace

void CSearchWarmUp::Start() {
  End();
  auto meeting = std::make_shared<CSearchWarmer::Meeting>(kSessions);
  // All warmers exist before the first starts, and they share one meeting that expects kSessions
  // arrivals.
  for (int i = 0; i < kSessions; ++i) g_warmers.push_back(std::make_unique<CSearchWarmer>(meeting));
  for (auto& warmer : g_warmers) warmer->start();
}

void CSearchWarmUp::End() {
  // Each is told to stop before any is waited for, since one may be waiting for another at the
  // meeting.
  for (auto& warmer : g_warmers) warmer->Stop();
  g_warmers.clear();  // each waits for its thread
}

bool CSearchWarmUp::Running() {
  for (auto& warmer : g_warmers)
    if (!warmer->isFinished()) return true;
  return false;
}

bool CSearchWarmUp::OnWarmUpThread() { return CSearchWarmer::OnWarmerThread(); }
