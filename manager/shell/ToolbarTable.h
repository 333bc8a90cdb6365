#pragma once
// The main window's four toolbars as data: name, caption and buttons in
// order (0 is a separator), and the drop-down menus of some buttons.
// Plain data, no windows.

#include <span>
#include <string>
#include <vector>

struct ToolbarSpec {
  const char* name;     // the toolbar's object name
  int captionStringId;  // 0: the caption is the name
  std::vector<int> buttons;
  // Buttons that open a drop-down menu: the button's command, then the menu's
  // commands (0 is a separator).
  std::vector<std::vector<int>> dropDowns;
};

class CToolbarTable {
 public:
  static constexpr const char* kStandard = "Standard";
  static constexpr const char* kNavigation = "Navigation";
  static constexpr const char* kRepair = "Repair";
  static constexpr const char* kPlanner = "Planner";

  // Standard, Navigation, Repair, Planner.
  static std::span<const ToolbarSpec> All();
};
