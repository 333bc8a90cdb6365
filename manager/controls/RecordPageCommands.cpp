/*
 * Ties the commands of a record page to its handlers and popup menu through shared command ids.
 * Route runs a handler for an id, State tells whether the id may run, and MakeMenu stores the id
 * in each item. Enable finds the items again by that stored id, and Popup calls it just before
 * showing the menu. Nothing is kept between calls.
 */
#include "manager/controls/RecordPageCommands.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>
#include <utility>

#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/RecordListCtrl.h"

bool CRecordPageCommands::Route(int command, const Handlers& handlers) {
  // The table points at the caller's handlers, so nothing is copied. The handler of a routed
  // command must be set, since calling an empty std::function throws.
  const std::pair<int, const std::function<void()>*> routes[] = {{cmd::kAdd, &handlers.add},
                                                                 {cmd::kEdit, &handlers.edit},
                                                                 {cmd::kRemove, &handlers.remove},
                                                                 {cmd::kRefresh, &handlers.refresh}};
  for (const auto& [id, handler] : routes) {
    if (id != command) continue;
    (*handler)();
    return true;
  }
  return false;
}

CommandState CRecordPageCommands::State(int command, bool add, bool change) {
  switch (command) {
    case cmd::kAdd:
      return CommandState::Runs(add);
    case cmd::kEdit:
    case cmd::kRemove:
      return CommandState::Runs(change);
    case cmd::kRefresh:
      return CommandState::Runs(true);
    default:
      return {};
  }
}

QMenu* CRecordPageCommands::MakeMenu(QWidget* owner, const std::function<void(int)>& run, const char* editText) {
  auto* menu = new QMenu(owner);
  const std::pair<const char*, int> items[] = {{"Add\tIns", cmd::kAdd},
                                               {editText, cmd::kEdit},
                                               {"Remove\tCtrl+Del", cmd::kRemove},
                                               {nullptr, 0},
                                               {"Refresh\tShift+F5", cmd::kRefresh},
                                               {nullptr, 0},
                                               {"Close", cmd::kMain}};
  for (const auto& [text, command] : items) {
    // A null text marks a separator, so editText must not be null.
    if (!text) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(text);
    action->setData(command);
    // The click comes after this function has returned, so `run` is captured by copy; with the
    // menu as context, the connection ends when the menu is destroyed.
    QObject::connect(action, &QAction::triggered, menu, [run, command = command] {
      if (command == cmd::kMain) {
        RunInMainWindow(command);
      } else {
        run(command);
      }
    });
  }
  return menu;
}

void CRecordPageCommands::RunInMainWindow(int command) {
  // Queued: the command may destroy the page, and with it the menu still busy with the click.
  if (IClientFrame* frame = IClientFrame::Main())
    QMetaObject::invokeMethod(
        MainWindow(), [frame, command] { frame->OnCommand(command); }, Qt::QueuedConnection);
}

// QMenu::popup returns at once, so the menu must outlive this call. The position is taken relative
// to the list's viewport.
void CRecordPageCommands::Popup(QMenu& menu, const QListWidget& list, const QPoint& position) {
  Enable(menu, true, list.count() > 0);
  menu.popup(list.viewport()->mapToGlobal(position));
}

void CRecordPageCommands::Enable(QMenu& menu, bool add, bool change) {
  for (QAction* action : menu.actions()) {
    const int command = action->data().toInt();
    if (command == cmd::kAdd) action->setEnabled(add);
    if (command == cmd::kEdit || command == cmd::kRemove) action->setEnabled(change);
  }
}

// The mark alone is not enough, as it may name a row that is not selected. A row whose own item
// data is 0xFFFFFFFF cannot be told from kNoRow.
DWORD CRecordPageCommands::SelectedData(const CRecordListCtrl& list) {
  const int mark = list.GetSelectionMark();
  if (mark < 0 || !list.selectionModel()->isRowSelected(mark, QModelIndex())) return kNoRow;
  return list.GetSelectedData();
}
