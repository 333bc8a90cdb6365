/*
 * Lets a user pick skills of an industry, singly or by group, give each a condition and years, and
 * search or save by them. masterSkills_ holds what the left list offers and skills_ the chosen
 * records; the rows of both lists store an index into their collection. Removing a chosen skill
 * therefore only marks its record, and code that walks skills_ has to skip marked ones. Edits go
 * to the record first and then to the row. Saving copies the unmarked records into the saved
 * search, and opening one rebuilds skills_ and the rows through MoveToSelect. g_bSkillsChanged
 * stays set until industries and skills have both loaded.
 */
#include "manager/search/PageSkills.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/search/SavedSearchLists.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/SkillRules.h"
#include "ui/XPGroupBox.h"

// Raised to have the next refresh reload industries and skills; OnRefresh and the constructor
// lower it after a full load.
int g_bSkillsChanged = 1;

namespace {

// The lists' columns: list (0 master, 1 selected), column, registry value, default width.
struct ColumnWidth {
  int list;
  int column;
  // The same name is read in BuildControls and written in the destructor, so renaming one loses
  // the stored width.
  const char* valueName;
  int defaultWidth;
};
constexpr ColumnWidth kColumnWidths[] = {
    {0, 0, "Skills_From", 230},        {1, 0, "Skills_To_Sk", 235},       {1, 1, "Skills_To_Year", 40},
    {1, 2, "Skills_To_Condition", 60}, {1, 3, "Skills_To_Last_Used", 60},
};

QString Text(int id) { return QString::fromStdString(LoadResString(id)); }

// The number a year combo shows ("Not required" is 0).
double ComboValue(const QComboBox& combo) { return CSkillRules::ComboValue(combo.currentText().toStdString()); }

// "Failed function %s. Reinstall application. File: %s, line %d."
std::string ReinstallText(const char* operation, int line) {
  return MessageText(Msg::FailedFunctionReinstall, operation, "PageSkills", line);
}

std::string ConditionText(bool mustHave) { return LoadResString(mustHave ? str::kRequired : str::kDesirable); }

// A failed call throws, so a loop over the collection is not mistaken for one over an empty list.
LONG CountOf(ICollectionShape& collection) {
  LONG count = 0;
  ThrowIfFailed(collection.get_Count(&count));
  return count;
}

CXPGroupBox* GroupBox(const QString& title, QLayout* content) {
  auto* box = new CXPGroupBox(title);
  ApplyGroupBoxStyle(*box);
  box->setLayout(content);
  return box;
}

}  // namespace

CPageSkills::CPageSkills(QWidget* parent)
    : CCriteriaPage(parent),
      industry_(new QComboBox),
      showSkills_(new QRadioButton(QStringLiteral("Skills"))),
      showGroups_(new QRadioButton(QStringLiteral("Group of Skills"))),
      master_(new CRecordListCtrl),
      add_(new QPushButton),
      remove_(new QPushButton),
      years_(new QComboBox),
      lastUsed_(new QComboBox),
      required_(new QRadioButton(Text(str::kRequired))),
      desirable_(new QRadioButton(Text(str::kDesirable))),
      selected_(new CRecordListCtrl) {
  setObjectName(QStringLiteral("PageSkills"));
  // Without its collections the page shows no skills.
  if (FAILED(CreateInstance(CLSID_ServerMasterSkillsObj, &masterSkills_)) && g_pLogFile)
    g_pLogFile->WriteError(ReinstallText("CreateInstance(__uuidof(ServerMasterSkillsObj))", __LINE__));
  if (FAILED(CreateInstance(CLSID_SofCandidateSkillsObj, &skills_)) && g_pLogFile)
    g_pLogFile->WriteError(ReinstallText("CreateInstance(__uuidof(SofCandidateSkillsObj))", __LINE__));
  // The controls get their first state before the lists are loaded: FillSkills asks the radio
  // buttons for the mode, and that needs "Skills" to be checked already.
  BuildControls();
  ConnectControls();
  FillYearCombos();
  // The lists are loaded now, so that the chosen industry is known (and a
  // saved search can choose its own) before the page is ever shown. A load
  // that fails here is only logged, as the page is made with the main window:
  // the flag stays set, and the next refresh loads and reports again.
  g_bSkillsChanged = 1;
  try {
    // The industries come first, because FillSkills loads the skills of the industry chosen there.
    FillIndustries();
    if (FillSkills(ShowMode())) g_bSkillsChanged = 0;
  } catch (const ComError& error) {
    if (g_pLogFile) g_pLogFile->WriteError(error.Description());
  } catch (const TextError& error) {
    if (g_pLogFile) g_pLogFile->WriteError(error.what());
  }
}

// The lists are child widgets that Qt deletes after this body has run, so their column widths can
// still be read.
CPageSkills::~CPageSkills() {
  CRegistrySettings widths(settings::kKeyGridSof);
  for (const ColumnWidth& column : kColumnWidths) {
    int index = column.column;
    (column.list == 0 ? master_ : selected_)->SaveColumnWidth(&widths, column.valueName, index);
  }
}

void CPageSkills::BuildControls() {
  industry_->setObjectName(QStringLiteral("Industries"));
  master_->setObjectName(QStringLiteral("MasterSkills"));
  selected_->setObjectName(QStringLiteral("SelectedSkills"));
  years_->setObjectName(QStringLiteral("Years"));
  lastUsed_->setObjectName(QStringLiteral("LastUsed"));
  add_->setObjectName(QStringLiteral("Add"));
  remove_->setObjectName(QStringLiteral("Remove"));
  add_->setText(Text(str::kAddToSearch));
  add_->setToolTip(Text(str::kAddToSearch));
  remove_->setText(Text(str::kRemove));
  remove_->setToolTip(Text(str::kRemove));
  showSkills_->setChecked(true);
  required_->setChecked(true);
  for (CRecordListCtrl* list : {master_, selected_}) {
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->m_bSortable = false;
  }
  // Runs parallel to kColumnWidths: caption i belongs to entry i, so a new column must be put at
  // the same place in both.
  const std::string captions[] = {LoadResString(str::kNameOfSkills), "Skills", "Years", "Condition", "Last used"};
  CRegistrySettings widths(settings::kKeyGridSof);
  for (std::size_t i = 0; i < std::size(kColumnWidths); ++i) {
    const ColumnWidth& column = kColumnWidths[i];
    // A stored width below 1 means the default.
    const auto stored = static_cast<int>(widths.GetDword(column.valueName));
    (column.list == 0 ? master_ : selected_)
        ->InsertColumn(column.column, captions[i], Qt::AlignLeft, stored < 1 ? column.defaultWidth : stored);
  }

  auto* industries = new QVBoxLayout;
  industries->addWidget(industry_);
  auto* show = new QHBoxLayout;
  show->addWidget(showSkills_);
  show->addWidget(showGroups_);
  auto* yearGrid = new QGridLayout;
  yearGrid->addWidget(new QLabel(QStringLiteral("Years of exp.")), 0, 0);
  yearGrid->addWidget(years_, 0, 1);
  yearGrid->addWidget(new QLabel(QStringLiteral("Last used years ago")), 1, 0);
  yearGrid->addWidget(lastUsed_, 1, 1);
  auto* conditions = new QHBoxLayout;
  conditions->addWidget(required_);
  conditions->addWidget(desirable_);

  auto* left = new QVBoxLayout;
  left->addWidget(GroupBox(QStringLiteral("Industries"), industries));
  left->addWidget(GroupBox(QStringLiteral("Show ..."), show));
  left->addWidget(master_, 1);
  auto* middle = new QVBoxLayout;
  middle->addWidget(GroupBox(QStringLiteral("Years"), yearGrid));
  middle->addWidget(GroupBox(QStringLiteral("Conditions"), conditions));
  middle->addWidget(add_);
  middle->addWidget(remove_);
  middle->addStretch(1);
  auto* page = new QHBoxLayout(this);
  // The selected list takes the room its four columns need.
  page->addLayout(left, 2);
  page->addLayout(middle, 0);
  page->addWidget(selected_, 4);
}

// The signals used here, clicked and activated, come from a user's action and not from setChecked
// or setCurrentIndex. That is why showing a record's values in the controls does not write them
// back to it, and why code that changes the industry has to call FillSkills itself.
void CPageSkills::ConnectControls() {
  connect(add_, &QPushButton::clicked, this, &CPageSkills::OnAdd);
  connect(master_, &QAbstractItemView::doubleClicked, this, &CPageSkills::OnAdd);
  connect(remove_, &QPushButton::clicked, this, &CPageSkills::OnRemove);
  connect(selected_, &QAbstractItemView::doubleClicked, this, &CPageSkills::OnRemove);
  connect(selected_, &QAbstractItemView::clicked, this, &CPageSkills::OnClickListSelectedSkills);
  connect(showSkills_, &QRadioButton::clicked, this, [this] { FillSkills(0); });
  connect(showGroups_, &QRadioButton::clicked, this, [this] { FillSkills(1); });
  // 0 stands for required and 1 for desirable, as in Condition().
  connect(required_, &QRadioButton::clicked, this, [this] { SetCondition(0); });
  connect(desirable_, &QRadioButton::clicked, this, [this] { SetCondition(1); });
  // 1 and 3 are the selected list's columns for years and for last used. SetYear takes them both
  // as the cell to rewrite and as the choice of the record's field.
  connect(years_, &QComboBox::activated, this, [this] { SetYear(1, CSkillRules::NumberText(ComboValue(*years_))); });
  connect(lastUsed_, &QComboBox::activated, this,
          [this] { SetYear(3, CSkillRules::NumberText(ComboValue(*lastUsed_))); });
  connect(industry_, &QComboBox::activated, this, [this] {
    FillSkills(ShowMode());
    // Sent after the reload, so a listener finds the new industry's skills in place. Choosing an
    // industry in code does not send it.
    emit IndustryChosen();
  });
}

void CPageSkills::keyPressEvent(QKeyEvent* event) {
  // Enter never closes or submits anything from this page.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  CCriteriaPage::keyPressEvent(event);
}

int CPageSkills::ShowMode() const { return showGroups_->isChecked() ? 1 : 0; }
int CPageSkills::Condition() const { return desirable_->isChecked() ? 1 : 0; }

// The two loads are reported separately, so a failure with the industries does not keep the skills
// from being tried.
void CPageSkills::OnRefresh() {
  if (!g_bSkillsChanged) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // FillIndustries throws a TextError when its collection cannot be created, so this call asks for
  // such errors to be reported as well.
  const bool industries = RunReported(
      "CPageSkills::OnRefresh(0)", [this] { FillIndustries(); }, TextErrors::kReported);
  bool skills = false;
  // The load's own result is kept in skills, because FillSkills handles its errors inside and
  // returns false instead of throwing.
  RunReported("CPageSkills::OnRefresh()", [&] { skills = FillSkills(ShowMode()); });
  // A list that did not load keeps the flag: the next refresh loads it again.
  if (industries && skills) g_bSkillsChanged = 0;
  QApplication::restoreOverrideCursor();
}

void CPageSkills::showEvent(QShowEvent* event) {
  CCriteriaPage::showEvent(event);
  // Changes made while the page was hidden are picked up when it is shown; with the flag down this
  // costs nothing.
  OnRefresh();
}

// Reloads the industries and tries to keep the choice. The old id and index are read before the
// list is cleared, since clearing loses both.
void CPageSkills::FillIndustries() {
  const LONG chosenId = GetSelIndustry();
  int chosen = industry_->currentIndex();
  ComPtr<IIndustrys> industries;
  // Created before the list is cleared, so a failure here leaves the old industries on show.
  if (FAILED(CreateInstance(CLSID_IndustrysObj, &industries)))
    throw TextError(ReinstallText("CreateInstance(__uuidof(IndustrysObj))", __LINE__));
  industry_->clear();
  ThrowIfFailed(industries->Init(0));
  for (LONG i = 0, count = CountOf(*industries.Get()); i < count; ++i) {
    ComPtr<IIndustry> industry = ItemOf<IIndustry>(*industries.Get(), i);
    Bstr name;
    LONG id = 0;
    ThrowIfFailed(industry->get_Name(&name));
    ThrowIfFailed(industry->get_Id(&id));
    // The id is stored as qlonglong, the type that SetValues passes to findData and GetSelIndustry
    // reads back.
    industry_->addItem(QString::fromStdString(name.str()), QVariant::fromValue<qlonglong>(id));
    if (id == chosenId) chosen = static_cast<int>(i);
  }
  // If index 2 with id 7 was chosen and id 7 is now at 4, then 4 is taken; if the id is gone,
  // index 2 is kept. On the first load nothing was chosen, and -1 becomes 0.
  industry_->setCurrentIndex(chosen < 1 ? 0 : chosen);
}

// Reloads masterSkills_ and the left list together, as the rows point into the collection. Mode 0
// lists single skills, mode 1 the groups.
bool CPageSkills::FillSkills(int groupMode) {
  return RunReported("CPageSkills::FillSkills()", [&] {
    master_->DeleteAllRows();
    const LONG industry = GetSelIndustry();
    // No industry is not an error: the list just stays empty.
    if (industry <= 0 || !masterSkills_) return;
    ThrowIfFailed(masterSkills_->InitLine(industry, static_cast<SHORT>(groupMode)));
    for (LONG i = 0, count = CountOf(*masterSkills_.Get()); i < count; ++i) {
      ComPtr<IServerMasterSkill> skill = ItemOf<IServerMasterSkill>(*masterSkills_.Get(), i);
      LONG id = 0, groupId = 0;
      Bstr name;
      ThrowIfFailed(skill->get_Id(&id));
      ThrowIfFailed(skill->get_GroupId(&groupId));
      ThrowIfFailed(skill->get_Name(&name));
      // A group's own entry is not a skill.
      if (groupMode == 0 && id == groupId) continue;
      // The row keeps the collection index, not its own number. When entry 0 is a group's own
      // entry and is skipped, the first row carries 1, and OnAdd still finds the right record.
      master_->InsertRow(name.str(), static_cast<DWORD>(i));
    }
    master_->SelectFirst();
  });
}

// With a step of 0.5 and a maximum of 2 each combo offers "Not required" and then the values 0.5,
// 1, 1.5 and 2.
void CPageSkills::FillYearCombos() {
  CProfileOptions options;
  const double maxYear = options.GetMaxYear();
  const double step = options.GetStepYear();
  if (maxYear < step) return;
  for (QComboBox* combo : {years_, lastUsed_}) {
    combo->clear();
    combo->addItem(Text(str::kNotRequired));
    // Added up step by step, as a double, up to and including MaxYear.
    for (double value = step; value <= maxYear; value += step)
      combo->addItem(QString::fromStdString(CSkillRules::ComboEntryText(value)));
    combo->setCurrentIndex(0);
  }
}

// Moves the chosen entry to the selected list with the conditions set in the middle of the page. A
// group is broken up into its members, so what arrives in the list are single skills.
void CPageSkills::OnAdd() {
  RunReported("CPageSkills::MoveToSelect()", [this] {
    const DWORD index = master_->GetSelectedData();
    // -1 as a DWORD is what the list gives when no row is selected.
    if (index == static_cast<DWORD>(-1) || !masterSkills_) return;
    ComPtr<IServerMasterSkill> entry = ItemOf<IServerMasterSkill>(*masterSkills_.Get(), static_cast<LONG>(index));
    Bstr name;
    LONG id = 0;
    ThrowIfFailed(entry->get_Name(&name));
    ThrowIfFailed(entry->get_Id(&id));
    // Skills are told apart by name: one that is already listed is selected and not added a second
    // time, and its condition and years stay as they are.
    if (int row = RowOf(name.str()); row >= 0) {
      selected_->SelectRow(row);
      return;
    }
    const double years = ComboValue(*years_);
    const double lastUsed = ComboValue(*lastUsed_);
    const bool mustHave = Condition() == 0;
    if (ShowMode() == 0) {
      MoveToSelect(mustHave, 0, name.str(), id, years, lastUsed);
      return;
    }
    // The members get a collection of their own. Loading them into masterSkills_ would replace the
    // entries that the rows of the left list point to.
    ComPtr<IServerMasterSkills> members;
    if (FAILED(CreateInstance(CLSID_ServerMasterSkillsObj, &members))) {
      if (g_pLogFile)
        g_pLogFile->WriteError(
            "Error in CString CPageSkills::GetGroup for m_pIServers.CreateInstance(__uuidof(ServerMasterSkillsObj))");
      return;
    }
    // In group mode the id of the chosen entry is the group's id.
    ThrowIfFailed(members->InitGroup(id));
    for (LONG i = 0, count = CountOf(*members.Get()); i < count; ++i) {
      ComPtr<IServerMasterSkill> member = ItemOf<IServerMasterSkill>(*members.Get(), i);
      Bstr memberName;
      LONG memberId = 0;
      ThrowIfFailed(member->get_Name(&memberName));
      ThrowIfFailed(member->get_Id(&memberId));
      // The members share the years and the condition read before the loop.
      AddMember(mustHave, memberId, memberName.str(), years, lastUsed);
    }
  });
}

// Adds a member unless it is already listed, for instance from an earlier single choice or from
// another group that also contains it.
void CPageSkills::AddMember(bool mustHave, LONG skillId, const std::string& name, double years, double lastUsed) {
  if (int row = RowOf(name); row >= 0)
    selected_->SelectRow(row);
  else
    MoveToSelect(mustHave, 0, name, skillId, years, lastUsed);
}

// Appends one record to skills_ and one row to the list. OnAdd and AddMember pass 0 as the group;
// another value can come only from a saved search, through SetValues.
void CPageSkills::MoveToSelect(bool mustHave, LONG group, const std::string& name, LONG skillId, double years,
                               double lastUsed) {
  RunReported("CPageSkills::MoveToSelect()", [&] {
    if (!skills_) return;
    ComPtr<ISofCandidateSkill> record;
    if (FAILED(CreateInstance(CLSID_SofCandidateSkillObj, &record))) {
      if (g_pLogFile) g_pLogFile->WriteError(ReinstallText("CreateInstance(__uuidof(SofCandidateSkillObj))", __LINE__));
      return;
    }
    // The count before the addition is the index the new record will have. Records are marked and
    // not taken out, so indexes stay valid: after removing the second of three, the third still
    // has 2 and the next addition gets 3.
    const LONG index = CountOf(*skills_.Get());
    ThrowIfFailed(record->put_Id(-1));
    ThrowIfFailed(record->put_Item(index));
    ThrowIfFailed(record->put_Name(Bstr(name)));
    ThrowIfFailed(record->put_Group(group));
    ThrowIfFailed(record->put_MustHave(mustHave ? 1 : 0));
    ThrowIfFailed(record->put_Years(years));
    ThrowIfFailed(record->put_LastYear(lastUsed));
    ThrowIfFailed(record->put_SkillId(skillId));
    ThrowIfFailed(record->put_New(1));
    // The record goes in before the row, so a failure here leaves no row without a record behind
    // it.
    ThrowIfFailed(skills_->Add(record.Get()));
    // The texts follow the list's columns: name, years, condition, last used. The leading false
    // adds a row; SetCondition and SetYear pass true and a row number to rewrite one.
    selected_->AddRow(
        RowTexts<4>{false,
                    {name, CSkillRules::NumberText(years), ConditionText(mustHave), CSkillRules::NumberText(lastUsed)},
                    static_cast<DWORD>(index)});
  });
}

// Expects skills_ to exist and an index taken from a row or from a loop over the collection. Rows
// are added only when skills_ exists, so code that starts from a row meets the first condition.
ComPtr<ISofCandidateSkill> CPageSkills::RecordAt(LONG index) const {
  return ItemOf<ISofCandidateSkill>(*skills_.Get(), index);
}

// Returns null when no row is selected, which the callers take as nothing to do.
ComPtr<ISofCandidateSkill> CPageSkills::SelectedRecord() const {
  const DWORD index = selected_->GetSelectedData();
  if (index == static_cast<DWORD>(-1) || !skills_) return {};
  return RecordAt(static_cast<LONG>(index));
}

// Compares names exactly, including case, and returns -1 when the name is not listed. Removed
// skills have no row, so they can be added again.
int CPageSkills::RowOf(const std::string& name) const {
  for (int row = 0; row < selected_->GetItemCount(); ++row)
    if (selected_->GetItemText(row, 0) == name) return row;
  return -1;
}

void CPageSkills::OnRemove() {
  RunReported("CPageSkills::OnRemove()", [this] {
    ComPtr<ISofCandidateSkill> record = SelectedRecord();
    if (!record) return;
    // Marked, not taken out of the collection, because the remaining rows hold indexes into it. If
    // this fails, the row stays.
    ThrowIfFailed(record->put_Del(1));
    // The position has to be read before the row goes.
    const int row = selected_->GetSelectionMark();
    selected_->DeleteSelected();
    // The row that moved up is selected next, or the last one if the end was removed: with three
    // rows and the last one (2) deleted, min(2, 1) gives 1.
    if (selected_->GetItemCount() > 0) selected_->SelectRow(std::min(row, selected_->GetItemCount() - 1));
  });
}

// Changes the selected skill's condition at once. With no row selected the radio button just sets
// the condition for the next addition.
void CPageSkills::SetCondition(int condition) {
  RunReported("CPageSkills::SetCondition()", [&] {
    ComPtr<ISofCandidateSkill> record = SelectedRecord();
    if (!record) return;
    ThrowIfFailed(record->put_MustHave(condition == 0 ? 1 : 0));
    const int row = selected_->GetSelectionMark();
    // The row is rewritten in place with its other texts and its record index; losing the index
    // would cut the row off from its record.
    selected_->AddRow(RowTexts<4>{true,
                                  {selected_->GetItemText(row, 0), selected_->GetItemText(row, 1),
                                   ConditionText(condition == 0), selected_->GetItemText(row, 3)},
                                  selected_->GetItemData(row),
                                  row});
  });
}

// Changes one of the two year values of the selected skill. The text is used for the cell, and the
// number read back from it for the record, so both hold the same value.
void CPageSkills::SetYear(int column, const std::string& text) {
  RunReported("CPageSkills::SetYear()", [&] {
    ComPtr<ISofCandidateSkill> record = SelectedRecord();
    if (!record) return;
    const double value = CSkillRules::Number(text);
    ThrowIfFailed(column == 1 ? record->put_Years(value) : record->put_LastYear(value));
    const int row = selected_->GetSelectionMark();
    std::array<std::string, 4> texts;
    // The row is rewritten as a whole, so the texts of the other columns are collected first.
    for (int i = 0; i < 4; ++i) texts[static_cast<std::size_t>(i)] = selected_->GetItemText(row, i);
    texts[static_cast<std::size_t>(column)] = text;
    selected_->AddRow(RowTexts<4>{true, texts, selected_->GetItemData(row), row});
  });
}

void CPageSkills::ShowValue(QComboBox& combo, double value) {
  // 0 is "Not required", which stands at index 0 under its own text and so could not be found by
  // number.
  if (value == 0) {
    combo.setCurrentIndex(0);
    return;
  }
  // The entries carry no item data, so the number is compared in its written form, without blanks
  // round it. A value the combo does not offer leaves the choice as it was.
  for (int i = 1; i < combo.count(); ++i)
    if (combo.itemText(i).trimmed().toStdString() == CSkillRules::NumberText(value)) combo.setCurrentIndex(i);
}

// Shows the clicked skill's values in the middle controls, where a change then applies to that
// skill through SetCondition or SetYear.
void CPageSkills::OnClickListSelectedSkills() {
  RunReported("CPageSkills::OnClickListSelectedSkills()", [this] {
    ComPtr<ISofCandidateSkill> record = SelectedRecord();
    if (!record) return;
    LONG mustHave = 0;
    double years = 0, lastUsed = 0;
    ThrowIfFailed(record->get_MustHave(&mustHave));
    ThrowIfFailed(record->get_Years(&years));
    ThrowIfFailed(record->get_LastYear(&lastUsed));
    (mustHave ? required_ : desirable_)->setChecked(true);
    ShowValue(*years_, years);
    ShowValue(*lastUsed_, lastUsed);
  });
}

void CPageSkills::Clear() {
  RunReported("CPageSkills::Clear()", [this] {
    showSkills_->setChecked(true);
    years_->setCurrentIndex(0);
    lastUsed_->setCurrentIndex(0);
    selected_->DeleteAllRows();
    // The records are marked and not thrown away, as in OnRemove. The collection keeps its length,
    // and later additions get indexes after them.
    if (skills_)
      for (LONG i = 0, count = CountOf(*skills_.Get()); i < count; ++i) ThrowIfFailed(RecordAt(i)->put_Del(1));
    if (industry_->count() > 0) {
      industry_->setCurrentIndex(0);
      // Setting the index sends no signal, so the skills of the first industry are loaded here.
      FillSkills(0);
    }
  });
}

// The chosen industry's id, or -1 when the list is empty or nothing is chosen.
LONG CPageSkills::GetSelIndustry() const {
  return industry_->currentIndex() < 0 ? -1 : static_cast<LONG>(industry_->currentData().toLongLong());
}

// Builds a list from the visible rows, with name, years and last use; whether a skill is required
// is not passed on. If an entry fails, the list holds those added before it.
ComPtr<ICandidateSkills> CPageSkills::GetSelSkills() const {
  ComPtr<ICandidateSkills> list;
  RunReported("CPageSkills::GetSelSkills()", [&] {
    ThrowIfFailed(CreateInstance(CLSID_CandidateSkillsObj, &list));
    for (int row = 0; row < selected_->GetItemCount(); ++row) {
      ComPtr<ICandidateSkill> skill;
      ThrowIfFailed(CreateInstance(CLSID_CandidateSkillObj, &skill));
      ThrowIfFailed(skill->put_Skill(Bstr(selected_->GetItemText(row, 0))));
      ThrowIfFailed(skill->put_Years(CSkillRules::Number(selected_->GetItemText(row, 1))));
      // This field is filled with a whole number, unlike the years above, which may have a
      // fraction.
      ThrowIfFailed(skill->put_LastYear(CSkillRules::WholeNumber(selected_->GetItemText(row, 3))));
      ThrowIfFailed(list->Add(skill.Get()));
    }
  });
  return list;
}

// Loads the names of a group's skills into a collection of its own, for the same reason as in
// OnAdd.
std::vector<std::string> CPageSkills::GroupMembers(LONG groupId) const {
  std::vector<std::string> members;
  RunReported("CPageSkills::GetGroup()", [&] {
    ComPtr<IServerMasterSkills> group;
    ThrowIfFailed(CreateInstance(CLSID_ServerMasterSkillsObj, &group));
    ThrowIfFailed(group->InitGroup(groupId));
    for (LONG i = 0, count = CountOf(*group.Get()); i < count; ++i) {
      Bstr name;
      ThrowIfFailed(ItemOf<IServerMasterSkill>(*group.Get(), i)->get_Name(&name));
      members.push_back(name.str());
    }
  });
  return members;
}

// Turns the listed skills into the condition text that CSkillRules writes. Going by rows leaves
// out removed records without a look at their mark.
std::string CPageSkills::GetSkillsCondition() const {
  std::vector<CSkillRules::Row> rows;
  RunReported("CPageSkills::GetFields()", [&] {
    for (int row = 0; row < selected_->GetItemCount(); ++row) {
      // The row's data leads to the record, since the row number stops matching the index as soon
      // as a skill has been removed.
      ComPtr<ISofCandidateSkill> record = RecordAt(static_cast<LONG>(selected_->GetItemData(row)));
      Bstr name;
      LONG group = 0, skillId = 0, mustHave = 0;
      CSkillRules::Row fields;
      ThrowIfFailed(record->get_Name(&name));
      ThrowIfFailed(record->get_Group(&group));
      ThrowIfFailed(record->get_SkillId(&skillId));
      ThrowIfFailed(record->get_MustHave(&mustHave));
      ThrowIfFailed(record->get_Years(&fields.years));
      ThrowIfFailed(record->get_LastYear(&fields.lastUsed));
      fields.name = name.str();
      fields.mustHave = mustHave != 0;
      fields.group = group != 0;
      // For a record flagged as a group, SkillId holds the id of the group, and its members are
      // looked up now, not when it was added.
      if (fields.group) fields.members = GroupMembers(skillId);
      rows.push_back(std::move(fields));
    }
  });
  return CSkillRules::ConditionText(rows);
}

// Takes the skills from the records and not from the rows. Errors go to the caller, so a search
// does not silently run with half of its skills.
void CPageSkills::ReadCriteria(SearchCriteria& criteria) const {
  // Cleared before the check below, so skills from an earlier search do not remain when the page
  // has no collection.
  criteria.skills.clear();
  if (!skills_) return;
  for (LONG i = 0, count = CountOf(*skills_.Get()); i < count; ++i) {
    ComPtr<ISofCandidateSkill> record = RecordAt(i);
    LONG del = 0, group = 0, mustHave = 0, skillId = 0;
    Bstr name;
    SearchSkill skill;
    ThrowIfFailed(record->get_Del(&del));
    // Removed skills are still in the collection and must be passed over.
    if (del) continue;
    ThrowIfFailed(record->get_Name(&name));
    ThrowIfFailed(record->get_Group(&group));
    ThrowIfFailed(record->get_MustHave(&mustHave));
    ThrowIfFailed(record->get_SkillId(&skillId));
    ThrowIfFailed(record->get_Years(&skill.years));
    ThrowIfFailed(record->get_LastYear(&skill.yearsAgo));
    skill.name = name.str();
    skill.group = group != 0;
    skill.mustHave = mustHave != 0;
    skill.skillId = skillId;
    criteria.skills.push_back(std::move(skill));
  }
}

// Copies what describes the skill into a fresh record, so the page's own record is not handed to
// the saved search.
ComPtr<ISofCandidateSkill> CPageSkills::NewSavedSkill(ISofCandidateSkill& live) {
  ComPtr<ISofCandidateSkill> copy;
  ThrowIfFailed(CreateInstance(CLSID_SofCandidateSkillObj, &copy));
  // The copy counts as not yet stored, whatever the page's record says.
  ThrowIfFailed(copy->put_Id(-1));
  ThrowIfFailed(copy->put_New(1));
  ThrowIfFailed(copy->put_Name(Bstr(TextOf(live, &ISofCandidateSkill::get_Name))));
  ThrowIfFailed(copy->put_Group(ValueOf(live, &ISofCandidateSkill::get_Group)));
  ThrowIfFailed(copy->put_MustHave(ValueOf(live, &ISofCandidateSkill::get_MustHave)));
  ThrowIfFailed(copy->put_Years(ValueOf(live, &ISofCandidateSkill::get_Years)));
  ThrowIfFailed(copy->put_LastYear(ValueOf(live, &ISofCandidateSkill::get_LastYear)));
  ThrowIfFailed(copy->put_SkillId(ValueOf(live, &ISofCandidateSkill::get_SkillId)));
  return copy;
}

// Adds a copy of each unmarked record to the list and returns the chosen industry's id, which
// belongs to the same saved search but is stored outside the list.
LONG CPageSkills::GetValues(ISofCandidateSkills& saved) const {
  if (skills_)
    for (LONG i = 0, count = CountOf(*skills_.Get()); i < count; ++i) {
      ComPtr<ISofCandidateSkill> record = RecordAt(i);
      LONG del = 0;
      ThrowIfFailed(record->get_Del(&del));
      if (!del) ThrowIfFailed(saved.Add(NewSavedSkill(*record.Get()).Get()));
    }
  return GetSelIndustry();
}

void CPageSkills::SetValues(ISofCandidateSkills& saved, SHORT /*lastResult*/, LONG industryId) {
  // The collection is really emptied here, not marked, so indexes start again at 0. The rows have
  // to go with it, because theirs would point to the wrong records.
  if (skills_) ThrowIfFailed(skills_->Clear());
  selected_->DeleteAllRows();
  for (LONG i = 0, count = CountOf(saved); i < count; ++i) {
    ComPtr<ISofCandidateSkill> record = ItemOf<ISofCandidateSkill>(saved, i);
    LONG mustHave = 0, group = 0, skillId = 0;
    double years = 0, lastUsed = 0;
    Bstr name;
    ThrowIfFailed(record->get_MustHave(&mustHave));
    ThrowIfFailed(record->get_Group(&group));
    ThrowIfFailed(record->get_Name(&name));
    ThrowIfFailed(record->get_SkillId(&skillId));
    ThrowIfFailed(record->get_Years(&years));
    ThrowIfFailed(record->get_LastYear(&lastUsed));
    // The group flag is passed on, so a group stored as one entry stays one entry. Names are not
    // checked against the list here.
    MoveToSelect(mustHave != 0, group, name.str(), skillId, years, lastUsed);
  }
  if (selected_->GetItemCount() > 0) selected_->SelectRow(0);
  const int industry = industry_->findData(QVariant::fromValue<qlonglong>(industryId));
  // An industry that is no longer offered leaves the current one chosen.
  if (industry >= 0) industry_->setCurrentIndex(industry);
  // Choosing the industry in code does not reload the left list, so this is done by hand.
  FillSkills(ShowMode());
}

void CPageSkills::SaveSearch(ISof& search) const {
  ComPtr<ISofCandidateSkills> saved = SavedList<ISofCandidateSkills>(search, &ISof::get_SofCandidateSkills);
  // The stored skills are marked first and the current ones added after them, so the search ends
  // up with just the page's skills; the other way round the new ones would be marked too.
  MarkEveryRecordDeleted(*saved.Get());
  // GetValues runs before the id is written, so if copying a skill throws, the industry in the
  // search is unchanged.
  ThrowIfFailed(search.put_IndustryId(GetValues(*saved.Get())));
}

void CPageSkills::OpenSearch(ISof& search) {
  // The arguments are worked out before SetValues starts, so a failed read leaves the page
  // untouched. The temporary pointer keeps the list alive until the call returns.
  SetValues(*SavedList<ISofCandidateSkills>(search, &ISof::get_SofCandidateSkills).Get(),
            ValueOf(search, &ISof::get_LastResult), ValueOf(search, &ISof::get_IndustryId));
}
