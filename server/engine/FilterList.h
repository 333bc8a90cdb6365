#pragma once
// CFilterList: one of the process-wide filter lists (upper-cased, trimmed,
// non-empty entries in file order). A reader and a reload exclude each other:
// each holds the list's lock for its whole walk over the list.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CFilterList {
 public:
  // Refills the list from a list file (see CServerSettings::LoadListFile).
  void Reload(const std::string& path);
  // Replaces the entries (already prepared as a list file's are).
  void Assign(std::vector<std::string> entries);
  // True when `matches` is true for an entry; entries are tried in list order
  // and the walk stops at the first match.
  bool AnyOf(const std::function<bool(std::string_view entry)>& matches) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> entries_;
};
