#pragma once
// CPageSkills: the search form's "Skills" tab. The recruiter picks an
// industry, sees its master skills (or skill groups) and adds them to the
// selected skills, each with minimum years, a limit on how many years ago it
// was last used, and "Required" or "Desirable". The selection is kept as
// saved-search skill records; a removed skill stays marked deleted.

#include <string>
#include <vector>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/search/CriteriaPage.h"

class CRecordListCtrl;
class QComboBox;
class QPushButton;
class QRadioButton;

// Set after a stored change of the master skills or skill groups, and by the
// search form's refresh: the skills page reloads its lists when next shown.
extern int g_bSkillsChanged;

class CPageSkills : public CCriteriaPage {
  Q_OBJECT

 public:
  explicit CPageSkills(QWidget* parent = nullptr);
  // Keeps the lists' column widths for the next start.
  ~CPageSkills() override;

  void Reset() override { Clear(); }
  // Reloads the industries and the master list when g_bSkillsChanged is set,
  // and clears it once both loaded; a failure is shown, and the next refresh
  // loads again. The page's showing runs it too; its making loads the lists
  // the same way but only logs a failure.
  void OnRefresh() override;
  void ReadCriteria(SearchCriteria& criteria) const override;
  // The page's choices into a saved search, and back from one.
  void SaveSearch(ISof& search) const override;
  void OpenSearch(ISof& search) override;

  // Refills the industry combo, keeping the chosen industry. Throws the
  // "Failed function ... Reinstall application" text (TextError) when the
  // industries cannot be made, a ComError when they cannot be read.
  void FillIndustries();
  // Refills the master list with the chosen industry's skills (group mode 0)
  // or skill groups (1); a failure is reported. True when the list loaded.
  bool FillSkills(int groupMode);
  // Both year combos: "Not required", then StepYear, 2 x StepYear ... up to
  // MaxYear; nothing changes when MaxYear is below StepYear.
  void FillYearCombos();
  // Adds the chosen master skill, or every member of the chosen group.
  void OnAdd();
  // Appends one record and one row.
  void MoveToSelect(bool mustHave, LONG group, const std::string& name, LONG skillId, double years, double lastUsed);
  // Marks the chosen row's record deleted and drops the row.
  void OnRemove();
  // Condition 0 "Required", 1 "Desirable", of the chosen row.
  void SetCondition(int condition);
  // Column 1 (years) or 3 (last used) of the chosen row.
  void SetYear(int column, const std::string& text);
  // Shows the chosen row's values in the condition and year controls.
  void OnClickListSelectedSkills();
  // Empties the selection and goes back to the first industry.
  void Clear();
  // The chosen industry's id, -1 when none.
  LONG GetSelIndustry() const;
  // One candidate skill per selected row: name, years, last used.
  ComPtr<ICandidateSkills> GetSelSkills() const;
  // Adds a new copy of each live record to a saved search's skills (a
  // shared record, once stored, would carry its id into the next save); the
  // chosen industry's id, -1 when none.
  LONG GetValues(ISofCandidateSkills& saved) const;
  // Shows a saved search's skills as new records and chooses its industry;
  // the last-result value is not used here.
  void SetValues(ISofCandidateSkills& saved, SHORT lastResult, LONG industryId);
  // The selected skills as a condition text, e.g.
  // (skill='Welding' AND years >=3.00) AND (skill='Forklift').
  std::string GetSkillsCondition() const;

  // The controls, for the form's tests.
  QComboBox& IndustryCombo() const { return *industry_; }
  QComboBox& YearsCombo() const { return *years_; }
  QComboBox& LastUsedCombo() const { return *lastUsed_; }
  CRecordListCtrl& MasterList() const { return *master_; }
  CRecordListCtrl& SelectedList() const { return *selected_; }
  QRadioButton& GroupsRadio() const { return *showGroups_; }
  QRadioButton& RequiredRadio() const { return *required_; }
  QRadioButton& DesirableRadio() const { return *desirable_; }

 signals:
  // The user chose another industry; the master list shows its skills.
  void IndustryChosen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // A new record (no id) with the values of a live one, for a saved search.
  static ComPtr<ISofCandidateSkill> NewSavedSkill(ISofCandidateSkill& live);
  void BuildControls();
  void ConnectControls();
  int ShowMode() const;
  int Condition() const;
  ComPtr<ISofCandidateSkill> RecordAt(LONG index) const;
  ComPtr<ISofCandidateSkill> SelectedRecord() const;
  int RowOf(const std::string& name) const;
  void AddMember(bool mustHave, LONG skillId, const std::string& name, double years, double lastUsed);
  // The names of a skill group's member skills.
  std::vector<std::string> GroupMembers(LONG groupId) const;
  static void ShowValue(QComboBox& combo, double value);

  QComboBox* industry_;
  QRadioButton* showSkills_;
  QRadioButton* showGroups_;
  CRecordListCtrl* master_;
  QPushButton* add_;
  QPushButton* remove_;
  QComboBox* years_;
  QComboBox* lastUsed_;
  QRadioButton* required_;
  QRadioButton* desirable_;
  CRecordListCtrl* selected_;
  ComPtr<IServerMasterSkills> masterSkills_;
  ComPtr<ISofCandidateSkills> skills_;
};
