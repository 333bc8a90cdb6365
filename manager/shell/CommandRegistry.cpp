/*
 * Turns the command table into actions of the window and keeps them by id, so that a key, a menu
 * or a button ends in the same Invoked signal.
 */
#include "manager/shell/CommandRegistry.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

#include "manager/controls/CommandTable.h"
#include "manager/controls/IconResources.h"

CCommandRegistry::CCommandRegistry(QWidget& window) : QObject(&window) {
  // Registers the icons before the loop builds QIcon objects from their paths.
  RegisterIconResources();
  for (const CommandEntry& entry : CCommandTable::All()) {
    auto* action = new QAction(QString::fromUtf8(entry.text), &window);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    if (entry.key) action->setShortcut(QKeySequence(QString::fromLatin1(entry.key)));
    if (entry.icon) action->setIcon(QIcon(QString::fromLatin1(entry.icon)));
    const int id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { emit Invoked(id); });
    window.addAction(action);
    actions_[id] = action;
  }
}

QAction* CCommandRegistry::Action(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

QList<int> CCommandRegistry::Ids() const {
  QList<int> ids;
  // The map keeps its keys sorted, so the ids come out ascending, not in table order.
  for (const auto& [id, action] : actions_) ids.append(id);
  return ids;
}
