/*
 * Builds a dock with two captioned groups, a column of task buttons and the progress panel. Each
 * button has an action of its own that forwards its click to the shared command action and follows
 * that one's enabled state. So a task starts the same command as the menus while showing its own
 * text.
 */
#include "server/gui/ServerTasksPane.h"

#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "server/gui/ProgressPanel.h"

namespace {

QLabel* GroupCaption(const QString& text) {
  auto* caption = new QLabel(text);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  caption->setStyleSheet("QLabel { background: #dce6f4; color: #1f3f73; padding: 4px 8px; }");
  return caption;
}

// A task: the action as a flat link-like button with its icon and text.
QToolButton* Task(QAction& action, const QString& text) {
  // A separate action is needed because a button takes its text from its default action: the
  // shared one says "Setup" where the pane says "Settings". The icon is copied once, here.
  auto* button = new QToolButton;
  auto* task = new QAction(action.icon(), text, button);
  QObject::connect(task, &QAction::triggered, &action, &QAction::trigger);
  // changed carries no detail, so the enabled state is copied at every change. With the task as
  // context, the connection ends when the button is destroyed.
  QObject::connect(&action, &QAction::changed, task, [task, &action] { task->setEnabled(action.isEnabled()); });
  button->setDefaultAction(task);
  button->setObjectName("task_" + action.objectName());
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return button;
}

}  // namespace

// The progress panel is created without a parent; adding it to the layout of the content widget
// gives it one.
CServerTasksPane::CServerTasksPane(QAction& reparse, QAction& receive, QAction& settings, QAction& help,
                                   QWidget* parent)
    : QDockWidget("Tasks Pane", parent), progress_(new CProgressPanel) {
  setObjectName("tasksPane");
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

  auto* content = new QWidget;
  content->setObjectName("tasksPaneContent");
  content->setAutoFillBackground(true);
  QPalette colours = content->palette();
  colours.setColor(QPalette::Window, Qt::white);
  content->setPalette(colours);

  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(2);
  layout->addWidget(GroupCaption("Actions"));
  layout->addWidget(Task(reparse, "DB Reparse"));
  layout->addWidget(Task(receive, "Receive e-mails"));
  layout->addWidget(Task(settings, "Settings"));
  layout->addWidget(Task(help, "Help"));
  layout->addSpacing(10);
  layout->addWidget(GroupCaption("Server Activity"));
  // A fixed height keeps the group from moving as the bars appear and disappear.
  progress_->setFixedHeight(200);
  layout->addWidget(progress_);
  layout->addStretch(1);
  setWidget(content);
  content->setMinimumWidth(200);
}
