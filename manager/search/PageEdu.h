#pragma once
// The search form's page of academic degree, subjects and where the education was had.

#include <QComboBox>
#include <memory>
#include <string>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/search/CriteriaPage.h"
#include "manager/search/InternationalChoice.h"

class CRecordListCtrl;

// Set by the education levels and subjects editors when they store a change
// (and by the page when it is created): the page reloads that list on its
// next refresh and clears the flag.
extern int g_bEduLevelsChanged;
extern int g_bEduSubjectsChanged;

class CPageEdu : public CCriteriaPage {
  Q_OBJECT

 public:
  // Where the education may have been had.
  enum International { kAnywhere = 0, kUsOnly = 1, kUsOrForeign = 2 };

  explicit CPageEdu(QWidget* parent = nullptr);

  void Reset() override;
  void OnRefresh() override;
  void ReadCriteria(SearchCriteria& criteria) const override;
  // The page's choices into a saved search, and back from one.
  void SaveSearch(ISof& search) const override;
  void OpenSearch(ISof& search) override;

  // The selected level's id, -1 for none or "Not required".
  LONG GetIdEduLevel() const;
  // The selected level's name, "" for none or "Not required".
  std::string GetEduLevel() const;
  // Every checked subject, each followed by "; ".
  std::string GetEduSubjectNames() const;
  int GetInternational() const;
  void SetInternational(int choice);
  // Selects the level with the id (and remembers it), else "Not required".
  void SelectEduLevel(LONG levelId);
  // Checks the row of the subject id; nothing when no row shows it.
  void Find(LONG subjectId);
  // For saving a search: adds an entry per checked subject to `subjects`;
  // level 0 for none or "Not required".
  void GetValues(ISofEducationSubjects& subjects, LONG& level, int& international) const;
  // For opening a saved search: checks exactly its subjects (ids without a
  // row are ignored), selects its level ("Not required" when unknown).
  void SetValues(ISofEducationSubjects* subjects, LONG level, int international);
  void SelectAllSubjects();
  void UnselectAllSubjects();

  QComboBox& LevelCombo() const { return *levels_; }
  CRecordListCtrl& SubjectList() const { return *subjects_; }

 private:
  void BuildControls();
  void FillInitEduSubj();
  void FillCombo();
  void OnSelchangeComboDegree(int index);
  void ShowSubjectMenu(const QPoint& position);
  LONG SubjectIdOfRow(int row) const;

  CRecordListCtrl* subjects_;
  QComboBox* levels_;
  std::unique_ptr<CInternationalChoice> international_;
  LONG rememberedLevel_ = 0;
  ComPtr<IServerEduSubjects> subjectRecords_;
  ComPtr<IEducations> levelRecords_;
};
