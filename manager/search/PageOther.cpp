/*
 * Holds the general search fields and moves their values between the controls, the running search
 * and a saved search. The combos carry their meaning as item data: codes, days, user ids, or for a
 * project its position in projects_, which is why that collection must stay the one the combo was
 * filled from. The recruiter list depends on the chosen project and is rebuilt after it, both when
 * a user picks a project and when SetValues restores one. Lists that need data objects are filled
 * by OnRefresh, not by the constructor. ReadCriteria adjusts some values for searching, while
 * GetValues keeps them in the form SetValues can find again.
 */
#include "manager/search/PageOther.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "flow/NLFlow.h"
#include "manager/controls/CbCandStatus.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/search/LookupRecords.h"
#include "manager/search/PeriodTable.h"
#include "manager/search/SearchActionsPanel.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/TextConditionList.h"

namespace {

constexpr const char* kSource = "PageOther";
constexpr int kNameLength = 30;
constexpr int kKeyWordLength = 50;
// From this many days on, GetPeriod reports no period at all.
constexpr int kNoPeriodFrom = 400;
// Access levels as a bit mask: administrators and managers; all three.
constexpr ULONG kManagersMask = 3;
// 3 sets the bits 1 and 2; 7 adds the bit 4.
constexpr ULONG kEveryoneMask = 7;
constexpr SHORT kCurrentProjects = 4;

QString Text(const std::string& text) { return QString::fromStdString(text); }
QString Res(int id) { return Text(LoadResString(id)); }

QLabel* HeaderStrip(const char* text) {
  auto* header = new QLabel(QString::fromLatin1(text));
  header->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setMinimumHeight(20);
  return header;
}

// A maxLength of 0 sets no limit of the page's own and leaves Qt's default, as for the job title.
QLineEdit* Edit(const char* name, int maxLength) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  if (maxLength > 0) edit->setMaxLength(maxLength);
  return edit;
}

QComboBox* Combo(const char* name) {
  auto* combo = new QComboBox;
  combo->setObjectName(QString::fromLatin1(name));
  return combo;
}

// The combo shows the condition's name and keeps its code as item data, which GetComboData and
// SelectByData work with. The first condition is the default.
void FillAccuracyCombo(QComboBox& combo) {
  combo.clear();
  const CTextConditionList conditions;
  for (SHORT i = 0; i < conditions.GetCount(); ++i)
    combo.addItem(Text(conditions.GetName(i)), static_cast<int>(conditions.GetCode(i)));
  combo.setCurrentIndex(0);
}

std::string EditText(const QLineEdit& edit) { return edit.text().toStdString(); }

void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

}  // namespace

// The controls are made without parents and get the page as their owner in BuildControls. Lists
// that need no data objects are filled here; statuses, projects and users wait for OnRefresh.
CPageOther::CPageOther(QWidget* parent)
    : CCriteriaPage(parent),
      period_(Combo("Period")),
      firstName_(Edit("FirstName", kNameLength)),
      firstNameAccuracy_(Combo("FirstNameAccuracy")),
      lastName_(Edit("LastName", kNameLength)),
      lastNameAccuracy_(Combo("LastNameAccuracy")),
      keyWords_{Edit("KeyWord1", kKeyWordLength), Edit("KeyWord2", kKeyWordLength), Edit("KeyWord3", kKeyWordLength),
                Edit("KeyWord4", kKeyWordLength)},
      status_(new CCbCandStatus),
      project_(Combo("Project")),
      recruiter_(Combo("Recruiter")),
      jobTitle_(Edit("JobTitle", 0)),
      jobTitleAccuracy_(Combo("JobTitleAccuracy")),
      blackList_(Combo("BlackList")),
      panel_(new CSearchActionsPanel) {
  setObjectName(QStringLiteral("PageOther"));
  status_->setObjectName(QStringLiteral("Status"));
  BuildControls();
  connect(panel_, &CActionsPanel::Message, this, &CPageOther::OnPanelMessage);
  // The activated signal comes from a user's choice and not from setCurrentIndex, so code that
  // changes the project has to call FillRecruiter itself.
  connect(project_, qOverload<int>(&QComboBox::activated), this, [this] { FillRecruiter(); });
  FillAccuracyCombo(*firstNameAccuracy_);
  FillAccuracyCombo(*lastNameAccuracy_);
  FillAccuracyCombo(*jobTitleAccuracy_);
  const CPeriodTable periods;
  // The days are the item data, so a saved period is found again by its value and not by its place
  // in the table.
  for (int i = 0; i < periods.GetCount(); ++i) period_->addItem(Text(periods.GetName(i)), periods.GetDays(i));
  period_->setCurrentIndex(0);
  for (const char* choice : {"n/a", "In blacklist only", "Not in blacklist only"})
    blackList_->addItem(QString::fromLatin1(choice));
  blackList_->setCurrentIndex(0);
  // Until the first refresh the recruiter is "Not required", not "Free candidate".
  recruiter_->addItem(Res(str::kNotRequired), -1);
  recruiter_->addItem(Res(str::kFreeCandidate), 0);
}

// Defined here because the header only declares IProjects, and releasing projects_ needs the
// complete type.
CPageOther::~CPageOther() = default;

void CPageOther::BuildControls() {
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  int row = 0;
  auto header = [&](const char* text) { grid->addWidget(HeaderStrip(text), row++, 0, 1, 3); };
  auto label = [&](const char* text) { grid->addWidget(new QLabel(QString::fromLatin1(text)), row, 0); };
  // The label uses the current row and the control then advances it, so label() must run first.
  // The control spans the two stretching columns.
  auto wide = [&](const char* text, QWidget* control) {
    label(text);
    grid->addWidget(control, row++, 1, 1, 2);
  };
  auto pair = [&](const char* text, QWidget* first, QWidget* second) {
    label(text);
    grid->addWidget(first, row, 1);
    // Only the second control moves on to the next row; the label and the first control must
    // already be placed.
    grid->addWidget(second, row++, 2);
  };
  header("   Last results");
  wide("Find result for last:", period_);
  header("   Search for Individual Candidates");
  pair("First name:", firstName_, firstNameAccuracy_);
  pair("Last name:", lastName_, lastNameAccuracy_);
  header("   Keywords");
  pair("Keywords 1,2:", keyWords_[0], keyWords_[1]);
  pair("Keywords 3,4:", keyWords_[2], keyWords_[3]);
  header("   Other");
  wide("Status for Candidate:", status_);
  wide("Project:", project_);
  wide("Recruiter:", recruiter_);
  pair("Job Title:", jobTitle_, jobTitleAccuracy_);
  wide("Blacklist:", blackList_);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(5, 5, 20, 0);
  // The grid has no parent until now; adding it to the page's layout also makes the page the
  // parent of the widgets in it.
  page->addLayout(grid);
  page->addStretch(1);
  panel_->setFixedHeight(60);
  page->addWidget(panel_);
}

// Passes the panel's buttons on as the page's own signals, so the form need not know the panel's
// codes. Other messages are dropped.
void CPageOther::OnPanelMessage(int message) {
  switch (message) {
    case CSearchActionsPanel::kSearch:
      emit SearchAsked();
      break;
    case CSearchActionsPanel::kOpen:
      emit OpenAsked();
      break;
    case CSearchActionsPanel::kSave:
      emit SaveAsked();
      break;
    default:
      break;
  }
}

void CPageOther::FillStatus() { status_->Init(); }

// Made at the first refresh: the page is built before anybody logs on.
bool CPageOther::MakeProjects() {
  // An existing collection is kept, so repeated calls create nothing new. A failure leaves
  // projects_ null, and the next call tries again.
  if (!projects_ && FAILED(CreateInstance(CLSID_ProjectsObj, &projects_)))
    LogError(MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(ProjectsObj))", kSource, __LINE__));
  return projects_ != nullptr;
}

void CPageOther::FillProjects() {
  MakeProjects();
  project_->clear();
  // Index 0 is reserved for this entry: GetSelectedProject takes an index of 0 or less as no
  // project, and SelectProjectById starts its search at 1.
  project_->addItem(QStringLiteral("Any projects"), -1);
  RunReported("void CPageOther::FillProjects()", [&] {
    if (projects_) {
      // Init reloads the collection for the logged-on user, so this must not run before the logon.
      ThrowIfFailed(projects_->Init(gc_user.GetUserId(), gc_user.GetAccessLevel(), kCurrentProjects));
      // The item data written here is later used as an index into projects_, so the combo has to
      // be refilled whenever the collection is.
      lookup::AppendRecords<IProject>(*project_, *projects_.Get());
    }
  });
  // Selecting the first entry sends no activated signal; callers that need matching recruiters
  // call FillRecruiter next.
  project_->setCurrentIndex(0);
}

// A project offers its owner (an administrator or manager) and the users
// linked to it; "Any projects" offers every user.
void CPageOther::FillRecruiter() {
  recruiter_->clear();
  // These two entries come first and do not depend on the users, so they remain even if loading
  // the users fails below.
  recruiter_->addItem(Res(str::kNotRequired), -1);
  recruiter_->addItem(Res(str::kFreeCandidate), 0);
  try {
    ComPtr<IUsers> users;
    if (FAILED(CreateInstance(CLSID_UsersObj, &users)))
      throw TextError(
          MessageText(Msg::FailedFunctionReinstall, "m_pIUsers.CreateInstance(__uuidof(UsersObj))", kSource, __LINE__));
    if (ComPtr<IProject> project = GetSelectedProject()) {
      ThrowIfFailed(users->SelectSomeUsers(kManagersMask));
      // The owner is looked up among administrators and managers for the name to show; an owner
      // outside that selection is not offered.
      const LONG owner = ValueOf(*project.Get(), &IProject::get_OwnerId);
      for (LONG i = 0, count = lookup::CountOf(*users.Get()); i < count; ++i) {
        ComPtr<IUser> user = ItemOf<IUser>(*users.Get(), i);
        if (ValueOf(*user.Get(), &IUser::get_Id) == owner) AppendUser(*user.Get());
      }
      ComPtr<IDispatch> links;
      ThrowIfFailed(project->get_SecLinks(links.GetAddressOf()));
      // A project may have no list of links, and then the owner alone is offered.
      if (links) AppendSecLinks(links.Get());
    } else {
      ThrowIfFailed(users->SelectSomeUsers(kEveryoneMask));
      for (LONG i = 0, count = lookup::CountOf(*users.Get()); i < count; ++i)
        AppendUser(*ItemOf<IUser>(*users.Get(), i).Get());
    }
  } catch (const TextError& error) {
    // The failures end here and users appended before one stay in the list, so SetValues can go on
    // to choose from what was loaded.
    LogError(error.what());
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageOther::FillRecruiter");
  }
  // The old choice is not carried over, since its user may not belong to the new project.
  recruiter_->setCurrentIndex(0);
}

void CPageOther::AppendUser(IUser& user) {
  recruiter_->addItem(Text(TextOf(user, &IUser::get_Name) + " " + TextOf(user, &IUser::get_LastName)),
                      static_cast<int>(ValueOf(user, &IUser::get_Id)));
}

void CPageOther::AppendSecLinks(IDispatch* links) {
  ComPtr<ISecLinks> list = QueryTo<ISecLinks>(links);
  // An object that is not a list of links adds nobody and is not treated as an error.
  if (!list) return;
  for (LONG i = 0, count = lookup::CountOf(*list.Get()); i < count; ++i) {
    ComPtr<ISecLink> link = ItemOf<ISecLink>(*list.Get(), i);
    // The entry carries the id of the linked user, not of the link, so it compares equal to the
    // ids AppendUser stores.
    recruiter_->addItem(
        Text(TextOf(*link.Get(), &ISecLink::get_Name) + " " + TextOf(*link.Get(), &ISecLink::get_LastName)),
        static_cast<int>(ValueOf(*link.Get(), &ISecLink::get_UserId)));
  }
}

// Returns null for "Any projects", for an empty combo and before projects_ exists. A failed read
// of the collection throws, and each caller handles that in its own way.
ComPtr<IProject> CPageOther::GetSelectedProject() const {
  if (!projects_ || project_->currentIndex() <= 0) return {};
  return ItemOf<IProject>(*projects_.Get(), project_->currentData().toInt());
}

LONG CPageOther::GetProjectId() const {
  try {
    ComPtr<IProject> project = GetSelectedProject();
    const LONG id = project ? ValueOf(*project.Get(), &IProject::get_Id) : -1;
    // Ids below -1 are raised to -1, so callers have one value to test for no project.
    return std::max<LONG>(id, -1);
  } catch (...) {
    return -1;
  }
}

// Without a choice the result is 0, the same as for an entry whose data is 0. For the recruiter
// that means "Free candidate".
int CPageOther::GetComboData(const QComboBox& combo) {
  return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt();
}

SHORT CPageOther::GetStatus() const { return static_cast<SHORT>(status_->GetSelectedId()); }
LONG CPageOther::GetRecruiter() const { return GetComboData(*recruiter_); }
int CPageOther::GetFirstNameAccuracy() const { return GetComboData(*firstNameAccuracy_); }
int CPageOther::GetLastNameAccuracy() const { return GetComboData(*lastNameAccuracy_); }
int CPageOther::GetJobTitleAccuracy() const { return GetComboData(*jobTitleAccuracy_); }

int CPageOther::GetPeriod() const {
  // As unsigned, a negative number becomes very large and meets the same test as a long period: 30
  // stays 30, while 400 and -1 both give 0.
  const auto days = static_cast<unsigned>(GetComboData(*period_));
  return days >= kNoPeriodFrom ? 0 : static_cast<int>(days);
}

void CPageOther::GetKeyWords(std::string& word1, std::string& word2, std::string& word3, std::string& word4) const {
  word1 = EditText(*keyWords_[0]);
  word2 = EditText(*keyWords_[1]);
  word3 = EditText(*keyWords_[2]);
  word4 = EditText(*keyWords_[3]);
}

// Collects the choices for storing. Nothing is adjusted for searching here, unlike in
// ReadCriteria.
OtherPageValues CPageOther::GetValues() const {
  OtherPageValues values;
  values.firstName = EditText(*firstName_);
  values.lastName = EditText(*lastName_);
  GetKeyWords(values.keyWords[0], values.keyWords[1], values.keyWords[2], values.keyWords[3]);
  values.firstNameAccuracy = static_cast<SHORT>(GetFirstNameAccuracy());
  values.lastNameAccuracy = static_cast<SHORT>(GetLastNameAccuracy());
  values.status = static_cast<SHORT>(GetComboData(*status_));
  values.projectId = GetProjectId();
  values.recruiter = GetRecruiter();
  // The raw days are kept, not GetPeriod's result: an entry of 400 days or more would become 0,
  // and SelectByData could not find it when the search is opened.
  values.period = static_cast<SHORT>(GetComboData(*period_));
  values.jobTitle = EditText(*jobTitle_);
  values.jobTitleAccuracy = static_cast<SHORT>(GetJobTitleAccuracy());
  // The blacklist entries have no item data, so their index is the value: 0 for "n/a", 1 for in
  // the blacklist only, 2 for not in it.
  values.blackList = static_cast<SHORT>(blackList_->currentIndex());
  return values;
}

// The item data is narrowed to SHORT before comparing, because the saved value went through the
// same narrowing. The first match wins, and a value that no entry has leaves the current choice
// alone.
void CPageOther::SelectByData(QComboBox& combo, SHORT value) {
  for (int i = 0; i < combo.count(); ++i)
    if (static_cast<SHORT>(combo.itemData(i).toInt()) == value) {
      combo.setCurrentIndex(i);
      return;
    }
}

void CPageOther::SelectProjectById(LONG projectId) {
  int index = 0;
  try {
    // Entry 0 is "Any projects" and has no record. The other entries lead to their records through
    // the stored position, and the ids are compared there, since positions can differ from one
    // load to the next.
    for (int i = 1; i < project_->count() && projects_; ++i) {
      ComPtr<IProject> project = ItemOf<IProject>(*projects_.Get(), project_->itemData(i).toInt());
      if (ValueOf(*project.Get(), &IProject::get_Id) == projectId) {
        index = i;
        break;
      }
    }
  } catch (...) {
    // An unreadable project leaves "Any projects".
  }
  project_->setCurrentIndex(index);
}

// The order matters at the end: the project decides which recruiters are offered, so it is chosen
// first, then the list is rebuilt, and only then is the recruiter looked up.
void CPageOther::SetValues(const OtherPageValues& values) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  firstName_->setText(Text(values.firstName));
  lastName_->setText(Text(values.lastName));
  for (int i = 0; i < 4; ++i) keyWords_[i]->setText(Text(values.keyWords[i]));
  jobTitle_->setText(Text(values.jobTitle));
  blackList_->setCurrentIndex(values.blackList);
  SelectByData(*status_, values.status);
  SelectByData(*firstNameAccuracy_, values.firstNameAccuracy);
  SelectByData(*lastNameAccuracy_, values.lastNameAccuracy);
  SelectByData(*jobTitleAccuracy_, values.jobTitleAccuracy);
  SelectByData(*period_, values.period);
  SelectProjectById(values.projectId);
  // Choosing the project in code sends no activated signal, so the list has to be rebuilt by hand.
  FillRecruiter();
  const int recruiter = recruiter_->findData(static_cast<int>(values.recruiter));
  // A recruiter who is not in the list gives -1 from findData, and that becomes index 0, "Not
  // required".
  recruiter_->setCurrentIndex(std::max(recruiter, 0));
  QApplication::restoreOverrideCursor();
}

void CPageOther::Reset() {
  for (QLineEdit* edit : {firstName_, lastName_, keyWords_[0], keyWords_[1], keyWords_[2], keyWords_[3], jobTitle_})
    edit->clear();
  // Index 0 is the neutral entry in the lists filled here. An empty list is passed over, as it has
  // nothing to choose.
  for (QComboBox* combo : {period_, static_cast<QComboBox*>(status_), recruiter_, project_, firstNameAccuracy_,
                           lastNameAccuracy_, jobTitleAccuracy_, blackList_})
    if (combo->count() > 0) combo->setCurrentIndex(0);
}

void CPageOther::OnRefresh() {
  // Without data objects (a window shown before they are registered) the
  // lists stay empty, the failure logged once: a box here would stop every
  // refresh of the form.
  if (!projects_ && !MakeProjects()) return;
  // The statuses are loaded once. Later changes to them need a call of FillStatus from outside.
  if (status_->count() == 0) FillStatus();
  // An empty project list is filled even when the flag is down, which covers the first refresh.
  if (!g_bProjectsChanged && project_->count() > 0) return;
  FillProjects();
  // FillProjects has gone back to "Any projects", so the recruiters must be rebuilt to match it.
  FillRecruiter();
  g_bProjectsChanged = false;
}

void CPageOther::ReadCriteria(SearchCriteria& criteria) const {
  // No project chosen searches every project.
  criteria.project = std::max<LONG>(GetProjectId(), 0);
  criteria.firstName = EditText(*firstName_);
  criteria.lastName = EditText(*lastName_);
  GetKeyWords(criteria.keyWords[0], criteria.keyWords[1], criteria.keyWords[2], criteria.keyWords[3]);
  criteria.jobTitle = EditText(*jobTitle_);
  criteria.status = GetStatus();
  criteria.blackList = static_cast<SHORT>(blackList_->currentIndex());
  criteria.recruiter = GetRecruiter();
  criteria.firstNameAccuracy = static_cast<SHORT>(GetFirstNameAccuracy());
  criteria.lastNameAccuracy = static_cast<SHORT>(GetLastNameAccuracy());
  criteria.jobTitleAccuracy = static_cast<SHORT>(GetJobTitleAccuracy());
  // Takes the adjusted period, where 0 stands for no limit.
  criteria.period = static_cast<SHORT>(GetPeriod());
}

// The project is written by the form, and only for a new saved search.
void CPageOther::SaveSearch(ISof& search) const {
  // The controls are read in full before the first value is written. A failing write throws to the
  // caller, and the values written before it stay in the record.
  const OtherPageValues values = GetValues();
  ThrowIfFailed(search.put_FirstName(Bstr(values.firstName)));
  ThrowIfFailed(search.put_LastName(Bstr(values.lastName)));
  ThrowIfFailed(search.put_KeyWord(Bstr(values.keyWords[0])));
  ThrowIfFailed(search.put_KeyWord2(Bstr(values.keyWords[1])));
  ThrowIfFailed(search.put_KeyWord3(Bstr(values.keyWords[2])));
  ThrowIfFailed(search.put_KeyWord4(Bstr(values.keyWords[3])));
  ThrowIfFailed(search.put_FNAccuracy(values.firstNameAccuracy));
  ThrowIfFailed(search.put_LNAccuracy(values.lastNameAccuracy));
  ThrowIfFailed(search.put_LastResult(values.period));
  ThrowIfFailed(search.put_Status(values.status));
  ThrowIfFailed(search.put_Recruter(values.recruiter));
  ThrowIfFailed(search.put_JobTitle(Bstr(values.jobTitle)));
  ThrowIfFailed(search.put_JTAccuracy(values.jobTitleAccuracy));
  ThrowIfFailed(search.put_BlackList(values.blackList));
}

void CPageOther::OpenSearch(ISof& search) {
  // The values are gathered first and shown at the end, so a read that throws leaves the page as
  // it was.
  OtherPageValues values;
  values.firstName = TextOf(search, &ISof::get_FirstName);
  values.lastName = TextOf(search, &ISof::get_LastName);
  values.keyWords[0] = TextOf(search, &ISof::get_KeyWord);
  values.keyWords[1] = TextOf(search, &ISof::get_KeyWord2);
  values.keyWords[2] = TextOf(search, &ISof::get_KeyWord3);
  values.keyWords[3] = TextOf(search, &ISof::get_KeyWord4);
  values.firstNameAccuracy = ValueOf(search, &ISof::get_FNAccuracy);
  values.lastNameAccuracy = ValueOf(search, &ISof::get_LNAccuracy);
  values.status = ValueOf(search, &ISof::get_Status);
  values.projectId = ValueOf(search, &ISof::get_ProjectID);
  values.recruiter = ValueOf(search, &ISof::get_Recruter);
  values.period = ValueOf(search, &ISof::get_LastResult);
  values.jobTitle = TextOf(search, &ISof::get_JobTitle);
  values.jobTitleAccuracy = ValueOf(search, &ISof::get_JTAccuracy);
  values.blackList = ValueOf(search, &ISof::get_BlackList);
  SetValues(values);
}
