#pragma once
// The groups and tasks of the main tasks pane by access level. Plain data,
// no windows.

#include <vector>

#include "com/Com.h"

struct TaskEntry {
  int textId;  // string-table id
  int icon;    // index into the pane's icons (CMainTasksTable::IconPath)
  int command;
};

struct TaskGroup {
  int captionId;  // string-table id; 0 for the untitled group at the bottom
  std::vector<TaskEntry> tasks;
  bool searchedSkills = false;  // the group holds the searched-skills list
};

class CMainTasksTable {
 public:
  // Page 0: the groups an access level sees (0 administrator, 1 manager,
  // 2 recruiter; any other level sees the bottom group only), in order.
  static std::vector<TaskGroup> MainPage(SHORT accessLevel);
  // Page 1, "Skills", the same for every level.
  static std::vector<TaskGroup> SkillsPage();
  // The icon of an index; empty for an unknown index.
  static const char* IconPath(int icon);
};
