/*
 * Shows the experience criteria and keeps the title and company lists in step with the selected
 * industry. Whether the industry comes from the user, a refresh, TakeIndustry, a saved search or
 * Reset, OnSelchangeComboIndustry reloads both lists for its id and selects the remembered texts
 * again. An industry must therefore be set before a title or company, since the reload replaces
 * their items. Years and salary are read back from the item text, conditions and the industry from
 * the item data. SaveSearch and OpenSearch move the whole choice to and from a saved search.
 */
#include "manager/search/PageExp.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdlib>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordValue.h"
#include "manager/search/LookupRecords.h"
#include "manager/search/NumConditionList.h"
#include "manager/search/SavedSearchLists.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/SectionHeader.h"

int g_bExpIndustriesChanged = 1;
int g_bTitlesChanged = 1;
int g_bCompaniesChanged = 1;

namespace {

constexpr const char* kSource = "PageExp";
constexpr unsigned kMaxYears = 100;

// A labelled row of the page: the label, then the combo (and its condition
// combo, a third as wide, when there is one).
void AddRow(QGridLayout& grid, const char* label, QComboBox* combo, QComboBox* condition = nullptr) {
  // rowCount() is the first row after those in use, so calls append rows in the order they are
  // made.
  const int row = grid.rowCount();
  grid.addWidget(new QLabel(label), row, 0);
  if (condition) {
    grid.addWidget(combo, row, 1);
    grid.addWidget(condition, row, 2);
  } else {
    // Spans the condition column as well, so the right edge lines up with the rows that have two
    // combos.
    grid.addWidget(combo, row, 1, 1, 2);
  }
}

QGridLayout* NewGrid() {
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 1);
  return grid;
}

}  // namespace

CPageExp::CPageExp(QWidget* parent)
    : CCriteriaPage(parent),
      industry_(new QComboBox),
      title_(new QComboBox),
      company_(new QComboBox),
      totalExp_(new QComboBox),
      expCondition_(new QComboBox),
      tenure_(new QComboBox),
      tenureCondition_(new QComboBox),
      salary_(new QComboBox),
      salaryCondition_(new QComboBox),
      titleRecords_(lookup::CreateCollection<ITitles>(CLSID_TitlesObj,
                                                      {"CreateInstance(__uuidof(TitlesObj))", kSource, __LINE__})),
      companyRecords_(lookup::CreateCollection<ICompanys>(
          CLSID_CompanysObj, {"CreateInstance(__uuidof(CompanysObj))", kSource, __LINE__})) {
  BuildControls();
  FillNumberCombo(*totalExp_, 1, kMaxYears, 1);
  FillNumberCombo(*tenure_, 1, kMaxYears, 1);
  FillConditionCombo(*expCondition_);
  FillConditionCombo(*tenureCondition_);
  const CProfileOptions options;
  const auto step = static_cast<unsigned>(options.GetStepSalary());
  // The list starts at the step itself, so the amounts are its multiples: step 5000 and maximum
  // 20000 give 5000, 10000, 15000 and 20000. A maximum equal to the step gives no amounts.
  FillNumberCombo(*salary_, step, static_cast<unsigned>(options.GetMaxSalary()), step);
  FillConditionCombo(*salaryCondition_);
  // A new page has no lists yet: its first refresh loads them all.
  g_bExpIndustriesChanged = 1;
  g_bTitlesChanged = 1;
  g_bCompaniesChanged = 1;
}

void CPageExp::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewSectionHeader("   International"));
  international_ = std::make_unique<CInternationalChoice>(*layout, "No geographical restrictions",
                                                          "U.S. Experience Only", "Combination of US/Foreign - OK");

  layout->addWidget(NewSectionHeader("   Industries"));
  QGridLayout* lists = NewGrid();
  AddRow(*lists, "Industries:", industry_);
  AddRow(*lists, "Title/Position:", title_);
  AddRow(*lists, "Desirable Companies:", company_);
  layout->addLayout(lists);

  layout->addWidget(NewSectionHeader("   Salary and Experience"));
  QGridLayout* limits = NewGrid();
  AddRow(*limits, "Total Overall Experience:", totalExp_, expCondition_);
  AddRow(*limits, "Average Job Tenure:", tenure_, tenureCondition_);
  AddRow(*limits, "Salary:", salary_, salaryCondition_);
  layout->addLayout(limits);
  layout->addStretch(1);

  // activated reports only the user's picks. Code that calls setCurrentIndex on the industry must
  // call OnSelchangeComboIndustry itself, and a reload that resets the other two combos leaves the
  // remembered texts alone.
  connect(industry_, &QComboBox::activated, this, &CPageExp::OnSelchangeComboIndustry);
  connect(company_, &QComboBox::activated, this, [this] { rememberedCompany_ = company_->currentText(); });
  connect(title_, &QComboBox::activated, this, [this] { rememberedTitle_ = title_->currentText(); });
}

// The last value appears only when a step lands on it: first 5000, last 12000, step 5000 gives
// 5000 and 10000. The counter is wider than the bounds, so near the top of the unsigned range it
// passes last instead of wrapping to a small value and looping on.
void CPageExp::FillNumberCombo(QComboBox& combo, unsigned first, unsigned last, unsigned step) {
  lookup::StartNotRequired(combo);
  // A step of 0 would never reach the end: such a list offers no amounts.
  if (last > first && step > 0)
    for (unsigned long long value = first; value <= last; value += step) combo.addItem(QString::number(value));
  combo.setCurrentIndex(0);
}

// The code travels as item data, which is what GetCondition returns and SelectByData looks for.
// There is no "Not required" here; the default is the table's first comparison.
void CPageExp::FillConditionCombo(QComboBox& combo) {
  combo.clear();
  const CNumConditionList conditions;
  for (SHORT index = 0; index < conditions.GetCount(); ++index)
    combo.addItem(QString::fromStdString(conditions.GetName(index)), static_cast<int>(conditions.GetCode(index)));
  combo.setCurrentIndex(0);
}

void CPageExp::OnRefresh() {
  try {
    if (g_bExpIndustriesChanged) {
      FillIndustries();
      // Cleared before the titles and companies load, because that step reports its own errors;
      // trouble there does not make the next refresh load the industries again.
      g_bExpIndustriesChanged = 0;
      OnSelchangeComboIndustry();
    }
  } catch (...) {
    ReportUnexpectedError("CPageExp::OnRefresh()");
  }
}

void CPageExp::FillIndustries() {
  // Without a callback the preference is -1, meaning none.
  const LONG preferred = preferredIndustry_ ? preferredIndustry_() : -1;
  // Read before clear() below, which loses the selection.
  const int previous = industry_->currentIndex();
  ComPtr<IIndustrys> industries;
  // Logged only, as the page's other collections: the page stays usable
  // and a box here would stop every refresh of the form.
  if (FAILED(CreateInstance(CLSID_IndustrysObj, &industries))) {
    lookup::LogCreationFailure({"CreateInstance(__uuidof(IndustrysObj))", kSource, __LINE__});
    return;
  }
  // Cleared only now that the collection exists, so a failed creation leaves the old items in
  // place.
  industry_->clear();
  RunReported("CPageExp::FillIndustries()", [&] {
    ThrowIfFailed(industries->Init(0));
    const LONG count = lookup::CountOf(*industries);
    // The skills page's industry is taken; without it, the position picked
    // before stays picked.
    int chosen = previous;
    // The record's position serves as the combo index, so the loop has to add one item per record
    // and skip none.
    for (LONG position = 0; position < count; ++position) {
      ComPtr<IIndustry> industry = ItemOf<IIndustry>(*industries, position);
      const LONG id = lookup::IdOf(*industry);
      industry_->addItem(QString::fromStdString(lookup::NameOf(*industry)), static_cast<int>(id));
      if (id == preferred) chosen = static_cast<int>(position);
    }
    // With index 2 picked before and the preferred id at position 5, 5 is selected; if the
    // preferred id is absent, 2 stays, provided the new list has at least three items. Anything
    // out of range, such as the -1 of a first fill, becomes 0.
    industry_->setCurrentIndex(chosen > 0 && chosen < industry_->count() ? chosen : 0);
  });
}

// The signal does not fire for setCurrentIndex, so the reload is called directly. The early return
// keeps the present titles and companies when the id is not listed.
void CPageExp::TakeIndustry(LONG id) {
  const int index = industry_->findData(static_cast<int>(id));
  if (index < 0) return;
  industry_->setCurrentIndex(index);
  OnSelchangeComboIndustry();
}

// The index is negative while the combo is empty; the -1 then also goes to Init when titles and
// companies are loaded.
LONG CPageExp::SelectedIndustry() const {
  return industry_->currentIndex() < 0 ? -1 : industry_->currentData().toInt();
}

void CPageExp::OnSelchangeComboIndustry() {
  // A change of industry always reloads both lists.
  g_bTitlesChanged = 1;
  g_bCompaniesChanged = 1;
  // Each list has its own try block, so an exception from the titles does not keep the companies
  // from loading, and each flag is cleared only when its own list got through.
  try {
    FillCombo<ITitle>(titleRecords_.Get(), *title_, "CPageExp::FillCombo()");
    // The remembered text is not changed here, so it survives an industry that lacks it: pick
    // "Manager", switch to an industry without that title and get "Not required", switch back and
    // "Manager" is selected again.
    SelectByText(*title_, rememberedTitle_);
    g_bTitlesChanged = 0;
  } catch (...) {
    ReportUnexpectedError("CPageExp::OnRefresh(0)");
  }
  try {
    FillCombo<ICompany>(companyRecords_.Get(), *company_, "CPageExp::FillCombo()");
    SelectByText(*company_, rememberedCompany_);
    g_bCompaniesChanged = 0;
  } catch (...) {
    ReportUnexpectedError("CPageExp::OnRefresh()");
  }
}

// Record is named by the caller, Collection is deduced. The same collection object is loaded anew
// for each industry, so the positions held by the combo match only the latest Init, and the two
// must be renewed together. A null collection leaves just "Not required".
template <typename Record, typename Collection>
void CPageExp::FillCombo(Collection* collection, QComboBox& combo, const char* failure) {
  lookup::StartNotRequired(combo);
  RunReported(failure, [&] {
    if (collection) {
      ThrowIfFailed(collection->Init(SelectedIndustry()));
      lookup::AppendRecords<Record>(combo, *collection);
    }
  });
  combo.setCurrentIndex(0);
}

int CPageExp::FindByPrefix(const QComboBox& combo, const QString& text) {
  const int count = combo.count();
  // Every text starts with the empty string, so without this test an empty search would select the
  // first item after "Not required".
  if (text.isEmpty()) return -1;
  for (int step = 1; step <= count; ++step) {
    // With four items the steps 1 to 4 visit 1, 2, 3 and then 0. The first match in that order
    // wins, whether the text is equal or merely longer. An empty combo skips the loop, so there is
    // no division by zero.
    const int index = step % count;
    if (combo.itemText(index).startsWith(text, Qt::CaseInsensitive)) return index;
  }
  return -1;
}

void CPageExp::SelectByText(QComboBox& combo, const QString& text) {
  const int found = FindByPrefix(combo, text);
  combo.setCurrentIndex(found >= 0 ? found : 0);
}

// Unlike SelectByText, a miss does not fall back to index 0.
void CPageExp::SelectByData(QComboBox& combo, int data) {
  const int index = combo.findData(data);
  if (index >= 0) combo.setCurrentIndex(index);
}

void CPageExp::GetValues(LONG& salary, SHORT& salaryCondition, std::string& companies, SHORT& international,
                         LONG& industry) const {
  salary = GetSalary();
  salaryCondition = static_cast<SHORT>(GetCondition(kSalaryCondition));
  // With nothing chosen this is "Not required"; on reopening, FindByPrefix wraps round to index 0
  // and finds that very item.
  companies = company_->currentText().toStdString();
  international = static_cast<SHORT>(GetInternational());
  industry = SelectedIndustry();
}

void CPageExp::SetValues(const std::string& title, double totalExperience, double averageTenure,
                         SHORT experienceCondition, SHORT tenureCondition, LONG salary, SHORT salaryCondition,
                         const std::string& companies, LONG international, LONG industry) {
  // The fraction is cut off: 7.9 becomes "7", and since the years ascend, "7" is met before "70".
  // A saved 0 matches no item, as none begins with "0", and so gives "Not required".
  SelectByText(*totalExp_, QString::number(static_cast<long long>(totalExperience)));
  SelectByText(*tenure_, QString::number(static_cast<long long>(averageTenure)));
  SelectByData(*expCondition_, experienceCondition);
  SelectByData(*tenureCondition_, tenureCondition);
  SelectByText(*salary_, QString::number(salary));
  SelectByData(*salaryCondition_, salaryCondition);
  SelectByData(*industry_, static_cast<int>(industry));
  // Called even when the id was not found, and before the company and title are set, because it
  // replaces the items of both combos and would undo their selection.
  OnSelchangeComboIndustry();
  // An unknown company keeps what the reload chose.
  const int company = FindByPrefix(*company_, QString::fromStdString(companies));
  if (company >= 0) company_->setCurrentIndex(company);
  SelectByText(*title_, QString::fromStdString(title));
  SetInternational(static_cast<int>(international));
}

// Goes through the record and not the combo's text, because "Not required" has no record and so
// yields "" instead of those words.
std::string CPageExp::GetTitle() const {
  return lookup::ReadOrReport("CPageExp::GetTitle()", std::string(), [this] {
    ComPtr<ITitle> title = lookup::SelectedRecord<ITitle>(*title_, titleRecords_.Get());
    return title ? lookup::NameOf(*title) : std::string();
  });
}

std::string CPageExp::GetSpecComp() const {
  return lookup::ReadOrReport("CPageExp::GetSpecComp()", std::string(), [this] {
    ComPtr<ICompany> company = lookup::SelectedRecord<ICompany>(*company_, companyRecords_.Get());
    return company ? lookup::NameOf(*company) : std::string();
  });
}

SHORT CPageExp::GetExperience(int which) const {
  // Any value other than kTotalExperience reads the tenure.
  const QComboBox& combo = which == kTotalExperience ? *totalExp_ : *tenure_;
  if (combo.currentIndex() < 0) return 0;
  // The leading digits of the text: "Not required" reads as 0.
  return static_cast<SHORT>(std::atoi(combo.currentText().toStdString().c_str()));
}

QComboBox& CPageExp::ConditionCombo(int which) const {
  switch (which) {
    case kExperienceCondition:
      return *expCondition_;
    case kTenureCondition:
      return *tenureCondition_;
    default:
      return *salaryCondition_;
  }
}

int CPageExp::GetCondition(int which) const {
  // ConditionCombo answers unknown values with the salary combo, so they are turned away here
  // first; otherwise 7 would return the salary's condition.
  if (which < kExperienceCondition || which > kSalaryCondition) return -1;
  const QComboBox& combo = ConditionCombo(which);
  return combo.currentIndex() < 0 ? -1 : combo.currentData().toInt();
}

LONG CPageExp::GetSalary() const {
  // Text that does not begin with a number converts to 0, which covers "Not required" as well as
  // an empty combo.
  return static_cast<LONG>(std::strtod(salary_->currentText().toStdString().c_str(), nullptr));
}

int CPageExp::GetInternational() const { return international_->Get(); }

void CPageExp::SetInternational(int choice) { international_->Set(choice); }

void CPageExp::Reset() {
  // The remembered texts go first, or the industry reload at the end would select the old title
  // and company again.
  rememberedCompany_.clear();
  rememberedTitle_.clear();
  for (QComboBox* combo :
       {title_, totalExp_, expCondition_, tenure_, tenureCondition_, salary_, salaryCondition_, company_})
    if (combo->count() > 0) combo->setCurrentIndex(0);
  SetInternational(kAnywhere);
  // With no industries listed there is no reload, and the loop above has already reset the title
  // and company.
  if (industry_->count() > 0) {
    industry_->setCurrentIndex(0);
    OnSelchangeComboIndustry();
  }
}

// The industry is not copied into the criteria, though SaveSearch does store it.
void CPageExp::ReadCriteria(SearchCriteria& criteria) const {
  criteria.title = GetTitle();
  criteria.totalExperience = GetExperience(kTotalExperience);
  criteria.totalExperienceCondition = static_cast<SHORT>(GetCondition(kExperienceCondition));
  criteria.averageTenure = GetExperience(kAverageTenure);
  criteria.averageTenureCondition = static_cast<SHORT>(GetCondition(kTenureCondition));
  criteria.salary = GetSalary();
  criteria.salaryCondition = static_cast<SHORT>(GetCondition(kSalaryCondition));
  criteria.company = GetSpecComp();
  criteria.expLocation = static_cast<SHORT>(GetInternational());
}

void CPageExp::SaveSearch(ISof& search) const {
  // An unset title is stored as "", while an unset company is stored as its combo text; SetValues
  // leads both back to "Not required". The first failing call throws and leaves the properties
  // after it unwritten.
  ThrowIfFailed(search.put_Title(Bstr(GetTitle())));
  ThrowIfFailed(search.put_TotalExp(static_cast<double>(GetExperience(kTotalExperience))));
  ThrowIfFailed(search.put_ExpLogic(static_cast<SHORT>(GetCondition(kExperienceCondition))));
  ThrowIfFailed(search.put_AverageJobTenure(static_cast<double>(GetExperience(kAverageTenure))));
  ThrowIfFailed(search.put_TenureLogic(static_cast<SHORT>(GetCondition(kTenureCondition))));
  LONG salary = 0, industry = -1;
  SHORT salaryCondition = 0, international = 0;
  std::string companies;
  GetValues(salary, salaryCondition, companies, international, industry);
  ThrowIfFailed(search.put_Salary(salary));
  ThrowIfFailed(search.put_SalaryLogic(salaryCondition));
  ThrowIfFailed(search.put_Companies(Bstr(companies)));
  ThrowIfFailed(search.put_EmploymentLocation(international));
  ThrowIfFailed(search.put_IndustryExpId(industry));
}

void CPageExp::OpenSearch(ISof& search) {
  // All the values are read before SetValues touches a control, so if a read throws, the page
  // keeps its present choices.
  SetValues(TextOf(search, &ISof::get_Title), ValueOf(search, &ISof::get_TotalExp),
            ValueOf(search, &ISof::get_AverageJobTenure), ValueOf(search, &ISof::get_ExpLogic),
            ValueOf(search, &ISof::get_TenureLogic), ValueOf(search, &ISof::get_Salary),
            ValueOf(search, &ISof::get_SalaryLogic), TextOf(search, &ISof::get_Companies),
            ValueOf(search, &ISof::get_EmploymentLocation), ValueOf(search, &ISof::get_IndustryExpId));
}
