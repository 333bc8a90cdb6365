/*
 * Builds the pane as a navigation row above a stack of scroll areas, one per page. Beside the
 * widgets it keeps its own records: pageList_ holds a Page at the same index as its scroll area in
 * the stack, and a Page lists its Groups with their buttons and ids. Callers add a page, then
 * groups, then tasks, using the indexes the earlier calls returned. An index out of range makes a
 * call do nothing or return an empty value, null, 0 or -1. A click on a task leaves the pane as
 * TaskClicked with the task's id.
 */
#include "ui/TasksPane.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The lists tasks and ids run in parallel: ids[i] belongs to tasks[i], so they must grow together.
// Windows added by AddWindow go into the layout but not into these lists, so task indexes count
// buttons alone.
struct TasksPane::Group {
  QString caption;
  QVBoxLayout* layout = nullptr;
  QList<QToolButton*> tasks;
  QList<int> ids;
};

// A record about widgets that Qt's parent chain owns; deleting a Page frees neither its layout nor
// its groups' buttons.
struct TasksPane::Page {
  QString name;
  QVBoxLayout* layout = nullptr;
  QList<Group> groups;
};

namespace {

QLabel* MakeGroupHeader(const QString& caption, QWidget* parent) {
  auto* header = new QLabel(caption, parent);
  header->setObjectName("TasksPaneGroupHeader");
  QFont font = header->font();
  font.setBold(true);
  header->setFont(font);
  header->setContentsMargins(6, 3, 6, 3);
  // A label does not fill its background by default; without this the highlighted text colour
  // would stand on the pane's plain background.
  header->setAutoFillBackground(true);
  header->setBackgroundRole(QPalette::Highlight);
  header->setForegroundRole(QPalette::HighlightedText);
  return header;
}

}  // namespace

TasksPane::TasksPane(QWidget* parent)
    : QWidget(parent), home_(new QToolButton(this)), pageName_(new QLabel(this)), pages_(new QStackedWidget(this)) {
  home_->setObjectName("TasksPaneHome");
  home_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
  home_->setToolTip(tr("Home"));
  home_->setAutoRaise(true);
  // Home means page 0. Before the first AddPage the range check in SetActivePage turns the click
  // into a no-op.
  connect(home_, &QToolButton::clicked, this, [this] { SetActivePage(0); });

  QFont font = pageName_->font();
  font.setBold(true);
  pageName_->setFont(font);

  auto* navigation = new QHBoxLayout;
  navigation->setContentsMargins(2, 2, 2, 2);
  navigation->addWidget(home_);
  navigation->addWidget(pageName_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addLayout(navigation);
  layout->addWidget(pages_, 1);
}

// Frees the Page records; the widgets they point to are children of the pane and go with the
// QWidget base afterwards.
TasksPane::~TasksPane() { qDeleteAll(pageList_); }

int TasksPane::AddPage(const QString& name) {
  auto* content = new QWidget;
  auto* page = new Page{name, new QVBoxLayout(content), {}};
  page->layout->setContentsMargins(6, 6, 6, 6);
  page->layout->setSpacing(10);
  // This stretch must stay the last item of the page's layout, because AddGroup inserts at count()
  // - 1. With two groups present the layout counts 3 items, so a third frame goes in at index 2.
  page->layout->addStretch(1);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(content);
  pages_->addWidget(scroll);
  pageList_.append(page);
  // The record has to be in pageList_ by now, since SetActivePage checks its index against that
  // list. The stack shows its first widget by itself, but the name label is filled by this call.
  if (pageList_.size() == 1) SetActivePage(0);
  return pageList_.size() - 1;
}

int TasksPane::AddGroup(int page, const QString& caption) {
  if (page < 0 || page >= pageList_.size()) return -1;
  Page* target = pageList_[page];
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(0);
  // An untitled group gets no header, yet it takes up a group index like a titled one.
  if (!caption.isEmpty()) layout->addWidget(MakeGroupHeader(caption, frame));
  // Groups go above the stretch that keeps them at the top.
  target->layout->insertWidget(target->layout->count() - 1, frame);
  target->groups.append(Group{caption, layout, {}, {}});
  return target->groups.size() - 1;
}

void TasksPane::AddTask(int page, int group, const QIcon& icon, const QString& text, int id) {
  Group* target = FindGroup(page, group);
  if (!target) return;
  // Created without a parent; addWidget below hands it to the group's frame, which then owns it.
  auto* button = new QToolButton;
  button->setIcon(icon);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The id is captured by value, so it stays fixed for this button. Several buttons may share an
  // id and then emit the same signal value.
  connect(button, &QToolButton::clicked, this, [this, id] { emit TaskClicked(id); });
  target->layout->addWidget(button);
  target->tasks.append(button);
  target->ids.append(id);
}

void TasksPane::AddWindow(int page, int group, QWidget* window, int height) {
  Group* target = FindGroup(page, group);
  // Returning here leaves the window untouched, so it still belongs to the caller when the group
  // does not exist.
  if (!target || !window) return;
  window->setFixedHeight(height);
  target->layout->addWidget(window);
}

void TasksPane::SetHomeIcon(const QIcon& icon) { home_->setIcon(icon); }

// Changes the stack and the name label together so that they agree; an index out of range leaves
// the shown page as it is.
void TasksPane::SetActivePage(int page) {
  if (page < 0 || page >= pageList_.size()) return;
  pages_->setCurrentIndex(page);
  pageName_->setText(pageList_[page]->name);
}

// The stack reports -1 while there are no pages.
int TasksPane::ActivePage() const { return pages_->currentIndex(); }

int TasksPane::PageCount() const { return pageList_.size(); }

QString TasksPane::PageName(int page) const {
  return page >= 0 && page < pageList_.size() ? pageList_[page]->name : QString();
}

int TasksPane::GroupCount(int page) const {
  return page >= 0 && page < pageList_.size() ? pageList_[page]->groups.size() : 0;
}

QString TasksPane::GroupCaption(int page, int group) const {
  const Group* found = FindGroup(page, group);
  return found ? found->caption : QString();
}

QStringList TasksPane::TaskTexts(int page, int group) const {
  QStringList texts;
  if (const Group* found = FindGroup(page, group))
    for (const QToolButton* button : found->tasks) texts.append(button->text());
  return texts;
}

// Searches all groups without stopping at a match, because an id may occur more than once. An
// unknown id changes nothing.
void TasksPane::SetTaskEnabled(int id, bool enabled) {
  for (Page* page : pageList_)
    for (Group& group : page->groups)
      for (qsizetype task = 0; task < group.ids.size(); ++task)
        if (group.ids[task] == id) group.tasks[task]->setEnabled(enabled);
}

QList<int> TasksPane::TaskIds(int page, int group) const {
  const Group* found = FindGroup(page, group);
  return found ? found->ids : QList<int>();
}

QAbstractButton* TasksPane::TaskButton(int page, int group, int task) const {
  const Group* found = FindGroup(page, group);
  return found && task >= 0 && task < found->tasks.size() ? found->tasks[task] : nullptr;
}

QAbstractButton* TasksPane::HomeButton() const { return home_; }

// Shared range check for the calls that address a group. The pointer leads into the page's QList,
// so use it at once: a later AddGroup on that page may move the elements.
TasksPane::Group* TasksPane::FindGroup(int page, int group) const {
  if (page < 0 || page >= pageList_.size()) return nullptr;
  QList<Group>& groups = pageList_[page]->groups;
  return group >= 0 && group < groups.size() ? &groups[group] : nullptr;
}
