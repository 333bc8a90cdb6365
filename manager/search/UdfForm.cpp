/*
 * Joins six criteria pages into one tabbed form and runs a candidate search without blocking the
 * GUI thread. Search copies the pages' input into a SearchCriteria, sets busy_, locks the tabs and
 * the frame and starts a CSearchWorker. Its Found signal fills results_, a failure empties them,
 * and the end of the thread brings OnSearchEnded, which lifts the lock and passes results_ to the
 * result form unless the user stopped the search. Open, save, clear and refresh go through the
 * pages in turn, each with its own list and order of pages.
 */
#include "manager/search/UdfForm.h"

#include <QApplication>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/LogFile.h"
#include "flow/NLFlow.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/controls/WaitResponseDlg.h"
#include "manager/results/FormResult.h"
#include "manager/search/DlgSearchedSkills.h"
#include "manager/search/DlgUdf.h"
#include "manager/search/PageEdu.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageLocations.h"
#include "manager/search/PageOther.h"
#include "manager/search/PageSkills.h"
#include "manager/search/PageWeb.h"
#include "manager/search/SearchWorker.h"

namespace {

// The wait strip: 25 pixels high, at least 204 wide, one pixel in from the right edge.
constexpr int kStripWidth = 204;
constexpr int kStripHeight = 25;
constexpr int kStripRightGap = 1;

// The pages in the order an operation visits them.
using Pages = std::initializer_list<CCriteriaPage*>;

QString TabCaption(int stringId) { return QString::fromStdString(LoadResString(stringId)); }

}  // namespace

CUdfForm::CUdfForm(QWidget* parent)
    : CPageView(parent),
      tabs_(new QTabWidget(this)),
      other_(new CPageOther),
      skills_(new CPageSkills),
      locations_(new CPageLocations),
      exp_(new CPageExp),
      edu_(new CPageEdu),
      web_(new CPageWeb),
      wait_(new CWaitResponseDlg(LoadResString(str::kSearchingInProgress), Qt::white, QColor(255, 128, 128), this)) {
  setObjectName(QStringLiteral("UdfForm"));
  tabs_->setObjectName(QStringLiteral("SearchTabs"));
  tabs_->setTabPosition(QTabWidget::North);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tabs_);
  AddPages();
  ConnectOtherPage();
  // The function reads the skills page when it is called, so it gives the industry selected then,
  // not the one at construction.
  exp_->SetPreferredIndustry([this] { return skills_->GetSelIndustry(); });
  connect(skills_, &CPageSkills::IndustryChosen, this, &CUdfForm::OnSkillsIndustryChosen);
  // The strip lies over the form's top right corner rather than floating.
  wait_->setWindowFlags(Qt::Widget);
  // A minimum size set by the dialog itself would keep setGeometry from making the strip as low as
  // 25 pixels.
  wait_->setMinimumSize(0, 0);
  // Its text must fit the strip's 25 pixels.
  wait_->layout()->setContentsMargins(6, 2, 6, 2);
  wait_->hide();
  connect(wait_, &CWaitResponseDlg::StopAsked, this, &CUdfForm::OnStop);
}

// Disconnecting first keeps the worker's signals from reaching a form that is being destroyed;
// then the thread is stopped and waited for. If busy_ is still set, OnSearchEnded has not run, and
// the wait cursor that Search put on Qt's cursor stack must be taken off here.
CUdfForm::~CUdfForm() {
  if (worker_) {
    worker_->disconnect(this);
    worker_->Stop();
    worker_->wait();
  }
  if (busy_) QApplication::restoreOverrideCursor();
}

// The pages are made without a parent; addTab puts them under the tab widget, which then owns
// them.
void CUdfForm::AddPages() {
  tabs_->addTab(other_, TabCaption(str::kSearchTab));      // "Search"
  tabs_->addTab(skills_, TabCaption(str::kSkills));        // "Skills"
  tabs_->addTab(locations_, TabCaption(str::kLocations));  // "Locations"
  tabs_->addTab(exp_, TabCaption(str::kExperience));       // "Experience"
  tabs_->addTab(edu_, TabCaption(str::kEducation));        // "Education"
  tabs_->addTab(web_, TabCaption(str::kWebAd));            // "Web Ad"
}

void CUdfForm::ConnectOtherPage() {
  connect(other_, &CPageOther::SearchAsked, this, [this] { Search(SearchCriteria::kCriteria); });
  connect(other_, &CPageOther::OpenAsked, this, &CUdfForm::OnOpen);
  connect(other_, &CPageOther::SaveAsked, this, &CUdfForm::OnSaveSof);
}

// The web page is not asked, as it adds nothing to a search. A field that no page fills keeps its
// default from SearchCriteria, such as -1 for status.
SearchCriteria CUdfForm::CollectCriteria(int mode) const {
  SearchCriteria criteria;
  criteria.mode = SearchCriteria::ModeFrom(mode);
  criteria.userId = gc_user.GetUserId();
  // The other page first (with the locations), then experience, education
  // and skills.
  for (const CCriteriaPage* page : Pages{other_, locations_, exp_, edu_, skills_}) page->ReadCriteria(criteria);
  return criteria;
}

// True means that the search was started, not that it found anything; SearchFinished tells its
// end. During a search a second call returns false and changes nothing. The criteria are collected
// before busy_ and the lock are set, so an exception from a page does not leave the form locked.
bool CUdfForm::Search(int mode) {
  if (busy_) return false;
  SearchCriteria criteria = CollectCriteria(mode);
  mode_ = criteria.mode;
  busy_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  EnableMainWindow(false);
  ShowWaitStrip();
  worker_ = new CSearchWorker(std::move(criteria), this);
  ConnectWorker();
  worker_->start();
  return true;
}

// Found is emitted before the thread finishes, and Qt delivers queued calls to one receiver in the
// order they were posted. So OnFound has stored the results by the time OnSearchEnded shows them.
void CUdfForm::ConnectWorker() {
  connect(worker_, &CSearchWorker::Found, this, &CUdfForm::OnFound, Qt::QueuedConnection);
  WorkerReports reports;
  reports.first = [this] { OnFailed(); };
  ReportWorkerFailures(*worker_, *this, "SearchEngine()", reports);
  connect(worker_, &QThread::finished, this, &CUdfForm::OnSearchEnded, Qt::QueuedConnection);
}

// The worker's statement fails as cancelled and reports that once.
void CUdfForm::OnStop() {
  // Only the request is made here; the strip and the lock stay until the thread has ended and
  // OnSearchEnded runs.
  if (busy_ && worker_) worker_->Stop();
}

void CUdfForm::OnFound(const ComPtr<ICandidates>& candidates) { results_.Fill(candidates); }

// A search that failed found nothing: the results of the search before are
// not shown as its answer. A search the user stopped keeps them.
void CUdfForm::OnFailed() {
  if (!worker_ || !worker_->StopRequested()) results_.Fill(nullptr);
}

// Runs after success, failure and stop alike, and takes back what Search set: the strip, the lock,
// the cursor and busy_. Whether the search was stopped is read before the worker is given up.
void CUdfForm::OnSearchEnded() {
  const bool stopped = worker_ && worker_->StopRequested();
  if (worker_) {
    // The finished signal comes while the thread is still winding down, so it is waited for before
    // its object is deleted.
    worker_->wait();
    worker_->deleteLater();
  }
  HideWaitStrip();
  EnableMainWindow(true);
  QApplication::restoreOverrideCursor();
  busy_ = false;
  // A stopped search leaves the result form and the shown page as they are, but still emits
  // SearchFinished, so that a listener learns of the end.
  if (stopped) {
    emit SearchFinished();
    return;
  }
  IClientFrame* frame = Frame();
  // In the mode that asks no query no Found arrives, so the collection of the search before is
  // shown again. After a failure the collection passed is null.
  if (CFormResult* result = frame ? CFormResult::Of(*frame) : nullptr)
    result->ShowSearchResults(results_.Candidates(), skills_->GetSelSkills().Get());
  ShowSearchedSkills();
  if (frame) {
    frame->HighlightResume();
    frame->SwitchPage(page::kResults);
  }
  emit SearchFinished();
}

// Without a frame, or when its window is missing or of another class, the cast gives null and
// nothing is done.
void CUdfForm::ShowSearchedSkills() {
  IClientFrame* frame = Frame();
  auto* list = frame ? qobject_cast<CDlgSearchedSkills*>(frame->SearchedSkillsWindow()) : nullptr;
  if (!list) return;
  ComPtr<ICandidateSkills> skills = skills_->GetSelSkills();
  list->Clear();
  list->Fill(skills.Get());
}

void CUdfForm::OnClear() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RunReported("CUdfForm::OnClear()", [&] {
    for (CCriteriaPage* page : Pages{other_, locations_, exp_, edu_, skills_, web_}) page->Reset();
  });
  QApplication::restoreOverrideCursor();
}

// Cancelling, or accepting without a chosen search, leaves the pages and sofName_ untouched.
// Otherwise the title is kept and passed to the next open or save dialog.
void CUdfForm::OnOpen() {
  RunReported("CUdfForm::OnOpen()", [&] {
    CDlgUdf dialog(sofName_, 0, CDlgUdf::kOpen, this);
    if (dialog.exec() != QDialog::Accepted) return;
    ComPtr<ISof> chosen = dialog.GetChosenSearch();
    if (!chosen) return;
    sofName_ = dialog.GetTitle();
    for (CCriteriaPage* page : Pages{skills_, other_, locations_, exp_, edu_, web_}) page->OpenSearch(*chosen.Get());
  });
}

void CUdfForm::OnSaveSof() {
  // A negative project id becomes 0, so with -1 the search is saved under project 0.
  const LONG projectId = std::max<LONG>(other_->GetProjectId(), 0);
  CDlgUdf dialog(sofName_, projectId, CDlgUdf::kSave, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RunReported("CUDFPropSheet::OnSaveSof()", [&] {
    sofName_ = dialog.GetTitle();
    ComPtr<ISof> search = dialog.GetChosenSearch();
    // Without a chosen search a new object is made, marked new, given the project and later added
    // to the dialog's collection. A chosen one is marked as edited and is not added again.
    const bool isNew = !search;
    if (isNew) {
      ThrowIfFailed(CreateInstance(CLSID_SofObj, &search));
      ThrowIfFailed(search->put_New(1));
      ThrowIfFailed(search->put_ProjectID(projectId));
    } else {
      ThrowIfFailed(search->put_Edit(1));
    }
    for (const CCriteriaPage* page : Pages{exp_, other_, locations_, skills_, edu_}) page->SaveSearch(*search.Get());
    ThrowIfFailed(search->put_Name(Bstr(sofName_)));
    // The pointer is borrowed from the dialog, which therefore has to live until Update has
    // returned.
    ISofs* searches = dialog.Searches();
    if (!searches) ThrowIfFailed(E_POINTER);
    if (isNew) ThrowIfFailed(searches->Add(search.Get()));
    ThrowIfFailed(searches->Update(projectId));
  });
  QApplication::restoreOverrideCursor();
}

// The locations page is left out on purpose: OnRefresh refreshes it separately, after these pages.
void CUdfForm::RefreshPages() {
  for (CCriteriaPage* page : Pages{skills_, exp_, edu_, other_, web_}) page->OnRefresh();
}

void CUdfForm::OnRefresh() {
  // Brought to the front, the form shows the master skills as they are now.
  g_bSkillsChanged = 1;
  RefreshPages();
  // The location tree is rebuilt only after the states editor changed them.
  locations_->OnRefresh();
}

// Another industry on the skills page refreshes every page, and the
// experience page takes that industry with its titles and companies.
void CUdfForm::OnSkillsIndustryChosen() {
  OnRefresh();
  exp_->TakeIndustry(skills_->GetSelIndustry());
}

CommandState CUdfForm::StateOf(int command) const {
  switch (command) {
    case cmd::kSearch:
    case cmd::kOpen:
    case cmd::kSave:
    case cmd::kResetSof:
      return CommandState::Runs(true);
    default:
      return {};
  }
}

// True means that the command belongs to this form, not that it succeeded: kSearch gives true even
// when Search refuses because another one is running. A command added here needs its case in
// StateOf too.
bool CUdfForm::OnCommand(int command) {
  switch (command) {
    case cmd::kSearch:
      Search(SearchCriteria::kCriteria);
      return true;
    case cmd::kOpen:
      OnOpen();
      return true;
    case cmd::kSave:
      OnSaveSof();
      return true;
    case cmd::kResetSof:
      OnClear();
      return true;
    default:
      return false;
  }
}

void CUdfForm::resizeEvent(QResizeEvent* event) {
  CPageView::resizeEvent(event);
  PlaceWaitStrip();
}

// The strip is outside the layout, so it is placed by hand after each resize. In a form 1000
// pixels wide with a strip of 204, its left edge is 1000 - 204 - 1 = 795. Raising it keeps it
// above the tabs, which fill the form.
void CUdfForm::PlaceWaitStrip() {
  const int stripWidth = wait_->WidthFor(kStripWidth);
  wait_->setGeometry(width() - stripWidth - kStripRightGap, 0, stripWidth, kStripHeight);
  wait_->raise();
}

// One strip serves all searches, so its start time is reset here; otherwise it would count on from
// an earlier search.
void CUdfForm::ShowWaitStrip() {
  wait_->SetText(LoadResString(str::kSearchingInProgress));
  wait_->ResetStartTime();
  wait_->StartTimer();
  PlaceWaitStrip();
  wait_->show();
}

void CUdfForm::HideWaitStrip() {
  wait_->StopTimer();
  wait_->hide();
}

IClientFrame* CUdfForm::Frame() const { return IClientFrame::Of(*this); }

// The tabs are disabled rather than the form: Qt disables children with their parent, and the wait
// strip, a child of the form, must still take the user's stop.
void CUdfForm::EnableMainWindow(bool enable) {
  tabs_->setEnabled(enable);
  if (IClientFrame* frame = Frame()) frame->EnableWindow(enable);
}
