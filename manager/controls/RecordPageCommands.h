#pragma once
// The commands a record form takes from the main window (Add, Edit, Remove,
// Refresh) and its popup menu of the same commands.

#include <functional>

#include "com/Types.h"
#include "manager/controls/PageView.h"

class CRecordListCtrl;
class QListWidget;
class QMenu;
class QPoint;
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
  // The state of the four commands on a record page: Add as `add` says, Edit
  // and Remove as `change` says (a record selected that the user may
  // change), Refresh always; any other command is not the page's.
  static CommandState State(int command, bool add, bool change);
  // The Edit entry of the popup menu; the pages whose records open in a
  // property sheet call it "Properties".
  static constexpr const char* kEditText = "Edit\tEnter";
  static constexpr const char* kPropertiesText = "Properties\tEnter";

  // "Add", Edit (`editText`), "Remove", a separator, "Refresh", a separator
  // and "Close"; each item runs `run` with its command, but Close, which
  // shows the main window's Main page.
  static QMenu* MakeMenu(QWidget* owner, const std::function<void(int)>& run, const char* editText = kEditText);
  // Runs a command of the main window (Close's Main).
  static void RunInMainWindow(int command);
  // Enables Add as `add` says, Edit and Remove as `change` says.
  static void Enable(QMenu& menu, bool add, bool change);
  // The menu of an icon-list page at `position` of its list: Edit and Remove
  // only while the list has rows.
  static void Popup(QMenu& menu, const QListWidget& list, const QPoint& position);

  // The item data of the selected row, the record Edit and Remove act on;
  // kNoRow when no row is selected.
  static constexpr DWORD kNoRow = static_cast<DWORD>(-1);
  static DWORD SelectedData(const CRecordListCtrl& list);
};
