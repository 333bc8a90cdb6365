#pragma once
// The commands a record form takes from the main window (Add, Edit, Remove,
// Refresh) and its popup menu of the same commands.

#include <functional>

#include "com/Types.h"

class CRecordListCtrl;
class QMenu;
class QWidget;

class CRecordPageCommands {
 public:
  struct Handlers {
    std::function<void()> add;
    std::function<void()> edit;
    std::function<void()> remove;
    std::function<void()> refresh;
  };

  // Runs the command's handler; false for any other command.
  static bool Route(int command, const Handlers& handlers);
  // "Add", "Edit", "Remove", a separator and "Refresh"; each item runs `run` with its command.
  static QMenu* MakeMenu(QWidget* owner, const std::function<void(int)>& run);
  // Enables Add as `add` says, Edit and Remove as `change` says.
  static void Enable(QMenu& menu, bool add, bool change);

  // The item data of the selected row, the record Edit and Remove act on;
  // kNoRow when no row is selected.
  static constexpr DWORD kNoRow = static_cast<DWORD>(-1);
  static DWORD SelectedData(const CRecordListCtrl& list);
};
