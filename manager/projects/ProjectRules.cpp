/*
 * Answers the project pages' questions from the arguments alone: access levels, name checks, and
 * the texts for lists, captions and questions. Nothing is kept between calls, so the order of
 * calls does not matter. HasName and StoredName trim in the same way, so a name that passes the
 * first is not stored empty.
 */
#include "manager/projects/ProjectRules.h"

#include "manager/controls/ClientFormats.h"
#include "manager/controls/LoginInfo.h"

namespace {
constexpr const char* kNonClient = "Non client";
}  // namespace

bool CProjectRules::MayManageProjects(SHORT accessLevel) {
  return accessLevel == CLoginInfo::kAdministrator || accessLevel == CLoginInfo::kManager;
}

bool CProjectRules::MayChangeOwner(SHORT accessLevel) { return accessLevel == CLoginInfo::kAdministrator; }

bool CProjectRules::HasName(std::string_view name) { return !TrimString(name).empty(); }

std::string CProjectRules::StoredName(std::string_view name) { return TrimString(name); }

// A pending "create" choice is treated like no client, so the wording of that list entry cannot
// end up on the record as a client's name.
std::string CProjectRules::ClientNameFor(int choice, const std::string& entryText) {
  if (choice == kCreateClient || choice == kNoClient || entryText.empty()) return kNonClient;
  return entryText;
}

// An access level other than these two leaves the role empty. A manager "kim" named Ann Lee gives
// "kim (Manager),  Lee Ann", with two spaces after the comma.
std::string CProjectRules::OwnerEntryText(const std::string& login, SHORT accessLevel, const std::string& firstName,
                                          const std::string& lastName) {
  std::string role;
  if (accessLevel == CLoginInfo::kAdministrator) role = "Administartor";
  if (accessLevel == CLoginInfo::kManager) role = "Manager";
  return login + " (" + role + "), " + " " + lastName + " " + firstName;
}

std::string CProjectRules::RecruiterText(const std::string& firstName, const std::string& lastName) {
  return firstName + " " + lastName;
}

// movedLater matters only for an inactive recruiter; an active one reads "Active" either way.
std::string CProjectRules::RecruiterStatus(bool active, bool movedLater) {
  if (active) return "Active";
  return movedLater ? "Stopped" : "Disabled";
}

bool CProjectRules::CloseNeedsQuestion(std::string_view nameText) { return !nameText.empty(); }

std::string CProjectRules::CloseQuestion() {
  return "The new Project has not been created yet.\n\nAre you sure you want to exit the wizard?";
}

std::string CProjectRules::SheetCaption(const std::string& name) { return "Project Properties - " + name; }

std::string CProjectRules::RemoveQuestion(const std::string& name) {
  return "Are you sure you want to remove the '" + name + "' Project?";
}
