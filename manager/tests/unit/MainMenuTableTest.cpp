/*
 * Checks how a menu tree is pruned by permission and what the manager's menu bar holds. Both tests
 * turn a tree into one line of text, so a single string comparison covers commands, separators,
 * nesting and order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "manager/shell/MainMenuTable.h"

namespace {

// A menu in a line: commands by id, "-" for a separator, "Title[...]" for a
// submenu.
std::string Describe(const std::vector<MenuEntry>& entries) {
  std::string text;
  for (const MenuEntry& entry : entries) {
    if (!text.empty()) text += ' ';
    switch (entry.kind) {
      case MenuEntry::Kind::Command:
        text += std::to_string(entry.command);
        break;
      case MenuEntry::Kind::Separator:
        text += '-';
        break;
      case MenuEntry::Kind::Submenu:
        // Recursion puts a submenu's own entries between its brackets, so an empty popup would
        // show up as "Title[]".
        text += entry.title + "[" + Describe(entry.items) + "]";
        break;
    }
  }
  return text;
}

// Pruning has to work from the inside out. Command 6 is barred, which empties Inner and then
// Nested. AllBarred goes too, because a separator left alone does not keep a popup.
TEST(MainMenuTableTest, PruningDropsBarredCommandsAndPopupsLeftWithoutCommands) {
  const std::vector<MenuEntry> menu = {
      MenuEntry::Submenu("Open", {MenuEntry::Command(1), MenuEntry::Separator(),
                                  MenuEntry::Submenu("Mixed", {MenuEntry::Command(2), MenuEntry::Command(3)}),
                                  MenuEntry::Submenu("Barred", {MenuEntry::Command(4), MenuEntry::Command(5)}),
                                  MenuEntry::Submenu("Nested", {MenuEntry::Submenu("Inner", {MenuEntry::Command(6)})}),
                                  MenuEntry::Submenu("Empty", {})}),
      MenuEntry::Submenu("AllBarred", {MenuEntry::Command(4), MenuEntry::Separator(), MenuEntry::Command(5)}),
  };
  const std::set<int> barred = {3, 4, 5, 6};
  const auto permitted = [&](int id) { return barred.count(id) == 0; };
  EXPECT_EQ(Describe(CMainMenuTable::Pruned(menu, permitted)), "Open[1 - Mixed[2]]");
  // Even with everything permitted, the popup named Empty is dropped, since it has no command.
  EXPECT_EQ(Describe(CMainMenuTable::Pruned(menu, [](int) { return true; })),
            "Open[1 - Mixed[2 3] Barred[4 5] Nested[Inner[6]]] AllBarred[4 - 5]");
}

TEST(MainMenuTableTest, TheMenuBarHoldsItsPopupsInOrder) {
  std::string titles;
  for (const MenuEntry& popup : CMainMenuTable::MenuBar()) titles += popup.title + "|";
  EXPECT_EQ(titles, "&File|Pages|&Edit|&View|Options|&Help|");
  // Index 3 is the &View popup in the order checked above.
  EXPECT_EQ(Describe(CMainMenuTable::MenuBar()[3].items),
            "Style[32895 32896 32898] &Toolbars[32827 32816 32951 32952] - 59393");
}

}  // namespace
