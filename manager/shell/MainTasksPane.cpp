/*
 * Fills the pane's two pages from the task table while the pane is constructed. The table has
 * already sorted page 0 by access level; AddGroups then drops the commands that IsCommandPermitted
 * refuses. This happens once, so the command rights must be in place before the pane is made.
 */
#include "manager/shell/MainTasksPane.h"

#include <QIcon>

#include "manager/controls/CommandRights.h"
#include "manager/controls/IconResources.h"
#include "manager/controls/StringTable.h"
#include "manager/search/DlgSearchedSkills.h"
#include "manager/shell/MainTasksTable.h"

namespace {

constexpr int kSearchedSkillsHeight = 175;

QString TaskText(const TaskEntry& task) { return QString::fromStdString(LoadResString(task.textId)); }

}  // namespace

CMainTasksPane::CMainTasksPane(SHORT accessLevel, QWidget* parent) : TasksPane(parent) {
  RegisterIconResources();
  setObjectName(QStringLiteral("MainTasksPane"));
  SetHomeIcon(QIcon(QStringLiteral(":/icons/house.svg")));
  AddPage(QString());  // the navigation page goes unnamed under the pane's caption
  AddGroups(kMainPage, CMainTasksTable::MainPage(accessLevel));
  // AddPage takes no index, so the order of the calls has to match kMainPage (0) and kSkillsPage
  // (1).
  AddPage(QStringLiteral("Skills"));
  AddGroups(kSkillsPage, CMainTasksTable::SkillsPage());
  SetActivePage(kMainPage);
}

CMainTasksPane::~CMainTasksPane() { searchedSkills_ = nullptr; }

void CMainTasksPane::OnHomeButton() { SetActivePage(kMainPage); }

void CMainTasksPane::AddGroups(int page, const std::vector<TaskGroup>& groups) {
  for (const TaskGroup& group : groups) {
    std::vector<TaskEntry> tasks;
    for (const TaskEntry& task : group.tasks)
      if (IsCommandPermitted(task.command)) tasks.push_back(task);
    // The searched-skills group has no tasks of its own, yet must stay, since its content is the
    // list added below.
    if (tasks.empty() && !group.searchedSkills) continue;

    const QString caption = group.captionId ? QString::fromStdString(LoadResString(group.captionId)) : QString();
    // Tasks attach to the index returned here; the loop's position would be off once a group has
    // been skipped.
    const int added = AddGroup(page, caption);
    for (const TaskEntry& task : tasks)
      AddTask(page, added, QIcon(QString::fromLatin1(CMainTasksTable::IconPath(task.icon))), TaskText(task),
              task.command);
    if (group.searchedSkills) {
      // The search form fills it after every search.
      searchedSkills_ = new CDlgSearchedSkills;
      AddWindow(page, added, searchedSkills_, kSearchedSkillsHeight);
    }
  }
}
