/*
 * Shows the education criteria and translates between the controls and the records of two lookup
 * collections. A subject row or level item stores its record's position in the collection, not an
 * id, so reading a choice goes back through subjectRecords_ or levelRecords_. OnRefresh fills both
 * lists when the global flags are set, and this must come before OpenSearch, which can only check
 * and select what is already listed. SaveSearch and OpenSearch carry ids by way of GetValues and
 * SetValues, while ReadCriteria hands over names.
 */
#include "manager/search/PageEdu.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/search/LookupRecords.h"
#include "manager/search/SavedSearchLists.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/SectionHeader.h"

int g_bEduLevelsChanged = 1;
int g_bEduSubjectsChanged = 1;

namespace {

constexpr int kSubjectColumnWidth = 520;
constexpr const char* kSource = "PageEdu";

}  // namespace

// Either collection can be null afterwards; the fill methods test for that and then leave the
// subjects empty or the levels at "Not required". The two widgets get their parent when
// BuildControls adds them to the page's layout.
CPageEdu::CPageEdu(QWidget* parent)
    : CCriteriaPage(parent),
      subjects_(new CRecordListCtrl),
      levels_(new QComboBox),
      subjectRecords_(lookup::CreateCollection<IServerEduSubjects>(
          CLSID_ServerEduSubjectsObj, {"CreateInstance(__uuidof(ServerEduSubjectsObj))", kSource, __LINE__})),
      levelRecords_(lookup::CreateCollection<IEducations>(
          CLSID_EducationsObj, {"CreateInstance(__uuidof(EducationsObj))", kSource, __LINE__})) {
  BuildControls();
  // An earlier page may have cleared the flags already; without setting them again a second page
  // would stay empty.
  g_bEduLevelsChanged = 1;
  g_bEduSubjectsChanged = 1;
}

void CPageEdu::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NewSectionHeader("Degree"));
  auto* degree = new QHBoxLayout;
  degree->addWidget(new QLabel("Academic degree:"));
  degree->addWidget(levels_, 1);
  layout->addLayout(degree);
  // activated fires for a user's pick, not for setCurrentIndex, so refilling the combo does not
  // overwrite rememberedLevel_.
  connect(levels_, &QComboBox::activated, this, &CPageEdu::OnSelchangeComboDegree);

  layout->addWidget(NewSectionHeader("International"));
  international_ = std::make_unique<CInternationalChoice>(*layout, "No geographical restrictions", "U.S Education Only",
                                                          "Combination of US/Foreign - OK");

  layout->addWidget(NewSectionHeader("Educational Subject"));
  subjects_->m_bSortable = false;
  subjects_->setSelectionMode(QAbstractItemView::SingleSelection);
  subjects_->InsertColumn(0, "Name", Qt::AlignLeft, kSubjectColumnWidth);
  subjects_->horizontalHeader()->setStretchLastSection(true);
  subjects_->SetCheckBoxes(true);
  subjects_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(subjects_, &QAbstractItemView::doubleClicked, subjects_, &CRecordListCtrl::ToggleSelectedCheck);
  connect(subjects_, &QWidget::customContextMenuRequested, this, &CPageEdu::ShowSubjectMenu);
  layout->addWidget(subjects_, 1);
}

// Each flag is cleared after its fill returns, so an exception that arrives here leaves it set and
// the next refresh tries again.
void CPageEdu::OnRefresh() {
  try {
    if (g_bEduSubjectsChanged) {
      FillInitEduSubj();
      g_bEduSubjectsChanged = 0;
    }
    if (g_bEduLevelsChanged) {
      FillCombo();
      // FillCombo ends on "Not required", and a level may have moved to another position, so the
      // choice is restored by id.
      SelectEduLevel(rememberedLevel_);
      g_bEduLevelsChanged = 0;
    }
  } catch (...) {
    ReportUnexpectedError("CPageEdu::OnRefresh()");
  }
}

void CPageEdu::FillInitEduSubj() {
  subjects_->DeleteAllRows();
  if (!subjectRecords_) return;
  RunReported("CPageEdu::FillInitEduSubj()", [&] {
    ThrowIfFailed(subjectRecords_->InitLineUdf());
    const LONG count = lookup::CountOf(*subjectRecords_);
    // The collection gives one record per synonym: a run of records with the
    // same id is one subject, shown once.
    LONG previousId = -1;
    for (LONG position = 0; position < count; ++position) {
      ComPtr<IServerEduSubject> subject = ItemOf<IServerEduSubject>(*subjectRecords_, position);
      const LONG id = lookup::IdOf(*subject);
      // Ids 5, 5, 0, 7 at positions 0 to 3 give two rows that store positions 0 and 3, so a row
      // number is not a position. Equal ids must be adjacent for this: 5, 7, 5 would give three
      // rows.
      if (id > 0 && id != previousId) subjects_->InsertRow(lookup::NameOf(*subject), static_cast<DWORD>(position));
      previousId = id;
    }
    subjects_->SelectRow(0);
  });
}

// "Not required" goes in before the load and outside it, so the combo offers that item even with a
// null collection.
void CPageEdu::FillCombo() {
  lookup::StartNotRequired(*levels_);
  RunReported("CPageEdu::FillCombo()", [&] {
    if (levelRecords_) {
      ThrowIfFailed(levelRecords_->Init());
      lookup::AppendRecords<IEducation>(*levels_, *levelRecords_);
    }
  });
  levels_->setCurrentIndex(0);
}

LONG CPageEdu::GetIdEduLevel() const {
  return lookup::ReadOrReport("CPageEdu::GetIdEduLevel()", LONG{-1}, [this] {
    ComPtr<IEducation> level = lookup::SelectedRecord<IEducation>(*levels_, levelRecords_.Get());
    return level ? lookup::IdOf(*level) : LONG{-1};
  });
}

std::string CPageEdu::GetEduLevel() const {
  return lookup::ReadOrReport("CPageEdu::GetEduLevel()", std::string(), [this] {
    ComPtr<IEducation> level = lookup::SelectedRecord<IEducation>(*levels_, levelRecords_.Get());
    return level ? lookup::NameOf(*level) : std::string();
  });
}

// Takes the names from the row texts, so unlike the id readers it makes no call on the collection.
// Nothing checked gives "".
std::string CPageEdu::GetEduSubjectNames() const {
  std::string names;
  for (int row = 0; row < subjects_->GetItemCount(); ++row)
    if (subjects_->GetCheck(row)) names += subjects_->GetItemText(row, 0) + "; ";
  return names;
}

int CPageEdu::GetInternational() const { return international_->Get(); }

void CPageEdu::SetInternational(int choice) { international_->Set(choice); }

// Starts from "Not required", which therefore stays when no level matches. rememberedLevel_
// changes only on a match.
void CPageEdu::SelectEduLevel(LONG levelId) {
  levels_->setCurrentIndex(0);
  RunReported("CPageEdu::SetValues(0)", [&] {
    // Index 0 has no record behind it. With a null collection it is the only item, so the body,
    // which dereferences levelRecords_, does not run.
    for (int index = 1; index < levels_->count(); ++index) {
      ComPtr<IEducation> level = ItemOf<IEducation>(*levelRecords_, levels_->itemData(index).toInt());
      if (lookup::IdOf(*level) == levelId) {
        rememberedLevel_ = levelId;
        levels_->setCurrentIndex(index);
        return;
      }
    }
  });
}

// "Not required" is remembered as -1; the next SelectEduLevel finds no level with that id and
// stays at index 0.
void CPageEdu::OnSelchangeComboDegree(int index) {
  if (index >= 0) rememberedLevel_ = GetIdEduLevel();
}

// Needs a valid row. The stored position fits only the collection's last load, so a new
// InitLineUdf must be followed by refilling the rows.
LONG CPageEdu::SubjectIdOfRow(int row) const {
  ComPtr<IServerEduSubject> subject =
      ItemOf<IServerEduSubject>(*subjectRecords_, static_cast<LONG>(subjects_->GetItemData(row)));
  return lookup::IdOf(*subject);
}

// Looks up the record of one row after another until the id matches: opening a search with 10
// subjects against 200 rows can take 2000 lookups.
void CPageEdu::Find(LONG subjectId) {
  RunReported("CPageEdu::Find()", [&] {
    for (int row = 0; row < subjects_->GetItemCount(); ++row)
      if (SubjectIdOfRow(row) == subjectId) {
        subjects_->model()->setData(subjects_->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        return;
      }
  });
}

// Only adds entries and never looks at those already in the list; a caller that replaces a saved
// choice has to deal with the old ones first, as SaveSearch does.
void CPageEdu::GetValues(ISofEducationSubjects& subjects, LONG& level, int& international) const {
  RunReported("CPageEdu::GetValues(0)", [&] {
    for (int row = 0; row < subjects_->GetItemCount(); ++row) {
      if (!subjects_->GetCheck(row)) continue;
      const LONG subjectId = SubjectIdOfRow(row);
      ComPtr<ISofEducationSubject> entry;
      if (FAILED(CreateInstance(CLSID_SofEducationSubjectObj, &entry))) {
        lookup::LogCreationFailure({"CreateInstance(__uuidof(SofEducationSubjectObj))", kSource, __LINE__});
        break;
      }
      ThrowIfFailed(entry->put_New(1));
      // This is the entry's own id; the id of the chosen subject goes into EducationSubjectId
      // below.
      ThrowIfFailed(entry->put_Id(-1));
      ThrowIfFailed(entry->put_EducationSubjectId(subjectId));
      ThrowIfFailed(subjects.Add(entry.Get()));
    }
  });
  // No level is 0 here but -1 in GetIdEduLevel, so the two are not interchangeable.
  level = lookup::ReadOrReport("CPageEdu::GetValues()", LONG{0}, [this] {
    ComPtr<IEducation> chosen = lookup::SelectedRecord<IEducation>(*levels_, levelRecords_.Get());
    return chosen ? lookup::IdOf(*chosen) : LONG{0};
  });
  international = GetInternational();
}

void CPageEdu::SetValues(ISofEducationSubjects* subjects, LONG level, int international) {
  // Find only adds check marks, so the old ones have to go first. A null list then counts as empty
  // and leaves nothing checked.
  UnselectAllSubjects();
  RunReported("CPageEdu::SetValues()", [&] {
    const LONG count = subjects ? lookup::CountOf(*subjects) : 0;
    for (LONG position = 0; position < count; ++position) {
      ComPtr<ISofEducationSubject> entry = ItemOf<ISofEducationSubject>(*subjects, position);
      LONG subjectId = 0;
      ThrowIfFailed(entry->get_EducationSubjectId(&subjectId));
      Find(subjectId);
    }
  });
  SelectEduLevel(level);
  SetInternational(international);
}

void CPageEdu::SelectAllSubjects() { subjects_->CheckAll(true); }

void CPageEdu::UnselectAllSubjects() { subjects_->CheckAll(false); }

void CPageEdu::ShowSubjectMenu(const QPoint& position) {
  QMenu menu(this);
  connect(menu.addAction("Select All Records"), &QAction::triggered, this, &CPageEdu::SelectAllSubjects);
  connect(menu.addAction("Unselect"), &QAction::triggered, this, &CPageEdu::UnselectAllSubjects);
  // exec returns when the menu closes, so the local menu outlives the chosen action. The position
  // arrives in viewport coordinates, hence the mapping from the viewport and not from the page.
  menu.exec(subjects_->viewport()->mapToGlobal(position));
}

void CPageEdu::Reset() {
  // setCurrentIndex does not reach OnSelchangeComboDegree, so the remembered level is dropped by
  // hand; otherwise the next reload would select it again.
  rememberedLevel_ = 0;
  if (levels_->count() > 0) levels_->setCurrentIndex(0);
  UnselectAllSubjects();
  SetInternational(kAnywhere);
}

void CPageEdu::ReadCriteria(SearchCriteria& criteria) const {
  criteria.eduLevel = GetEduLevel();
  criteria.eduSubjects = GetEduSubjectNames();
  criteria.eduLocation = static_cast<SHORT>(GetInternational());
}

void CPageEdu::SaveSearch(ISof& search) const {
  ComPtr<ISofEducationSubjects> saved = SavedList<ISofEducationSubjects>(search, &ISof::get_SofEducationSubjects);
  // Must precede GetValues, or the new entries would be marked too. If a search holds subjects 3
  // and 8 and now 8 and 9 are checked, both old entries are marked and fresh ones are added for 8
  // and 9.
  MarkEveryRecordDeleted(*saved.Get());
  LONG level = 0;
  int international = 0;
  GetValues(*saved.Get(), level, international);
  ThrowIfFailed(search.put_EducationLevel(level));
  ThrowIfFailed(search.put_EducationLocation(international));
}

void CPageEdu::OpenSearch(ISof& search) {
  // The temporary pointer keeps the list alive until SetValues returns.
  SetValues(SavedList<ISofEducationSubjects>(search, &ISof::get_SofEducationSubjects).Get(),
            ValueOf(search, &ISof::get_EducationLevel),
            static_cast<int>(ValueOf(search, &ISof::get_EducationLocation)));
  update();
}
