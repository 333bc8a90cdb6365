/*
 * Keeps the accounts of all projects in one vector, where each project marks its own by first
 * index and count.
 */
#include "server/engine/ProjectTable.h"

void CProjectTable::Clear() {
  projects_.clear();
  accounts_.clear();
}

void CProjectTable::AddProject(ProjectEntry project) { projects_.push_back(std::move(project)); }

void CProjectTable::AddAccount(AccountEntry account) { accounts_.push_back(std::move(account)); }

// The range is cut to what exists: with 5 accounts, first 4 and count 3 give one. Adding or
// clearing accounts can invalidate the span.
std::span<const AccountEntry> CProjectTable::AccountsOf(const ProjectEntry& project) const {
  std::size_t first = static_cast<std::size_t>(project.firstAccount);
  std::size_t count = static_cast<std::size_t>(project.accountCount);
  if (first > accounts_.size()) return {};
  return std::span<const AccountEntry>(accounts_).subspan(first, std::min(count, accounts_.size() - first));
}
