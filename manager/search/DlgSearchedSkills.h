#pragma once
// CDlgSearchedSkills: the tasks pane's list of the skills of the last search.
// Choosing one asks the main window to highlight that skill in the resume
// shown on the result form.

#include <QWidget>
#include <string>

#include "flow/NLFlow.h"

class CRecordListCtrl;

class CDlgSearchedSkills : public QWidget {
  Q_OBJECT

 public:
  explicit CDlgSearchedSkills(QWidget* parent = nullptr);

  // Lists every skill of the collection whose Del is not set, then selects
  // the first row (one highlight); a null collection leaves the list empty.
  void Fill(ICandidateSkills* skills);
  void Clear();
  // The chosen row's skill, "" when none.
  std::string GetSelectedSkill() const;

  CRecordListCtrl& List() const { return *list_; }

 signals:
  // The user (or a fill) chose a skill: the resume shown should highlight it.
  void SkillChosen();

 private:
  void OnChosen();

  CRecordListCtrl* list_;
  bool filled_ = false;
};
