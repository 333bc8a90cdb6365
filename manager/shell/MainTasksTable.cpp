/*
 * Keeps the pane's tasks together with the access levels that see them, and hands them out as
 * plain groups. MainPage filters the static table by level, while SkillsPage returns a fixed list;
 * both end with the same bottom group. A task names its icon by position in kIcons, which IconPath
 * turns into a resource path.
 */
#include "manager/shell/MainTasksTable.h"

#include <array>

#include "manager/controls/CommandIds.h"
#include "manager/controls/StringIds.h"

namespace {

using namespace cmd;

// A task with the levels that see it (0 administrator, 1 manager, 2 recruiter).
struct LevelTask {
  TaskEntry task;
  // Indexed directly by the access level, so a level must be known to lie in 0 to 2 before it is
  // used here.
  std::array<bool, 3> levels;
};

struct LevelGroup {
  int captionId;
  std::vector<LevelTask> tasks;
};

constexpr std::array kAll = {true, true, true};
// Shows a task to levels 0 and 1 and hides it from level 2.
constexpr std::array kNotRecruiter = {true, true, false};
constexpr std::array kAdministrator = {true, false, false};

const std::vector<LevelGroup>& LevelGroups() {
  static const std::vector<LevelGroup> groups = {
      {str::kSearch, {{{str::kSetsOfFilters, 9, kSetsOfFilters}, kAll}, {{str::kResults, 1, kResults}, kAll}}},
      {str::kHirobe,
       {{{str::kInbox, 2, kInbox}, kAll},
        {{str::kClients, 16, kClients}, kNotRecruiter},
        {{str::kProjectManager, 11, kProjectManager}, kNotRecruiter}}},
      {str::kAdministrator,
       {{{str::kUsers, 7, kUsers}, kAdministrator},
        {{str::kMailTemplates, 8, kMailTemplates}, kAdministrator},
        {{str::kCandidateStatus, 19, kCandidateStatus}, kAdministrator}}},
      {str::kServiceTables,
       {{{str::kIndustries, 3, kIndustries}, kAdministrator},
        {{str::kCountries, 0, kCountries}, kAdministrator},
        {{str::kStates, 15, kStatesAndLocations}, kAdministrator},
        {{str::kEducationLevels, 4, kEducationLevels}, kAdministrator},
        {{str::kEducationSubjects, 5, kEducationSubjects}, kAdministrator},
        {{str::kFirstNames, 10, kFirstNames}, kAdministrator},
        {{str::kCompanies, 13, kCompanies}, kAdministrator},
        {{str::kTitles, 14, kTitles}, kAdministrator},
        {{str::kMasterSkills, 12, kMasterSkills}, kAdministrator}}},
  };
  return groups;
}

TaskGroup BottomGroup() { return {0, {{str::kMain, 6, kMain}, {str::kHelpTopics, 17, kHelpTopics}}}; }

// The order is part of the data: TaskEntry::icon holds positions in this array, so new icons
// belong at the end. Sets of Filters, for instance, carries 9, which is funnel.svg; an entry
// inserted before it would shift that icon and those after it.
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
  // Guards the array index below. A level outside the range skips the table and gets the bottom
  // group alone.
  if (accessLevel >= 0 && accessLevel <= 2) {
    for (const LevelGroup& group : LevelGroups()) {
      TaskGroup shown{group.captionId, {}};
      for (const LevelTask& task : group.tasks)
        if (task.levels[accessLevel]) shown.tasks.push_back(task.task);
      // Groups without a visible task are left out, so no bare caption appears. Level 2 gets
      // Search with both tasks, Hirobe with Inbox only, and the bottom group: three groups in all.
      if (!shown.tasks.empty()) page.push_back(std::move(shown));
    }
  }
  page.push_back(BottomGroup());
  return page;
}

std::vector<TaskGroup> CMainTasksTable::SkillsPage() {
  return {
      {str::kSearch, {{str::kSetsOfFilters, 9, kSetsOfFilters}, {str::kResumeRepair, 18, kResumeRepair}}},
      {str::kSearchedSkills, {}, true},
      BottomGroup(),
  };
}

const char* CMainTasksTable::IconPath(int icon) {
  // With 20 icons, 0 to 19 are valid. Other values give an empty string rather than null, so the
  // result can be used as a C string unchecked.
  if (icon < 0 || icon >= static_cast<int>(kIcons.size())) return "";
  return kIcons[icon];
}
