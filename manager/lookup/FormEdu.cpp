/*
 * Runs the education levels page on top of CLookupForm and adds the moving of a level up or down.
 * A move goes through Swap, which exchanges two neighbours in the collection, rewrites both rows
 * and sets orderChanged_. That flag enables Save and makes the destructor store moves still
 * waiting.
 */
#include "manager/lookup/FormEdu.h"

#include <QMenu>

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/EducationLevelsTable.h"
#include "manager/search/PageEdu.h"

namespace {

const LookupTableInfo kInfo = {
    "CFormEdu",
    "FormEdu",
    "CreateInstance(__uuidof(EducationObj))",
    "CreateInstance(__uuidof(EduSynonymObj))",
    // "Education Levels", "Synonyms"; "Degree Name", "Degree Abbreviation"
    {str::kEducationLevels, str::kSynonyms, str::kDegreeName, str::kDegreeAbbreviation,
     LookupWords::CaptionStyle::Spaced},
    cmd::kEducationLevels,
    [] { g_bEduLevelsChanged = 1; },
};

}  // namespace

// The table passed here is what Levels() later casts to, so another table type would break that
// cast.
CFormEdu::CFormEdu(QWidget* parent) : CLookupForm(std::make_unique<CEducationLevelsTable>(kInfo), parent) {
  // The list shows the order of the levels; a header click must not change it.
  RecordList()->m_bSortable = false;
  SetRecordMenu({{"Add Degree Name ", cmd::kAdd},
                 {nullptr, 0},
                 {"Edit", cmd::kEdit},
                 {"Up Level", kUpLevel},
                 {"Down Level", kDownLevel},
                 {nullptr, 0},
                 {"Remove", cmd::kRemove},
                 {nullptr, 0},
                 {"Refresh", cmd::kRefresh},
                 {nullptr, 0},
                 {"Close", cmd::kMain}});
}

CFormEdu::~CFormEdu() {
  // Without waiting moves nothing is written and the parsing tables are not reloaded.
  if (!orderChanged_) return;
  // Leaving the page stores the moves without asking.
  try {
    Levels().Update();
    RefreshParsingTables();
  } catch (const ComError& error) {
    // Both handlers are needed because an exception leaving a destructor would end the program.
    ReportComError(error);
  } catch (...) {
    if (g_pLogFile) g_pLogFile->WriteError(MessageText(Msg::UnexpectedError, "CFormEdu::OnDestroy()"));
  }
}

CEducationLevelsTable& CFormEdu::Levels() const { return static_cast<CEducationLevelsTable&>(Table()); }

void CFormEdu::OnRefresh() {
  // The focus is read before the base call. With the synonyms list focused the flag is kept, so
  // moves not yet stored can still be saved.
  const bool full = FocusedList() != SynonymList();
  CLookupForm::OnRefresh();
  if (full) orderChanged_ = false;
}

// Save while the levels' order was changed and not stored yet.
CommandState CFormEdu::StateOf(int command) const {
  if (command == cmd::kSave) return CommandState::Runs(IsAllowed() && orderChanged_);
  return CLookupForm::StateOf(command);
}

bool CFormEdu::OnCommand(int command) {
  switch (command) {
    case kUpLevel:
      if (IsAllowed()) OnUpLevel();
      return true;
    case kDownLevel:
      if (IsAllowed()) OnDownLevel();
      return true;
    case cmd::kSave:
      if (IsAllowed() && orderChanged_) OnSave();
      return true;
    default:
      return CLookupForm::OnCommand(command);
  }
}

void CFormEdu::UpdateMenu(QMenu& menu, CRecordListCtrl& list) {
  CLookupForm::UpdateMenu(menu, list);
  const int sel = list.GetSelectionMark();
  // The two actions are found by the command in their data; an action without data gives 0 and
  // matches neither. With 5 rows, row 0 turns Up Level off and row 4 turns Down Level off, as 4 +
  // 1 is not below 5; without a selection (-1) both are off.
  for (QAction* action : menu.actions()) {
    const int command = action->data().toInt();
    if (command == kUpLevel) action->setEnabled(sel > 0);
    if (command == kDownLevel) action->setEnabled(sel >= 0 && sel + 1 < list.GetItemCount());
  }
}

void CFormEdu::OnUpLevel() {
  const int sel = RecordList()->GetSelectionMark();
  if (sel > 0) Swap(sel, sel - 1);
}

void CFormEdu::OnDownLevel() {
  const int sel = RecordList()->GetSelectionMark();
  if (sel >= 0 && sel + 1 < RecordList()->GetItemCount()) Swap(sel, sel + 1);
}

void CFormEdu::Swap(int a, int b) {
  CRecordListCtrl& list = *RecordList();
  const auto da = static_cast<LONG>(list.GetItemData(a));
  const auto db = static_cast<LONG>(list.GetItemData(b));
  Guarded("Swap()", [&] {
    // Both names are read before the exchange, because afterwards the positions hold each other's
    // level. Moving row 2 "B" above row 1 "A", with data equal to the row numbers, leaves row 1 as
    // "B" with data 1 and row 2 as "A" with data 2.
    const std::string na = Levels().LevelAt(da).name;
    const std::string nb = Levels().LevelAt(db).name;
    Levels().SwapLevels(da, db);
    // The rows keep their positions, which now hold the exchanged records.
    list.AddRow(RowTexts<1>{true, {na}, static_cast<DWORD>(db), b});
    list.AddRow(RowTexts<1>{true, {nb}, static_cast<DWORD>(da), a});
    orderChanged_ = true;
    emit CommandStatesChanged();
    // The selection follows the moved level, so repeating the command moves the same level on.
    list.SelectRow(b);
    FillSynonym();
  });
}

void CFormEdu::OnSave() {
  bool stored = false;
  Guarded("OnSave()", [&] {
    Levels().Update();
    stored = true;
  });
  // After a failed Update the flag stays set: the moves are not reloaded away and can be saved
  // again.
  if (!stored) return;
  OnRefresh();
  AfterStore();
}
