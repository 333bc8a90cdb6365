/*
 * Checks the command table against itself and against the tables that refer to it. Ids must be
 * unique, and each id reachable from the menu bar, toolbars, their drop-downs or the task pages
 * must be found in the table. The ids are gathered into one set first, so a command offered in
 * several places is looked up once. A last test pins the text and key of chosen commands.
 */
#include <gtest/gtest.h>

#include <set>

#include "manager/controls/CommandTable.h"
#include "manager/shell/MainMenuTable.h"
#include "manager/shell/MainTasksTable.h"
#include "manager/shell/ToolbarTable.h"

namespace {

// Walks the menu tree depth first. Only entries of kind Command give an id, but the items of each
// entry are visited, so commands in nested menus are collected too.
void CollectMenuCommands(const std::vector<MenuEntry>& entries, std::set<int>& ids) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::Command) ids.insert(entry.command);
    CollectMenuCommands(entry.items, ids);
  }
}

TEST(CommandTableTest, EachIdHasOneEntry) {
  std::set<int> ids;
  // The insert reports false in second when the id is already in the set, which is how a duplicate
  // shows.
  for (const CommandEntry& entry : CCommandTable::All()) EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
  EXPECT_EQ(CCommandTable::Find(1), nullptr);
}

TEST(CommandTableTest, EveryCommandOfMenusToolbarsAndTasksIsRegistered) {
  std::set<int> used;
  CollectMenuCommands(CMainMenuTable::MenuBar(), used);
  for (const ToolbarSpec& toolbar : CToolbarTable::All()) {
    used.insert(toolbar.buttons.begin(), toolbar.buttons.end());
    for (const std::vector<int>& dropDown : toolbar.dropDowns) used.insert(dropDown.begin(), dropDown.end());
  }
  // The main page is built per level, so the tasks of all three levels are joined.
  for (SHORT level : {0, 1, 2})
    for (const TaskGroup& group : CMainTasksTable::MainPage(level))
      for (const TaskEntry& task : group.tasks) used.insert(task.command);
  for (const TaskGroup& group : CMainTasksTable::SkillsPage())
    for (const TaskEntry& task : group.tasks) used.insert(task.command);
  used.erase(0);  // separators
  for (int id : used) EXPECT_NE(CCommandTable::Find(id), nullptr) << id;
}

TEST(CommandTableTest, KeysAreThoseTheWindowBindsNotTheOldLabels) {
  struct Case {
    int id;
    const char* text;
    const char* key;
  };
  const std::vector<Case> cases = {
      {32878, "Sets of Filters", "Ctrl+N"},  // labelled Shift+S
      {32836, "E&dit", "Alt+E"},             // labelled Enter
      {32884, "Search", "Ctrl+F5"},          // labelled Ctrl+F
      {32838, "Save SOF", "Ctrl+S"},
      {32879, "Results", "Ctrl+Shift+R"},
      {32904, "Import", "Alt+I"},
      {32844, "Add synonym Abbreviation", "Num++"},
      {126, "Help Topics", "Ctrl+Alt+H"},
  };
  for (const Case& c : cases) {
    const CommandEntry* entry = CCommandTable::Find(c.id);
    // Stops the test here on a missing entry, since the next lines dereference the pointer.
    ASSERT_NE(entry, nullptr) << c.id;
    EXPECT_STREQ(entry->text, c.text);
    EXPECT_STREQ(entry->key, c.key);
  }
}

}  // namespace
