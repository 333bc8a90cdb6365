#pragma once
// The navigation pane at the side of the main window: page 0 lists the
// client's pages as tasks in groups, as the user's access level allows;
// page 1, "Skills", holds the list of the skills of the last search.

#include <vector>

#include "com/Com.h"
#include "manager/shell/MainTasksTable.h"
#include "ui/TasksPane.h"

class CDlgSearchedSkills;

class CMainTasksPane : public TasksPane {
  Q_OBJECT

 public:
  static constexpr int kMainPage = 0;
  static constexpr int kSkillsPage = 1;

  // The groups of page 0 follow the access level, read once here; barred
  // commands are left out as well.
  explicit CMainTasksPane(SHORT accessLevel, QWidget* parent = nullptr);
  ~CMainTasksPane() override;

  // The home button's answer: page 0.
  void OnHomeButton();
  // The list of the searched-skills group (destroyed with the pane).
  CDlgSearchedSkills* SearchedSkillsWindow() const { return searchedSkills_; }

 private:
  void AddGroups(int page, const std::vector<TaskGroup>& groups);

  CDlgSearchedSkills* searchedSkills_ = nullptr;
};
