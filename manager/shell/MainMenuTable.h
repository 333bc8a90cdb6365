#pragma once
// The main window's menu bar as data: popups, submenus, commands and
// separators in order, and the pruning that leaves barred commands out.
// Plain data, no windows.

#include <functional>
#include <string>
#include <vector>

struct MenuEntry {
  enum class Kind { Command, Separator, Submenu };

  Kind kind = Kind::Command;
  int command = 0;               // for Kind::Command
  std::string title;             // for Kind::Submenu
  std::vector<MenuEntry> items;  // for Kind::Submenu

  static MenuEntry Command(int id) { return {Kind::Command, id, {}, {}}; }
  static MenuEntry Separator() { return {Kind::Separator, 0, {}, {}}; }
  static MenuEntry Submenu(std::string title, std::vector<MenuEntry> items) {
    return {Kind::Submenu, 0, std::move(title), std::move(items)};
  }
};

class CMainMenuTable {
 public:
  // The top-level popups of the menu bar. View's "&Toolbars" submenu holds
  // the four bar toggles (Task Pane, Caption Bar, Calendar Bar, Properties Bar).
  static const std::vector<MenuEntry>& MenuBar();

  // The entries without the commands that are not permitted; a popup or
  // submenu left with no command at all is dropped, one with a permitted
  // command stays with only its barred commands gone.
  static std::vector<MenuEntry> Pruned(const std::vector<MenuEntry>& entries,
                                       const std::function<bool(int)>& isPermitted);
};
