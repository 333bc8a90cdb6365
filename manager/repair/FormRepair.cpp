/*
 * Shows a candidate's resume next to a grid of the candidate's data and a pane of skills, and
 * stores what is changed. OnInitialUpdate picks the candidate, then FillGrid and FillSkills copy
 * it into the widgets. Edits in the grid and the text wait for OnSave, which writes them to the
 * candidate, parses it again and shows the result; skill edits are stored at once through
 * StoreSkills. An error that CStaleRecord handles leads to ReloadCandidate, which builds the grid
 * anew. The candidate, grid and pane pointers can be null, so handlers test them.
 */
#include "manager/repair/FormRepair.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>
#include <cstdlib>
#include <functional>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/PrintText.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/repair/DlgSkill.h"
#include "manager/repair/DlgSkills.h"
#include "manager/repair/EduHistoryProp.h"
#include "manager/repair/EducationLocationList.h"
#include "manager/repair/EmploymentLocationList.h"
#include "manager/repair/FlagProp.h"
#include "manager/repair/JobTitleProp.h"
#include "manager/repair/LocationProp.h"
#include "manager/repair/RepairFields.h"
#include "manager/repair/RepairProp.h"
#include "manager/repair/RepairPropList.h"
#include "manager/repair/RepairReparse.h"
#include "manager/repair/RepairRules.h"
#include "manager/repair/RepairSave.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageProfileScreen.h"
#include "manager/results/PageResultScreen.h"
#include "manager/results/ResultRow.h"
#include "ui/HighlightRichEdit.h"

namespace {

using namespace repair;

constexpr const char* kAnyProjects = "Any projects";
const QColor kHighlightText(255, 0, 0);
const QColor kHighlightBack(255, 246, 49);

QString Q(const std::string& text) { return QString::fromStdString(text); }
Bstr B(const QString& text) { return Bstr(text.toStdString()); }

QStringList NamesOf(const CLocationCodeList& list) {
  QStringList names;
  for (const std::string& name : list.GetNames()) names << Q(name);
  return names;
}

// A skill's row in the pane: two blanks and the name, the years, the use
// count, the last year.
RowTextAmountShort2 SkillRow(ICandidateSkill& skill, DWORD itemData) {
  RowTextAmountShort2 row;
  row.text = "  " + TextOf(skill, &ICandidateSkill::get_Skill);
  row.amount = ValueOf(skill, &ICandidateSkill::get_Years);
  row.number1 = ValueOf(skill, &ICandidateSkill::get_Used);
  row.number2 = ValueOf(skill, &ICandidateSkill::get_LastYear);
  row.itemData = itemData;
  return row;
}

// Walks the shared projects collection until `found` answers true for one;
// a failure is reported in `function` and ends the walk.
void FindProject(const std::string& function, const std::function<bool(IProject&)>& found) {
  RunReported(
      function,
      [&] {
        // Without the shared collection the callback does not run, so the callers return the value
        // they preset: -1 or "Any projects".
        if (!g_pIProjects) return;
        const LONG count = ValueOf(*g_pIProjects.Get(), &IProjects::get_Count);
        for (LONG i = 0; i < count; ++i)
          if (found(*ItemOf<IProject>(*g_pIProjects.Get(), i).Get())) return;
      },
      TextErrors::kReported);
}

}  // namespace

// The text box exists and is connected before OnInitialUpdate runs, since FillGrid puts the resume
// into it.
CFormRepair::CFormRepair(QWidget* parent) : CPageView(parent), text_(new CHighlightRichEdit(this)) {
  text_->setObjectName(QStringLiteral("resumeText"));
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(text_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    TextMenu()->exec(text_->viewport()->mapToGlobal(at));
    // exec comes back when the menu has closed; the focus then returns to the text.
    text_->setFocus();
  });
  connect(text_->document(), &QTextDocument::contentsChanged, this, &CFormRepair::OnTextChanged);
  OnInitialUpdate();
}

CFormRepair::~CFormRepair() = default;

CFormRepair* CFormRepair::Shown() {
  IClientFrame* frame = IClientFrame::Main();
  // The cast gives null when the frame has no such page, so the result has to be tested.
  return frame ? qobject_cast<CFormRepair*>(frame->PageView(page::kRepair)) : nullptr;
}

QString CFormRepair::NormalizeText(QString text) { return CRepairRules::NormalizeText(std::move(text)); }

CFormResult* CFormRepair::ResultForm() const {
  IClientFrame* frame = IClientFrame::Of(*this);
  // If no frame is found for this form, the main one is asked. The result can still be null.
  if (!frame) frame = IClientFrame::Main();
  return frame ? CFormResult::Of(*frame) : nullptr;
}

// Gives -1 without a candidate, the same id that TakeCandidate gives a new one. Callers treat 0
// and below as not yet stored.
LONG CFormRepair::CandidateId() const { return candidate_ ? ValueOf(*candidate_.Get(), &ICandidate::get_Id) : -1; }

// Runs from the constructor and again from ReloadCandidate, which has deleted the grid by then.
// The skills pane is made once, as a second one would double its connections; the grid is made on
// each run.
void CFormRepair::OnInitialUpdate() {
  if (!skills_) {
    skills_ = new CDlgSkills(this);
    connect(skills_->AddAction(), &QAction::triggered, this, &CFormRepair::OnAddSkill);
    connect(skills_->EditAction(), &QAction::triggered, this, &CFormRepair::OnEditSkill);
    connect(skills_->RemoveAction(), &QAction::triggered, this, &CFormRepair::OnRemoveSkill);
    connect(skills_->RefreshAction(), &QAction::triggered, this, &CFormRepair::FillSkills);
    connect(skills_, &CDlgSkills::SkillActivated, this, &CFormRepair::OnEditSkill);
    connect(skills_->SkillList()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CFormRepair::UpdateSkillActions);
    skills_->show();
  }
  grid_ = new CRepairPropList(this);
  grid_->setObjectName(QStringLiteral("repairGrid"));
  connect(grid_, &CRepairPropList::ItemSelected, this, &CFormRepair::OnItemSelected);
  connect(grid_, &PropertyGrid::PropertyChanged, this, &CFormRepair::UpdateSaveAction);
  // A changed name, e-mail address or phone number becomes the text that OnItemSelected looks for
  // in the resume. Rows without an entry in searched_ are left out.
  connect(grid_, &PropertyGrid::PropertyChanged, this, [this](int data) {
    if (searched_.contains(data)) searched_.insert(data, grid_->Text(data));
  });
  grid_->show();
  // If no candidate object can be made the grid stays without rows, a state that StoreCandidate
  // and SetResumeTextAs test for.
  if (TakeCandidate()) {
    FillGrid();
    FillSkills();
  }
  UpdateSkillActions();
  // The null event skips the base class handler; the call just places the newly made widgets.
  resizeEvent(nullptr);
}

// Mode 0 means a new candidate is entered here; otherwise the candidate selected on the result
// page is taken. False is returned only if the object for a new candidate cannot be created.
bool CFormRepair::TakeCandidate() {
  CFormResult* result = ResultForm();
  mode_ = result ? result->RepairSource() : 0;
  if (mode_ != 0) {
    // A failure is reported and the form still opens, with rows holding the default values of
    // ReadValues.
    if (result)
      RunReported("CFormRepair::OnInitialUpdate()", [&] { candidate_ = result->ResultPage().GetCandidate(); });
    return true;
  }
  if (!candidate_ && (FAILED(CreateInstance(CLSID_CandidateObj, &candidate_)) || !candidate_)) {
    const std::string text =
        MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(CandidateObj))", "FormRepair", 233);
    ShowErrorMessage(text);
    if (g_pLogFile) g_pLogFile->WriteError(text);
    return false;
  }
  SetMainWindowTitle("Create a new candidate ");
  RunReported("CFormRepair::OnInitialUpdate()", [&] {
    const DATE now = DateNow();
    // The id of -1 marks the candidate as not yet stored; CandidateId, StoreCandidate and
    // UpdateSkillActions go by it.
    ThrowIfFailed(candidate_->put_Id(-1));
    ThrowIfFailed(candidate_->put_DateRecord(now));
    ThrowIfFailed(candidate_->put_ReceiveDate(now));
    ThrowIfFailed(candidate_->put_Manual(kCreatedHereBit));
  });
  return true;
}

// Collects the candidate's values for FillGrid and ShowStoredValues. The first property that fails
// ends the reading, and the fields after it keep their defaults.
CFormRepair::ShownValues CFormRepair::ReadValues() {
  ShownValues v;
  RunReported("CFormRepair::OnInitialUpdate()", [&] {
    if (!candidate_) return;
    ICandidate& c = *candidate_.Get();
    v.first = QTextOf(c, &ICandidate::get_FirstName);
    v.last = QTextOf(c, &ICandidate::get_LastName);
    v.email = QTextOf(c, &ICandidate::get_Email);
    v.phone = QTextOf(c, &ICandidate::get_Phone);
    v.state = QTextOf(c, &ICandidate::get_RState);
    v.place = QTextOf(c, &ICandidate::get_Location);
    v.jobTitle = QTextOf(c, &ICandidate::get_JobTitle);
    v.degree = QTextOf(c, &ICandidate::get_EducationLevel);
    // Shown as years.months, as everywhere else; stored in years.
    v.experience = YearsToYearsMonths(ValueOf(c, &ICandidate::get_TotalExperience));
    v.tenure = YearsToYearsMonths(ValueOf(c, &ICandidate::get_AverageJobTenure));
    v.salary = ValueOf(c, &ICandidate::get_Salary);
    v.projectId = ValueOf(c, &ICandidate::get_ProjectID);
    v.educationType = Q(GetEducationTypeName(ValueOf(c, &ICandidate::get_EducationLocation)));
    v.workStatus = Q(GetWorkStatusName(ValueOf(c, &ICandidate::get_EmploymentLocation)));
    v.begin = ValueOf(c, &ICandidate::get_BeginOffset);
    v.end = ValueOf(c, &ICandidate::get_EndOffset);
    v.blackList = ValueOf(c, &ICandidate::get_BlackList);
    v.resume =
        CRepairRules::ShownText(QTextOf(c, &ICandidate::get_ResumeText), QTextOf(c, &ICandidate::get_AttachText));
  });
  return v;
}

void CFormRepair::FillGrid() {
  const ShownValues v = ReadValues();
  // The text goes in before there are rows. setPlainText sets off OnTextChanged, which counts a
  // change as an edit only once the grid has ids.
  text_->setPlainText(v.resume);
  lastText_ = v.resume;
  // Equal offsets stand for no passage, so 0 and 0 give an empty row. The text box must be filled
  // by now, as the passage is cut from it.
  const QString passage = v.begin != v.end ? GetEducationText(v.begin, v.end) : QString();

  QTreeWidgetItem* group = grid_->AddGroup(tr("Candidate"));
  new CRepairProp(*grid_, tr("First Name"), v.first, tr("Candidate's First Name"), kFirstName, group);
  new CRepairProp(*grid_, tr("Last Name"), v.last, tr("Candidate's Last Name"), kLastName, group);
  const QStringList projects = ProjectNames();
  AddChoices(kProject, tr("Project"), projects, ProjectShown(v.projectId, projects));
  new CRepairProp(*grid_, tr("E-Mail address"), v.email, tr("E-Mail address"), kEmail, group);
  new CRepairProp(*grid_, tr("Phone #"), v.phone, tr("Phone #"), kPhone, group);
  const QString where = Q(JoinWithComma(v.place.toStdString(), v.state.toStdString()));
  // These rows keep more than the text in the grid, here the state and the place separately, so
  // their objects are remembered for StoreCandidate. Plain rows are reached through their ids.
  location_ = new CLocationProp(v.state, v.place, *grid_, tr("Location"), where, tr("Location"), kLocation, group);
  jobTitle_ = new CJobTitleProp(QString(), v.jobTitle, *grid_, Q(LoadResString(str::kJobTitle)), v.jobTitle,
                                Q(LoadResString(str::kJobTitle)), kJobTitle, group);
  new CRepairProp(*grid_, tr("Overall Experience"), v.experience, tr("Overall Experience"), kTotalExperience, group);
  new CRepairProp(*grid_, tr("Average job tenure"), v.tenure, tr("Average job tenure"), kJobTenure, group);
  AddChoices(kEducationLevel, tr("Academic Degree"), EducationLevelNames(), v.degree);
  AddChoices(kEducationLocation, Q(LoadResString(str::kUsOrForeignEducation)), NamesOf(CEducationLocationList()),
             v.educationType);
  new CRepairProp(*grid_, tr("Salary"), v.salary, tr("Salary"), kSalary, group);
  AddChoices(kEmploymentLocation, Q(LoadResString(str::kInternationalExperience)), NamesOf(CEmploymentLocationList()),
             v.workStatus);
  education_ = new CEduHistoryProp(v.begin, v.end, v.resume, *grid_, tr("Education"), passage, tr("Education"),
                                   kEducation, group);
  blackList_ = new CFlagProp(*grid_, Q(LoadResString(str::kBlacklistCandidate)), v.blackList,
                             Q(LoadResString(str::kBlacklistCandidate)), kBlackList, group);
  // The values just loaded become the ones edits are compared with, so this has to follow the last
  // row.
  grid_->SetOriginalValues();
  grid_->Tree()->resizeColumnToContents(0);
  RememberSearchedTexts();
}

QString CFormRepair::ProjectShown(LONG projectId, const QStringList& projects) {
  if (!candidate_) return Q(kAnyProjects);
  // A new candidate whose project id matches nothing gets the name "Any projects" here. With the
  // projects "A" and "B" listed, the row then shows "A"; a stored candidate keeps the name as it
  // is.
  const QString name = GetProjectNameById(projectId);
  // "Any projects" is a search's choice, not a project a new resume can go to.
  if (CandidateId() <= 0 && !projects.contains(name) && !projects.isEmpty()) return projects.first();
  return name;
}

// Updates the rows in place after a save, because parsing the resume again may have changed them.
// The project row and the resume text are left as they are.
void CFormRepair::ShowStoredValues() {
  const ShownValues v = ReadValues();
  grid_->SetText(kFirstName, v.first);
  grid_->SetText(kLastName, v.last);
  grid_->SetText(kEmail, v.email);
  grid_->SetText(kPhone, v.phone);
  location_->SetPlace(v.state, v.place);
  jobTitle_->SetJobTitle(v.jobTitle);
  grid_->SetNumber(kTotalExperience, v.experience);
  grid_->SetNumber(kJobTenure, v.tenure);
  grid_->SetNumber(kSalary, v.salary);
  for (const auto& [data, value] :
       {std::pair{kEducationLevel, v.degree}, std::pair{kEducationLocation, v.educationType},
        std::pair{kEmploymentLocation, v.workStatus}}) {
    // An empty text is no option of the list, so index -1 takes the choice away, as in AddChoices.
    if (value.isEmpty())
      grid_->SetIndex(data, -1);
    else
      grid_->SetText(data, value);
  }
  education_->SetOffsets(v.begin, v.end);
  // Cut out directly and not through GetEducationText, which would highlight the passage.
  education_->SetValue(NormalizeText(CPageProfileScreen::GetTextRange(text_->GetText(), v.begin, v.end)));
  grid_->SetChecked(kBlackList, v.blackList != 0);
  // From here on, edits are compared with the stored values.
  grid_->SetOriginalValues();
  RememberSearchedTexts();
  // The marks were those of values before the save.
  text_->ClearHighlight();
  // A cursor at the start also drops the selection.
  text_->setTextCursor(QTextCursor(text_->document()));
}

// Gives the remembered text for the two names, e-mail and phone, and the row's present text for
// other ids.
QString CFormRepair::SearchedText(int data) const { return searched_.value(data, grid_->Text(data)); }

void CFormRepair::RememberSearchedTexts() {
  for (int data : {kFirstName, kLastName, kEmail, kPhone}) searched_.insert(data, grid_->Text(data));
}

void CFormRepair::AddChoices(int data, const QString& name, const QStringList& choices, const QString& value) {
  QStringList options;
  // A name that occurs twice is offered once.
  for (const QString& choice : choices)
    if (!options.contains(choice)) options << choice;
  // A value that is no choice is shown all the same.
  if (!value.isEmpty() && !options.contains(value)) options << value;
  // The first top-level item is the "Candidate" group, so FillGrid must have added it before.
  grid_->AddList(data, name, name, options, false, grid_->Tree()->topLevelItem(0));
  if (value.isEmpty())
    grid_->SetIndex(data, -1);
  else
    grid_->SetText(data, value);
}

// Unlike FindProject this reports no failure: a broken collection shortens the list and the form
// still opens.
QStringList CFormRepair::ProjectNames() {
  QStringList names;
  try {
    if (!g_pIProjects) return names;
    const LONG count = ValueOf(*g_pIProjects.Get(), &IProjects::get_Count);
    for (LONG i = 0; i < count; ++i)
      names << QTextOf(*ItemOf<IProject>(*g_pIProjects.Get(), i).Get(), &IProject::get_Name);
  } catch (...) {
    // The list keeps the projects listed so far.
  }
  return names;
}

QStringList CFormRepair::EducationLevelNames() {
  QStringList names;
  try {
    ComPtr<IEducations> levels;
    // The levels come from a collection made for this call, so the list is read afresh whenever
    // the grid is filled.
    if (FAILED(CreateInstance(CLSID_EducationsObj, &levels)) || !levels) return names;
    ThrowIfFailed(levels->Init());
    const LONG count = ValueOf(*levels.Get(), &IEducations::get_Count);
    for (LONG i = 0; i < count; ++i)
      names << QTextOf(*ItemOf<IEducation>(*levels.Get(), i).Get(), &IEducation::get_Name);
  } catch (...) {
    // The list keeps the levels listed so far.
  }
  return names;
}

// Returns -1 if no project has the name. The comparison is exact, including case, and the first
// match counts.
LONG CFormRepair::GetProjectIdByName(const QString& name) {
  LONG id = -1;
  FindProject("CFormRepair::GetProjectIdByName()", [&](IProject& project) {
    if (QTextOf(project, &IProject::get_Name) != name) return false;
    id = ValueOf(project, &IProject::get_Id);
    return true;
  });
  return id;
}

QString CFormRepair::GetProjectNameById(LONG id) {
  QString name = Q(kAnyProjects);
  FindProject("CFormRepair::GetProjectNameById()", [&](IProject& project) {
    if (ValueOf(project, &IProject::get_Id) != id) return false;
    name = QTextOf(project, &IProject::get_Name);
    return true;
  });
  return name;
}

// Returns the passage as one line and, as a side effect, highlights it in the resume;
// OnItemSelected calls it for the highlight alone. Without a result form it does neither.
QString CFormRepair::GetEducationText(LONG begin, LONG end) {
  if (!ResultForm()) return QString();
  const QString range = CPageProfileScreen::GetTextRange(text_->GetText(), begin, end);
  text_->ClearHighlight();
  // The search uses the range as it stands in the text, line breaks included; the normalised form
  // is just for the return value.
  if (!range.isEmpty()) text_->HighlightText(range, false, false, kHighlightText, kHighlightBack);
  return NormalizeText(range);
}

void CFormRepair::ScrollToChar(int position) {
  QTextCursor cursor(text_->document());
  // The count includes the closing paragraph mark, so the last valid position is one less: a text
  // of 3 characters has a count of 4 and positions 0 to 3. Offsets outside are moved to the nearer
  // end.
  cursor.setPosition(qBound(0, position, text_->document()->characterCount() - 1));
  QScrollBar* bar = text_->verticalScrollBar();
  // cursorRect is relative to the visible part, so its top is the distance still to scroll: with
  // the bar at 100 and a top of 250 the bar goes to 350. The bar itself stops at its limits.
  bar->setValue(bar->value() + text_->cursorRect(cursor).top());
}

void CFormRepair::OnItemSelected(int data) {
  text_->ClearHighlight();
  QTextCursor start(text_->document());
  // Starting from position 0 matters for an empty value: nothing is highlighted, the cursor stays
  // there and the view goes to the top.
  text_->setTextCursor(start);
  const QString value = SearchedText(data);
  switch (data) {
    case kFirstName:
    case kLastName:
    case kEmail:
    case kPhone:
      if (!value.isEmpty())
        text_->HighlightText(value, false, data == kFirstName || data == kLastName, kHighlightText, kHighlightBack);
      ScrollToChar(text_->textCursor().selectionStart());
      break;
    case kEducation:
      // Called for its highlight; the returned text is not needed.
      GetEducationText(education_->GetBeginOffset(), education_->GetEndOffset());
      ScrollToChar(education_->GetBeginOffset());
      break;
    default:
      break;
  }
}

void CFormRepair::OnTextChanged() {
  // Highlighting changes only the look; an edit changes the text.
  const QString text = text_->GetText();
  if (text == lastText_) return;
  lastText_ = text;
  // While the grid has no rows the form is still being filled, or has no candidate, and the change
  // is no edit.
  if (grid_ && !grid_->Ids().isEmpty()) textChanged_ = true;
  UpdateSaveAction();
}

// The grid and the text each count. Skill edits do not, being stored already.
bool CFormRepair::IsModified() const { return (grid_ && grid_->IsModified()) || textChanged_; }

QString CFormRepair::TakeSelectedText() {
  const QTextCursor cursor = text_->textCursor();
  // Cut from the plain text, because QTextCursor::selectedText would return paragraph breaks as a
  // special separator character. The cursor's positions serve as indexes into GetText.
  const QString selected =
      text_->GetText().mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
  // With painting off, removing the old marks and setting the new one appear as one step.
  text_->setUpdatesEnabled(false);
  text_->ClearHighlight();
  if (!selected.isEmpty()) text_->HighlightText(selected, false, false, kHighlightText, kHighlightBack);
  text_->setUpdatesEnabled(true);
  return NormalizeText(selected);
}

// Decides which "Set resume text as" entries are enabled. It judges the normalised selection, the
// same form that SetResumeTextAs puts into the row.
bool CFormRepair::CanSetResumeTextAs(TextTarget target) const {
  if (!grid_) return false;
  const QTextCursor cursor = text_->textCursor();
  const QString selected =
      NormalizeText(text_->GetText().mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
  switch (target) {
    case TextTarget::FirstName:
    case TextTarget::LastName:
      return CRepairRules::CanSetAsName(selected, text_->IsSelectionOneLine());
    case TextTarget::Phone:
      return CRepairRules::CanSetAsPhone(selected, text_->IsSelectionOneLine());
    case TextTarget::Email:
      return CRepairRules::CanSetAsEmail(selected);
    case TextTarget::EducationHistory:
      // Education depends on the extent of the selection, not on its content.
      return CRepairRules::CanSetAsEducation(cursor.selectionStart(), cursor.selectionEnd());
  }
  return false;
}

void CFormRepair::SetResumeTextAs(TextTarget target) {
  if (!grid_) return;
  if (target == TextTarget::EducationHistory) {
    const QTextCursor cursor = text_->textCursor();
    // Read before TakeSelectedText, whose highlighting may move the selection.
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    if (!education_) return;
    education_->SetValue(TakeSelectedText());
    education_->SetOffsets(start, end);
    grid_->MarkChanged(kEducation);
    return;
  }
  // The first name is the starting value, so that target needs no test of its own.
  int data = kFirstName;
  if (target == TextTarget::LastName) data = kLastName;
  if (target == TextTarget::Email) data = kEmail;
  if (target == TextTarget::Phone) data = kPhone;
  // There is no row to set when the grid could not be filled.
  if (!grid_->Row(data)) return;
  grid_->SetText(data, TakeSelectedText());
  grid_->MarkChanged(data);
}

// Has its own error report, so a resume that cannot be parsed does not stop StoreCandidate from
// storing the candidate.
void CFormRepair::Reparse() {
  RunReported(
      "CFormRepair::Reparse()",
      [&] {
        if (!candidate_) ThrowIfFailed(E_POINTER);
        CRepairReparse::Run(*candidate_.Get());
      },
      TextErrors::kReported);
}

void CFormRepair::OnSave() {
  RunReported(
      "CFormRepair::OnSave()",
      [&] {
        try {
          StoreCandidate();
        } catch (const ComError& error) {
          // An error that the handler takes care of ends here; others go on to RunReported, which
          // reports them.
          if (!CStaleRecord::Handle(this, error, [this] { ReloadCandidate(); })) throw;
        }
      },
      TextErrors::kReported);
  UpdateSaveAction();
}

// Throws away the unsaved edits and shows the record as it is now. A new candidate (mode 0) has no
// stored record to read, so its form is left alone.
void CFormRepair::ReloadCandidate() {
  CFormResult* result = ResultForm();
  if (!result || mode_ == 0) return;
  // Has to come first, since TakeCandidate fetches the candidate from the result page.
  result->ResultPage().ReloadSelected();
  delete grid_;
  // OnTextChanged, IsModified and resizeEvent test this pointer and must not meet the deleted
  // grid. OnInitialUpdate sets it again.
  grid_ = nullptr;
  textChanged_ = false;
  skillsChanged_ = false;
  OnInitialUpdate();
}

void CFormRepair::StoreCandidate() {
  // Without its rows (no candidate could be made) the grid has nothing to save.
  if (!grid_ || !location_) return;
  // An edit in progress ends and its value is taken.
  grid_->setFocus();
  grid_->repaint();
  if (!candidate_) ThrowIfFailed(E_POINTER);
  ICandidate& c = *candidate_.Get();
  // The current values go in whether edited or not; the set of changed ids tells WriteChanged
  // which of them to write.
  RepairGridValues values;
  for (int data : grid_->Ids())
    if (grid_->IsValueChanged(data)) values.changed.insert(data);
  values.firstName = grid_->Text(kFirstName);
  values.lastName = grid_->Text(kLastName);
  values.project = grid_->Text(kProject);
  values.email = grid_->Text(kEmail);
  values.phone = grid_->Text(kPhone);
  values.state = location_->State();
  values.location = location_->Location();
  values.jobTitle = jobTitle_->JobTitle();
  values.blackList = blackList_->Value();
  values.educationLevel = grid_->Text(kEducationLevel);
  values.educationLocation = grid_->Text(kEducationLocation);
  values.salary = grid_->Number(kSalary);
  // The rows show years.months, so both durations are turned back into years, the reverse of
  // ReadValues.
  values.totalExperience = YearsMonthsToYears(grid_->Number(kTotalExperience));
  values.jobTenure = YearsMonthsToYears(grid_->Number(kJobTenure));
  values.workStatus = grid_->Text(kEmploymentLocation);
  values.beginOffset = education_->GetBeginOffset();
  values.endOffset = education_->GetEndOffset();
  // The row holds a project's name and the candidate its id, so the lookup is passed along.
  CRepairSave::WriteChanged(c, values, [this](const QString& name) { return GetProjectIdByName(name); });
  // A new candidate goes to the project its row shows, chosen or not.
  const bool isNew = CandidateId() <= 0;
  // A changed project row has been dealt with by WriteChanged. isNew was read before the update
  // below, which may give the candidate an id.
  if (isNew && !values.changed.count(kProject)) ThrowIfFailed(c.put_ProjectID(GetProjectIdByName(values.project)));
  // The edited text has to be in the candidate before Reparse, which is given nothing but the
  // candidate.
  ThrowIfFailed(c.put_ResumeText(B(text_->GetText())));
  Reparse();

  CFormResult* result = ResultForm();
  if (!result) ThrowIfFailed(E_POINTER);
  CPageResultScreen& page = result->ResultPage();
  ComPtr<ICandidates> candidates = page.ResultCollection();
  if (!candidates) ThrowIfFailed(E_POINTER);
  // The returned index is the candidate's place in the result collection; the update and a new
  // result row both use it.
  const LONG index = CRepairSave::PlaceInCollection(*candidates.Get(), c);
  ThrowIfFailed(candidates->UpdateItem(index));
  if (isNew) {
    AddResultRow(index);
    page.MoveTo(3);
  }
  page.Step(false);
  ShowStoredValues();
  // Reset near the end, so a save that throws earlier leaves an edited text marked as changed.
  textChanged_ = false;
  // The result screen read the skills afresh: the pane's rows follow.
  FillSkills();
  UpdateSkillActions();
}

void CFormRepair::AddResultRow(LONG index) {
  // Relies on the caller having tested the result form and the candidate, as StoreCandidate does.
  ResultForm()->ResultPage().ResultList().AddRow(NewCandidateRow(*candidate_.Get(), static_cast<DWORD>(index)));
}

void CFormRepair::OnPrint() {
  // Prints the text in the box, including edits not yet saved.
  RunReported("CFormRepair::OnPrint()", [&] { PrintText(text_->GetText().toStdString()); });
}

// Offers to save, then goes to the results page whichever answer is given.
void CFormRepair::OnResultScreen() {
  if (IsModified() && QMessageBox::question(this, QStringLiteral("Hirobe"), tr("Would you like to save changes?"),
                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
    OnSave();
  CFormResult* result = ResultForm();
  // Skill edits are already stored, but the result page still lists the old skills, so its list is
  // filled again.
  if (skillsChanged_ && result && candidate_)
    RunReported("CFormRepair::OnResultScreen()", [&] { result->ResultPage().FillSkills(*candidate_.Get()); });
  if (IClientFrame* frame = IClientFrame::Of(*this)) frame->SwitchPage(page::kResults);
}

void CFormRepair::FillSkills() {
  if (!skills_) return;
  CSkillListCtrl& list = *skills_->SkillList();
  // Emptied first, so without a candidate the pane shows no rows.
  list.DeleteAllRows();
  try {
    if (!candidate_) return;
    auto skills = ChildObjectOf<ICandidateSkills>(*candidate_.Get(), &ICandidate::get_CandidateSkills);
    const LONG count = ValueOf(*skills.Get(), &ICandidateSkills::get_Count);
    for (LONG j = 0; j < count; ++j) {
      ComPtr<ICandidateSkill> skill = ItemOf<ICandidateSkill>(*skills.Get(), j);
      // A removed skill can still be in the collection with its Del mark set.
      if (ValueOf(*skill.Get(), &ICandidateSkill::get_Del) != 0) continue;
      // The row carries the skill's place in the collection, by which EditSkill and OnRemoveSkill
      // fetch it. Row numbers would not do: of skills 0, 1 and 2 with 1 removed, the second row
      // carries 2.
      list.AddRow(SkillRow(*skill.Get(), static_cast<DWORD>(ValueOf(*skill.Get(), &ICandidateSkill::get_Item))));
    }
  } catch (...) {
    // The pane keeps the rows listed so far.
  }
  UpdateSkillActions();
}

void CFormRepair::OnAddSkill() {
  if (!skills_->AddAction()->isEnabled()) return;
  EditSkill(true);
}

void CFormRepair::OnEditSkill() {
  // A double click arrives through SkillActivated even while the Edit action is disabled, so the
  // state is worked out anew and tested here.
  UpdateSkillActions();
  if (!skills_->EditAction()->isEnabled()) return;
  EditSkill(false);
}

// Runs the skill dialog for a new or the selected skill, stores the result and then updates the
// pane.
void CFormRepair::EditSkill(bool adding) {
  try {
    ComPtr<ICandidateSkill> skill;
    CSkillListCtrl& list = *skills_->SkillList();
    auto skills = ChildObjectOf<ICandidateSkills>(*candidate_.Get(), &ICandidate::get_CandidateSkills);
    LONG position = 0;
    const int mark = list.GetSelectionMark();
    if (adding) {
      if (FAILED(CreateInstance(CLSID_CandidateSkillObj, &skill)) || !skill) {
        ShowErrorMessage(MessageText(Msg::FailedFunctionReinstall, "ICandidateSkillObj", "FormRepair", 1004));
        return;
      }
      // A new skill goes to the end: with 3 skills in the collection it gets position 3.
      position = ValueOf(*skills.Get(), &ICandidateSkills::get_Count);
    } else {
      const DWORD selected = list.GetSelectedData();
      // The list gives this value when no row is selected.
      if (selected == static_cast<DWORD>(-1)) return;
      position = static_cast<LONG>(selected);
      skill = ItemOf<ICandidateSkill>(*skills.Get(), position);
    }
    ICandidateSkill& s = *skill.Get();
    CDlgSkill dialog(adding ? tr("Skill : Add") : tr("Skill : Edit"), skills.Get(),
                     adding ? -1 : ValueOf(s, &ICandidateSkill::get_Id),
                     adding ? QString() : QTextOf(s, &ICandidateSkill::get_Skill),
                     adding ? 0.0 : ValueOf(s, &ICandidateSkill::get_Years),
                     adding ? 0 : ValueOf(s, &ICandidateSkill::get_LastYear),
                     adding ? 0 : ValueOf(s, &ICandidateSkill::get_Used), this);
    // Nothing has been written yet, so Cancel leaves the skill as it was and a newly created one
    // is simply released.
    if (dialog.exec() != QDialog::Accepted) return;
    ThrowIfFailed(s.put_Skill(B(dialog.Skill())));
    // The texts are converted here: an empty box counts as 0.
    ThrowIfFailed(s.put_Years(std::atof(dialog.YearsText().toStdString().c_str())));
    ThrowIfFailed(s.put_Used(static_cast<SHORT>(std::atoi(dialog.UsedText().toStdString().c_str()))));
    ThrowIfFailed(s.put_LastYear(static_cast<SHORT>(std::atoi(dialog.LastYearText().toStdString().c_str()))));
    ThrowIfFailed(s.put_Manual(1));
    if (adding) {
      ThrowIfFailed(s.put_New(1));
      ThrowIfFailed(s.put_Item(position));
      ThrowIfFailed(skills->Add(&s));
    } else {
      ThrowIfFailed(s.put_Edit(1));
    }
    // The marks for new and edited skills must be set by now. Storing comes before the list is
    // touched, so after a failure the pane does not show a row that was not stored.
    StoreSkills();
    RowTextAmountShort2 row = SkillRow(s, static_cast<DWORD>(position));
    if (!adding) {
      // An edited skill replaces its row at the place marked before the dialog opened; a new one
      // is appended.
      row.update = true;
      row.row = mark;
    }
    list.AddRow(row);
    skillsChanged_ = true;
  } catch (const ComError& error) {
    if (!CStaleRecord::Handle(this, error, [this] { ReloadCandidate(); })) ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CFormRepair::OnEditRecord()");
  }
  UpdateSkillActions();
}

void CFormRepair::OnRemoveSkill() {
  if (!skills_->RemoveAction()->isEnabled()) return;
  if (ConfirmRemove(this, std::string()) != IDYES) return;
  CSkillListCtrl& list = *skills_->SkillList();
  const DWORD selected = list.GetSelectedData();
  if (selected == static_cast<DWORD>(-1)) return;
  list.setUpdatesEnabled(false);
  RunReported("CFormRepair::OnRemoveRecord()", [&] {
    const int mark = list.GetSelectionMark();
    auto skills = ChildObjectOf<ICandidateSkills>(*candidate_.Get(), &ICandidate::get_CandidateSkills);
    ComPtr<ICandidateSkill> skill = ItemOf<ICandidateSkill>(*skills.Get(), static_cast<LONG>(selected));
    // The skill is marked and not taken out of the collection; StoreSkills passes the mark on and
    // FillSkills skips such skills.
    ThrowIfFailed(skill->put_Del(1));
    try {
      StoreSkills();
    } catch (const ComError& error) {
      if (!CStaleRecord::Handle(this, error, [this] { ReloadCandidate(); })) throw;
      // The reload has filled the pane again, so deleting the selected row now could hit another
      // skill.
      return;
    }
    list.DeleteSelected();
    // Selects the row that moved up, or the new last one: after removing row 2 of rows 0 to 2,
    // min(2, 1) gives row 1. With no rows left the result is -1.
    list.SelectRow(std::min(mark, list.GetItemCount() - 1));
    skillsChanged_ = true;
  });
  // Reached after a failure too, because RunReported reports errors and does not pass them on.
  list.setUpdatesEnabled(true);
  UpdateSkillActions();
}

// Stores the skills by updating the whole candidate in the result collection. Edits waiting in the
// grid do not go along, since StoreCandidate alone writes them to the candidate.
void CFormRepair::StoreSkills() {
  CFormResult* result = ResultForm();
  ComPtr<ICandidates> candidates = result ? result->ResultPage().ResultCollection() : nullptr;
  if (!candidates || !candidate_) ThrowIfFailed(E_POINTER);
  ThrowIfFailed(candidates->UpdateItem(ValueOf(*candidate_.Get(), &ICandidate::get_Item)));
}

void CFormRepair::UpdateSkillActions() {
  if (!skills_) return;
  const LONG id = CandidateId();
  // Skills can be added only to a candidate with a stored record. Without a candidate both this
  // and unstored are false.
  const bool stored = candidate_ && id > 0;
  skills_->AddAction()->setEnabled(stored);
  const bool unstored = candidate_ && id < 1;
  skills_->EditAction()->setEnabled(skills_->SkillList()->GetSelectionMark() >= 0 && !unstored);
  skills_->RemoveAction()->setEnabled(skills_->SkillList()->GetItemCount() > 0);
}

void CFormRepair::UpdateSaveAction() {
  // The menu is built when first asked for, so it may not exist yet. The signal goes out either
  // way.
  if (textMenu_) textMenu_->findChild<QAction*>(QStringLiteral("save"))->setEnabled(IsModified());
  emit CommandStatesChanged();
}

void CFormRepair::BuildTextMenu() {
  textMenu_ = new QMenu(this);
  // The object names are keys: TextMenu and UpdateSaveAction find the actions by them and use the
  // result untested, so a name changed here must change there too.
  const auto add = [this](QMenu& menu, const QString& text, const char* name, QKeySequence key, auto slot) {
    QAction* action = menu.addAction(text, this, slot);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    return action;
  };
  add(*textMenu_, tr("&Undo"), "undo", QKeySequence::Undo, [this] { text_->undo(); });
  textMenu_->addSeparator();
  add(*textMenu_, tr("Cu&t"), "cut", QKeySequence::Cut, [this] { text_->cut(); });
  add(*textMenu_, tr("&Copy"), "copy", QKeySequence::Copy, [this] { text_->copy(); });
  add(*textMenu_, tr("&Paste"), "paste", QKeySequence::Paste, [this] { text_->paste(); });
  add(*textMenu_, tr("Select &All"), "selectAll", QKeySequence(), [this] { text_->selectAll(); });
  textMenu_->addSeparator();
  add(*textMenu_, tr("&Print Resume"), "print", QKeySequence(), [this] { OnPrint(); });
  add(*textMenu_, tr("&Save"), "save", QKeySequence::Save, [this] { OnSave(); });
  add(*textMenu_, Q(LoadResString(str::kResultScreen)), "resultScreen", QKeySequence(), [this] { OnResultScreen(); });
  textMenu_->addSeparator();
  QMenu* setAs = textMenu_->addMenu(tr("Set resume text as"));
  setAs->setObjectName(QStringLiteral("setAs"));
  const std::pair<const char*, TextTarget> targets[] = {{"First Name", TextTarget::FirstName},
                                                        {"Last Name", TextTarget::LastName},
                                                        {"Phone", TextTarget::Phone},
                                                        {"E-Mail Address", TextTarget::Email},
                                                        {"Education History", TextTarget::EducationHistory}};
  for (const auto& [text, target] : targets) {
    // The copy named target is needed because a structured binding cannot be captured directly
    // before C++20.
    QAction* action = setAs->addAction(tr(text), this, [this, target = target] { SetResumeTextAs(target); });
    action->setObjectName(QString::fromLatin1(text));
    // TextMenu reads the target back from here to ask CanSetResumeTextAs.
    action->setData(static_cast<int>(target));
  }
}

// Builds the menu on first use and brings its states up to date on each call, as selection,
// clipboard and undo history change in between.
QMenu* CFormRepair::TextMenu() {
  if (!textMenu_) BuildTextMenu();
  const auto action = [this](const char* name) { return textMenu_->findChild<QAction*>(QString::fromLatin1(name)); };
  action("undo")->setEnabled(text_->document()->isUndoAvailable());
  action("copy")->setEnabled(text_->textCursor().hasSelection());
  action("paste")->setEnabled(text_->canPaste());
  UpdateSaveAction();
  for (QAction* target : textMenu_->findChild<QMenu*>(QStringLiteral("setAs"))->actions())
    target->setEnabled(CanSetResumeTextAs(static_cast<TextTarget>(target->data().toInt())));
  return textMenu_;
}

// Save while something was changed; Print and Refresh always.
CommandState CFormRepair::StateOf(int command) const {
  switch (command) {
    case cmd::kSave:
      return CommandState::Runs(IsModified());
    case cmd::kPrintResume:
    case cmd::kRefresh:
      return CommandState::Runs(true);
    default:
      // Commands that are not this page's get the default state.
      return {};
  }
}

// True means the command belongs to this page, even if there was nothing to save; false leaves it
// to others.
bool CFormRepair::OnCommand(int command) {
  switch (command) {
    case cmd::kSave:
      if (IsModified()) OnSave();
      return true;
    case cmd::kPrintResume:
      OnPrint();
      return true;
    case cmd::kRefresh:
      // Lists the skills again from the candidate in memory; grid and text keep their unsaved
      // edits.
      FillSkills();
      return true;
    default:
      return false;
  }
}

// Gives the left two fifths to grid and skills, one above the other, and the rest to the resume.
// At 1000 by 600, x is 400: the grid gets 398 by 300, the text starts at 402 with a width of 598,
// and the skills start at 298 with a height of 302.
void CFormRepair::resizeEvent(QResizeEvent* event) {
  if (event) CPageView::resizeEvent(event);
  const int w = width(), h = height();
  const int x = w * 2 / 5;
  // A resize can arrive while the grid or the pane does not exist.
  if (grid_) grid_->setGeometry(0, 0, x - 2, h / 2);
  text_->setGeometry(x + 2, 0, w - x - 2, h - 1);
  if (skills_) skills_->setGeometry(0, h / 2 - 2, x - 2, h - (h / 2 - 2));
}
