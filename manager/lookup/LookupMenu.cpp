/*
 * Turns a list of texts and commands into a popup menu; a chosen entry ends in the callback given
 * or, for cmd::kMain, in the main window.
 */
#include "manager/lookup/LookupMenu.h"

#include <QMenu>

#include "manager/controls/CommandIds.h"
#include "manager/controls/RecordPageCommands.h"

const LookupMenuItems& StandardLookupMenuItems() {
  static const LookupMenuItems items = {{"Add", cmd::kAdd},   {"Edit", cmd::kEdit},       {"Remove", cmd::kRemove},
                                        {nullptr, 0},         {"Refresh", cmd::kRefresh}, {nullptr, 0},
                                        {"Close", cmd::kMain}};
  return items;
}

QMenu* MakeLookupMenu(QWidget* owner, const LookupMenuItems& items, const std::function<void(int)>& run) {
  auto* menu = new QMenu(owner);
  for (const auto& [text, command] : items) {
    if (!text) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(text);
    action->setData(command);
    // The lambda keeps its own copy of run, so the caller's function object need not outlive the
    // call. With the menu as context, the connection ends when the menu is destroyed.
    QObject::connect(action, &QAction::triggered, menu, [run, command = command] {
      // Close belongs to the main window.
      if (command == cmd::kMain) {
        CRecordPageCommands::RunInMainWindow(command);
        return;
      }
      run(command);
    });
  }
  return menu;
}
