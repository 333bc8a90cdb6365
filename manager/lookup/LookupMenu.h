#pragma once
// The popup menus of the lookup forms: their items, and a menu made from
// them whose commands go to the form, Close to the main window.

#include <functional>
#include <utility>
#include <vector>

class QMenu;
class QWidget;

using LookupMenuItems = std::vector<std::pair<const char*, int>>;  // text and command; null text: separator

// Add, Edit, Remove, Refresh and Close.
const LookupMenuItems& StandardLookupMenuItems();

// Each action carries its command as data and hands it to `run`.
QMenu* MakeLookupMenu(QWidget* owner, const LookupMenuItems& items, const std::function<void(int)>& run);
