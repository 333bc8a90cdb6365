#pragma once
// CProjectTable: the active projects and their POP3 accounts, as an e-mail
// session read them at its start (CProjectLoader); the session walks them.

#include <span>
#include <string>
#include <vector>

#include "com/Types.h"

struct AccountEntry {
  std::string address;  // the account's e-mail address, lower-cased
  std::string server;
  std::string login;
  std::string password;
  int port = 110;
  LONG ssl = 0;
};

struct ProjectEntry {
  std::string name;  // "Noname project" when the project has none
  int firstAccount = 0;
  int accountCount = 0;
  LONG projectId = 0;
};

class CProjectTable {
 public:
  void Clear();
  void AddProject(ProjectEntry project);
  void AddAccount(AccountEntry account);

  int ProjectCount() const { return static_cast<int>(projects_.size()); }
  int AccountCount() const { return static_cast<int>(accounts_.size()); }
  const ProjectEntry& Project(int index) const { return projects_.at(static_cast<std::size_t>(index)); }
  // The accounts of one project.
  std::span<const AccountEntry> AccountsOf(const ProjectEntry& project) const;

 private:
  std::vector<ProjectEntry> projects_;
  std::vector<AccountEntry> accounts_;
};
