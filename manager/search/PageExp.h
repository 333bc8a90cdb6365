#pragma once
// The search form's page of experience, tenure, salary, title and company.

#include <QComboBox>
#include <functional>
#include <memory>
#include <string>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/search/CriteriaPage.h"
#include "manager/search/InternationalChoice.h"

// Set by the industries editor (and at program start): the next refresh
// reloads the industries. The titles and companies flags are set by their
// editor and by the form's refresh; the titles and companies follow the
// industry in any case.
extern int g_bExpIndustriesChanged;
extern int g_bTitlesChanged;
extern int g_bCompaniesChanged;

class CPageExp : public CCriteriaPage {
  Q_OBJECT

 public:
  // Where the experience may have been had.
  enum International { kAnywhere = 0, kUsOnly = 1, kUsOrForeign = 2 };
  // The years combos GetExperience reads.
  enum Years { kTotalExperience = 0, kAverageTenure = 1 };
  // The condition combos GetCondition reads.
  enum Condition { kExperienceCondition = 0, kTenureCondition = 1, kSalaryCondition = 2 };

  explicit CPageExp(QWidget* parent = nullptr);

  // Where the page learns the industry chosen on the skills page, which it
  // prefers when it fills its industries.
  void SetPreferredIndustry(std::function<LONG()> preferred) { preferredIndustry_ = std::move(preferred); }
  // Chooses the industry with the id and reloads its titles and companies;
  // an industry the list lacks changes nothing.
  void TakeIndustry(LONG id);

  void Reset() override;
  void OnRefresh() override;
  void ReadCriteria(SearchCriteria& criteria) const override;
  // The page's choices into a saved search, and back from one.
  void SaveSearch(ISof& search) const override;
  void OpenSearch(ISof& search) override;

  // The selected title's / company's name, "" for none or "Not required".
  std::string GetTitle() const;
  std::string GetSpecComp() const;
  // The years chosen in the combo, 0 for "Not required".
  SHORT GetExperience(int which) const;
  // The condition code of the combo, -1 when nothing is selected.
  int GetCondition(int which) const;
  // The amount chosen, 0 for "Not required".
  LONG GetSalary() const;
  int GetInternational() const;
  void SetInternational(int choice);

  // For saving a search: the salary and its condition, the company combo's
  // text ("Not required" included), the international choice and the
  // industry's id (-1 for none). Title and years go through the readers.
  void GetValues(LONG& salary, SHORT& salaryCondition, std::string& companies, SHORT& international,
                 LONG& industry) const;
  // For opening a saved search. Unknown years or amounts choose "Not
  // required", unknown conditions or industry keep the choice; an unknown
  // company keeps what the industry's reload chose, an unknown title
  // chooses "Not required".
  void SetValues(const std::string& title, double totalExperience, double averageTenure, SHORT experienceCondition,
                 SHORT tenureCondition, LONG salary, SHORT salaryCondition, const std::string& companies,
                 LONG international, LONG industry);

  // "Not required", then first, first + step ... up to last (nothing more
  // when last is not above first or the step is 0), with index 0 selected.
  static void FillNumberCombo(QComboBox& combo, unsigned first, unsigned last, unsigned step);
  // Selects the first item after "Not required" whose text begins with the
  // text (any case), wrapping round to "Not required"; index 0 when none.
  static void SelectByText(QComboBox& combo, const QString& text);
  // That item's index, -1 when there is none.
  static int FindByPrefix(const QComboBox& combo, const QString& text);

  QComboBox& IndustryCombo() const { return *industry_; }
  QComboBox& TitleCombo() const { return *title_; }
  QComboBox& CompanyCombo() const { return *company_; }
  QComboBox& ExperienceCombo() const { return *totalExp_; }
  QComboBox& TenureCombo() const { return *tenure_; }
  QComboBox& SalaryCombo() const { return *salary_; }
  QComboBox& ConditionCombo(int which) const;

 private:
  void BuildControls();
  void FillConditionCombo(QComboBox& combo);
  void FillIndustries();
  void OnSelchangeComboIndustry();
  LONG SelectedIndustry() const;
  static void SelectByData(QComboBox& combo, int data);
  template <typename Record, typename Collection>
  void FillCombo(Collection* collection, QComboBox& combo, const char* failure);

  QComboBox* industry_;
  QComboBox* title_;
  QComboBox* company_;
  QComboBox* totalExp_;
  QComboBox* expCondition_;
  QComboBox* tenure_;
  QComboBox* tenureCondition_;
  QComboBox* salary_;
  QComboBox* salaryCondition_;
  std::unique_ptr<CInternationalChoice> international_;
  ComPtr<ITitles> titleRecords_;
  ComPtr<ICompanys> companyRecords_;
  QString rememberedCompany_;
  QString rememberedTitle_;
  std::function<LONG()> preferredIndustry_;
};
