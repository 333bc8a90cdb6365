/*
 * Guards one list with one mutex, so a walk sees the entries from before or after a refill, never
 * a mixture.
 */
#include "server/engine/FilterList.h"

#include "server/engine/ServerSettings.h"

void CFilterList::Reload(const std::string& path) {
  std::lock_guard lock(mutex_);
  CServerSettings::LoadListFile(path, entries_);
}

void CFilterList::Assign(std::vector<std::string> entries) {
  std::lock_guard lock(mutex_);
  entries_ = std::move(entries);
}

// The callback runs under the lock and must not call back into this list. An empty list gives
// false.
bool CFilterList::AnyOf(const std::function<bool(std::string_view entry)>& matches) const {
  std::lock_guard lock(mutex_);
  for (const std::string& entry : entries_)
    if (matches(entry)) return true;
  return false;
}
