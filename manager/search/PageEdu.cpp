#include "manager/search/PageEdu.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

#include "manager/search/LookupRecords.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/SectionHeader.h"
#include "manager/shell/ClientHelpers.h"
#include "manager/shell/RecordListCtrl.h"

int g_bEduLevelsChanged = 1;
int g_bEduSubjectsChanged = 1;

namespace {

constexpr int kSubjectColumnWidth = 520;
constexpr const char* kSource = "PageEdu";

}  // namespace

CPageEdu::CPageEdu(QWidget* parent)
    : CCriteriaPage(parent),
      subjects_(new CRecordListCtrl),
      levels_(new QComboBox),
      subjectRecords_(lookup::CreateCollection<IServerEduSubjects>(
          CLSID_ServerEduSubjectsObj, {"CreateInstance(__uuidof(ServerEduSubjectsObj))", kSource, __LINE__})),
      levelRecords_(lookup::CreateCollection<IEducations>(
          CLSID_EducationsObj, {"CreateInstance(__uuidof(EducationsObj))", kSource, __LINE__})) {
  BuildControls();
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
  connect(levels_, &QComboBox::activated, this, &CPageEdu::OnSelchangeComboDegree);

  layout->addWidget(NewSectionHeader("International"));
  const char* choices[] = {"No geographical restrictions", "U.S Education Only", "Combination of US/Foreign - OK"};
  for (int choice = kAnywhere; choice <= kUsOrForeign; ++choice) {
    auto* radio = new QRadioButton(choices[choice]);
    international_.addButton(radio, choice);
    layout->addWidget(radio);
  }
  SetInternational(kAnywhere);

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

void CPageEdu::OnRefresh() {
  try {
    if (g_bEduSubjectsChanged) {
      FillInitEduSubj();
      g_bEduSubjectsChanged = 0;
    }
    if (g_bEduLevelsChanged) {
      FillCombo();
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
  try {
    ThrowIfFailed(subjectRecords_->InitLineUdf());
    const LONG count = lookup::CountOf(*subjectRecords_);
    // The collection gives one record per synonym: a run of records with the
    // same id is one subject, shown once.
    LONG previousId = -1;
    for (LONG position = 0; position < count; ++position) {
      ComPtr<IServerEduSubject> subject = lookup::RecordAt<IServerEduSubject>(*subjectRecords_, position);
      const LONG id = lookup::IdOf(*subject);
      if (id > 0 && id != previousId) subjects_->InsertRow(lookup::NameOf(*subject), static_cast<DWORD>(position));
      previousId = id;
    }
    subjects_->SelectRow(0);
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageEdu::FillInitEduSubj()");
  }
}

void CPageEdu::FillCombo() {
  lookup::StartNotRequired(*levels_);
  try {
    if (levelRecords_) {
      ThrowIfFailed(levelRecords_->Init());
      lookup::AppendRecords<IEducation>(*levels_, *levelRecords_);
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageEdu::FillCombo()");
  }
  levels_->setCurrentIndex(0);
}

LONG CPageEdu::GetIdEduLevel() const {
  try {
    ComPtr<IEducation> level = lookup::SelectedRecord<IEducation>(*levels_, levelRecords_.Get());
    return level ? lookup::IdOf(*level) : -1;
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageEdu::GetIdEduLevel()");
  }
  return -1;
}

std::string CPageEdu::GetEduLevel() const {
  try {
    ComPtr<IEducation> level = lookup::SelectedRecord<IEducation>(*levels_, levelRecords_.Get());
    return level ? lookup::NameOf(*level) : std::string();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageEdu::GetEduLevel()");
  }
  return {};
}

std::string CPageEdu::GetEduSubjectNames() const {
  std::string names;
  for (int row = 0; row < subjects_->GetItemCount(); ++row)
    if (subjects_->GetCheck(row)) names += subjects_->GetItemText(row, 0) + "; ";
  return names;
}

int CPageEdu::GetInternational() const { return international_.checkedId(); }

void CPageEdu::SetInternational(int choice) {
  if (choice < kAnywhere || choice > kUsOrForeign) choice = kAnywhere;
  international_.button(choice)->setChecked(true);
}

void CPageEdu::SelectEduLevel(LONG levelId) {
  levels_->setCurrentIndex(0);
  try {
    for (int index = 1; index < levels_->count(); ++index) {
      ComPtr<IEducation> level = lookup::RecordAt<IEducation>(*levelRecords_, levels_->itemData(index).toInt());
      if (lookup::IdOf(*level) == levelId) {
        rememberedLevel_ = levelId;
        levels_->setCurrentIndex(index);
        return;
      }
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageEdu::SetValues(0)");
  }
}

void CPageEdu::OnSelchangeComboDegree(int index) {
  if (index >= 0) rememberedLevel_ = GetIdEduLevel();
}

void CPageEdu::SelectAllSubjects() { subjects_->CheckAll(true); }

void CPageEdu::UnselectAllSubjects() { subjects_->CheckAll(false); }

void CPageEdu::ShowSubjectMenu(const QPoint& position) {
  QMenu menu(this);
  connect(menu.addAction("Select All Records"), &QAction::triggered, this, &CPageEdu::SelectAllSubjects);
  connect(menu.addAction("Unselect"), &QAction::triggered, this, &CPageEdu::UnselectAllSubjects);
  menu.exec(subjects_->viewport()->mapToGlobal(position));
}

void CPageEdu::Reset() {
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
