#include "manager/shell/MainTasksTable.h"

#include <array>

#include "manager/shell/CommandIds.h"

namespace {

using namespace cmd;

// A task with the levels that see it (0 administrator, 1 manager, 2 recruiter).
struct LevelTask {
  TaskEntry task;
  std::array<bool, 3> levels;
};

struct LevelGroup {
  int captionId;
  std::vector<LevelTask> tasks;
};

constexpr std::array kAll = {true, true, true};
constexpr std::array kNotRecruiter = {true, true, false};
constexpr std::array kAdministrator = {true, false, false};

const std::vector<LevelGroup>& LevelGroups() {
  static const std::vector<LevelGroup> groups = {
      {61452, {{{61621, 9, kSetsOfFilters}, kAll}, {{61622, 1, kResults}, kAll}}},
      {61620,
       {{{61623, 2, kInbox}, kAll},
        {{61624, 16, kClients}, kNotRecruiter},
        {{61625, 11, kProjectManager}, kNotRecruiter}}},
      {61626,
       {{{61627, 7, kUsers}, kAdministrator},
        {{61628, 8, kMailTemplates}, kAdministrator},
        {{61646, 19, kCandidateStatus}, kAdministrator}}},
      {61546,
       {{{61641, 3, kIndustries}, kAdministrator},
        {{61639, 0, kCountries}, kAdministrator},
        {{61634, 15, kStatesAndLocations}, kAdministrator},
        {{61632, 4, kEducationLevels}, kAdministrator},
        {{61633, 5, kEducationSubjects}, kAdministrator},
        {{61642, 10, kFirstNames}, kAdministrator},
        {{61637, 13, kCompanies}, kAdministrator},
        {{61638, 14, kTitles}, kAdministrator},
        {{61640, 12, kMasterSkills}, kAdministrator}}},
  };
  return groups;
}

TaskGroup BottomGroup() { return {0, {{61577, 6, kMain}, {61578, 17, kHelpTopics}}}; }

constexpr std::array kIcons = {
    ":/icons/globe.svg",   ":/icons/list.svg",           ":/icons/inbox.svg",
    ":/icons/factory.svg", ":/icons/graduation-cap.svg", ":/icons/book-open.svg",
    ":/icons/house.svg",   ":/icons/users.svg",          ":/icons/mail.svg",
    ":/icons/funnel.svg",  ":/icons/id-card.svg",        ":/icons/briefcase.svg",
    ":/icons/award.svg",   ":/icons/building-2.svg",     ":/icons/tag.svg",
    ":/icons/map-pin.svg", ":/icons/handshake.svg",      ":/icons/circle-question-mark.svg",
    ":/icons/wrench.svg",  ":/icons/badge-check.svg",
};

}  // namespace

std::vector<TaskGroup> CMainTasksTable::MainPage(SHORT accessLevel) {
  std::vector<TaskGroup> page;
  if (accessLevel >= 0 && accessLevel <= 2) {
    for (const LevelGroup& group : LevelGroups()) {
      TaskGroup shown{group.captionId, {}};
      for (const LevelTask& task : group.tasks)
        if (task.levels[accessLevel]) shown.tasks.push_back(task.task);
      if (!shown.tasks.empty()) page.push_back(std::move(shown));
    }
  }
  page.push_back(BottomGroup());
  return page;
}

std::vector<TaskGroup> CMainTasksTable::SkillsPage() {
  return {
      {61452, {{61621, 9, kSetsOfFilters}, {61579, 18, kResumeRepair}}},
      {61629, {}, true},
      BottomGroup(),
  };
}

const char* CMainTasksTable::IconPath(int icon) {
  if (icon < 0 || icon >= static_cast<int>(kIcons.size())) return "";
  return kIcons[icon];
}
