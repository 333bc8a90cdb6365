/*
 * Checks which task groups the main page offers at each access level, what the skills page holds,
 * and the texts and icons behind the tasks. Groups are compared as lines of caption and command
 * numbers, so a missing, extra or moved task shows up in the failure text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/shell/MainTasksTable.h"

namespace {

// Groups as "caption: command command ..." lines.
std::vector<std::string> Describe(const std::vector<TaskGroup>& groups) {
  std::vector<std::string> lines;
  for (const TaskGroup& group : groups) {
    std::string line = std::to_string(group.captionId) + ":";
    for (const TaskEntry& task : group.tasks) line += " " + std::to_string(task.command);
    // The searched skills are a flag on the group and not a task, so they get a word of their own.
    if (group.searchedSkills) line += " skills-list";
    lines.push_back(line);
  }
  return lines;
}

TEST(MainTasksTableTest, EachLevelSeesItsGroups) {
  const std::string search = "61452: 32878 32879";
  const std::string bottom = "0: 32843 126";
  const std::vector<std::string> administrator = {search, "61620: 32880 32881 32882", "61626: 32851 32852 32965",
                                                  "61546: 32841 32860 32857 32863 32862 32861 32864 32865 32866",
                                                  bottom};
  struct Case {
    SHORT level;
    std::vector<std::string> groups;
  };
  // Level 0 gets all five groups, and levels 1 and 2 get fewer. Levels outside 0 to 2 fall back to
  // the bottom group alone.
  const std::vector<Case> cases = {
      {0, administrator},
      {1, {search, "61620: 32880 32881 32882", bottom}},
      {2, {search, "61620: 32880", bottom}},
      {-1, {bottom}},
      {3, {bottom}},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(CMainTasksTable::MainPage(c.level)), c.groups) << c.level;
}

TEST(MainTasksTableTest, TasksCarryTheirTextsAndIcons) {
  const std::vector<TaskGroup> page = CMainTasksTable::MainPage(0);
  // Group 3, task 2 is command 32857 in the administrator's list above.
  const TaskEntry& states = page[3].tasks[2];
  EXPECT_EQ(states.textId, 61634);
  EXPECT_EQ(states.icon, 15);
  const TaskEntry& help = page[4].tasks[1];
  EXPECT_EQ(help.textId, 61578);
  EXPECT_EQ(help.icon, 17);
  EXPECT_EQ(help.command, 126);
  // Icon indexes run from 0 to 19; those outside give an empty path, not a null pointer.
  EXPECT_STREQ(CMainTasksTable::IconPath(-1), "");
  EXPECT_STREQ(CMainTasksTable::IconPath(20), "");
  EXPECT_STRNE(CMainTasksTable::IconPath(19), "");
}

TEST(MainTasksTableTest, TheSkillsPageHoldsSearchTheSkillsListAndTheBottomGroup) {
  EXPECT_EQ(Describe(CMainTasksTable::SkillsPage()),
            (std::vector<std::string>{"61452: 32878 32911", "61629: skills-list", "0: 32843 126"}));
}

}  // namespace
