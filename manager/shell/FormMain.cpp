/*
 * Builds the home page from a template, the user's data, the internal messages and the database
 * statistics, writes it to a file and shows that file in a text browser. A click goes from
 * OnLinkClicked through CHomeLink to Navigate, which runs the tag's action and then the show and
 * delete requests. archive_ selects the messages to read. messages_ is filled while the page is
 * built and used again when a link names an item, so page and collection have to match.
 */
#include "manager/shell/FormMain.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/projects/ProjectForm.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/CheckUpdatesDlg.h"
#include "manager/shell/HomeLink.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"

namespace {

constexpr int kCreateNewProject = 32976;
const char* const kFaqAddress = "https://www.example.com/faq.asp";

// Without a log file the text is dropped.
void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

// A COM error goes to `report`; anything else is only logged with the text.
template <class Body, class Report>
void RunLogged(const std::string& unknown, Body&& body, Report&& report) {
  // No exception of the body gets past these handlers, so the caller goes on after a failure. What
  // the body did before the throw stays done: message rows already added remain on the page.
  try {
    body();
  } catch (const ComError& error) {
    report(error);
  } catch (const std::exception& error) {
    LogError(error.what());
  } catch (...) {
    LogError(unknown);
  }
}

template <class Body>
void RunLogged(const std::string& unknown, Body&& body) {
  RunLogged(unknown, std::forward<Body>(body), [](const ComError& error) { ReportComError(error); });
}

// Asked twice: to grey the menu entry, and in OnNewProject itself, which a link of the page
// reaches without the menu.
bool MayCreateProjects() {
  const SHORT level = gc_user.GetAccessLevel();
  return level == 0 || level == 1;
}

// Gives null for a page without a row, an absent view or a view of another class; the callers test
// for it.
template <class Page>
Page* KeptView(CMainFrame& frame, int page) {
  const PageRow* row = CPageTable::Find(page);
  return row ? qobject_cast<Page*>(frame.ViewManager().View(row->slot)) : nullptr;
}

}  // namespace

CFormMain::CFormMain(QWidget* parent) : CPageView(parent) {
  setObjectName("FormMain");
  browser_ = new QTextBrowser(this);
  browser_->setObjectName("homePage");
  // The page never navigates: every link comes to OnLinkClicked.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  browser_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(browser_, &QTextBrowser::anchorClicked, this, &CFormMain::OnLinkClicked);
  connect(browser_, &QWidget::customContextMenuRequested, this, &CFormMain::ShowContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);

  // Has to come before Refresh, which reads the messages through this object. After a failure the
  // form still works, because the methods that need the collection test it first.
  if (FAILED(CreateInstance(CLSID_MessagesObj, &messages_)))
    LogError("Error m_pIMessages.CreateInstance(__uuidof(MessagesObj))");
  Refresh();
}

CFormMain::~CFormMain() = default;

void CFormMain::OnRefresh() { Refresh(); }

// The create command counts as runnable at every access level; the level is checked in
// OnNewProject.
CommandState CFormMain::StateOf(int command) const {
  return command == cmd::kRefresh || command == kCreateNewProject ? CommandState::Runs(true) : CommandState{};
}

bool CFormMain::OnCommand(int command) {
  switch (command) {
    case cmd::kRefresh:
      Refresh();
      return true;
    case kCreateNewProject:
      OnNewProject();
      return true;
    default:
      return false;
  }
}

// Reads everything again on each call, so it also serves after a delete or a change of archive_.
void CFormMain::Refresh() {
  const CAppPaths paths;
  std::string text;
  const bool read = CAppPaths::ReadTextFile(paths.GetMainHtmlPath(), text);
  pageText_ = CHomePageText::Build(text, read, CollectData());
  // With an error code the folder calls do not throw when the file system refuses them; the
  // constructor runs this too.
  std::error_code error;
  std::filesystem::create_directories(paths.GetFilesFolder(), error);
  // The page holds the user's messages: its folder is the user's alone.
  std::filesystem::permissions(paths.GetFilesFolder(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, error);
  const std::string path = paths.GetTempHtmlPath();
  CAppPaths::WriteTextFile(path, pageText_);
  ShowPage(path);
}

HomePageData CFormMain::CollectData() {
  // Cleared before the two loads, which share the flag, so that each refresh can show one error
  // again.
  comErrorShown_ = false;
  HomePageData data;
  data.accessLevel = gc_user.GetAccessLevel();
  data.accessLevelName = levels_.GetNameByCode(data.accessLevel);
  data.firstName = gc_user.GetFirstName();
  data.lastName = gc_user.GetLastName();
  // Falls back to the primary screen; with no screen at all the width is 0.
  const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
  data.screenWidth = display ? display->size().width() : 0;
  data.archiveFlag = archive_;
  data.showMessages = GetDisplayInternalMsg() != 0;
  if (data.showMessages) LoadMessages(data);
  // Runs even when the message read failed, since LoadMessages keeps its errors to itself.
  LoadStatistics(data);
  return data;
}

void CFormMain::LoadMessages(HomePageData& data) {
  // Without the collection (its creation was logged) the table stays empty.
  if (!messages_) return;
  RunLogged(
      "Unknown error in CFormMain::Refresh(0)",
      [&] {
        // The two counts go straight into data, so they are kept when reading a row fails further
        // down.
        ThrowIfFailed(messages_->InitTo(gc_user.GetUserId(), archive_, &data.unreadCount, &data.archiveCount));
        LONG count = 0;
        ThrowIfFailed(messages_->get_Count(&count));
        for (LONG i = 0; i < count; ++i) {
          ComPtr<IMessage> message = ItemOf<IMessage>(*messages_.Get(), i);
          HomeMessageRow row;
          row.item = ValueOf(*message.Get(), &IMessage::get_Item);
          row.date = FormatShortDate(ValueOf(*message.Get(), &IMessage::get_DateRecord));
          row.fromName = TextOf(*message.Get(), &IMessage::get_FromName);
          row.subject = TextOf(*message.Get(), &IMessage::get_Subject);
          data.messages.push_back(std::move(row));
        }
      },
      [this](const ComError& error) { ReportReadError(error); });
}

void CFormMain::LoadStatistics(HomePageData& data) {
  ComPtr<IReport> report;
  // Without the report object the statistics fields keep their initial values and the page is
  // still built.
  if (FAILED(CreateInstance(CLSID_ReportObj, &report))) {
    LogError(MessageText(Msg::FailedFunctionReinstall, "CreateInstance(__uuidof(ReportObj))", "FormMain", 630));
    return;
  }
  RunLogged(
      "Unknown error in CFormMain::Refresh()",
      [&] {
        const DATE now = DateNow();
        ThrowIfFailed(report->DbStatistics(now, now, 1));
        // Both values are read before either is stored, so a failure leaves both fields untouched
        // instead of just one.
        const DATE last = ValueOf(*report.Get(), &IReport::get_LastResume);
        const LONG resumes = ValueOf(*report.Get(), &IReport::get_Resumes);
        data.lastResumeUpdate = CHomePageText::LastResumeText(last);
        data.resumeCount = resumes;
      },
      [this](const ComError& error) { ReportReadError(error); });
}

void CFormMain::ReportReadError(const ComError& error) {
  // Both reads of one refresh fail alike when the database cannot be
  // reached: the user is told once, the log keeps every failure.
  if (comErrorShown_) {
    LogError(FormatComErrorText(error.Error(), error.Source(), error.Description()));
    return;
  }
  comErrorShown_ = true;
  ReportComError(error);
}

// Painting is held back while the document changes, so no half-built page is seen.
void CFormMain::ShowPage(const std::string& path) {
  const QUrl page = QUrl::fromLocalFile(QString::fromStdString(path));
  setUpdatesEnabled(false);
  // A refresh normally writes to the same path, and setSource does not load an address again that
  // is already shown; without reload the old page would stay.
  if (browser_->source() == page) {
    browser_->reload();
  } else {
    browser_->setSource(page, QTextDocument::HtmlResource);
  }
  setUpdatesEnabled(true);
}

void CFormMain::OnLinkClicked(const QUrl& url) {
  // Only the page the client wrote can ask for anything.
  const QUrl page = QUrl::fromLocalFile(QString::fromStdString(CAppPaths().GetTempHtmlPath()));
  if (browser_->source() != page) return;
  const std::string address = CHomeLink::AddressOf(url);
  if (!address.empty()) Navigate(address);
}

// The parts of a link are independent. "[#START_DEL_ITEM#]3[#END_DEL_ITEM#]" has no tag with an
// action, so RunAction does nothing, ShowItem is -1 and OnDel gets 3. Item 0 is valid, hence the
// tests for >= 0.
void CFormMain::Navigate(const std::string& address) {
  const CHomeLink link(address);
  RunAction(static_cast<int>(link.GetAction()));
  if (link.ShowItem() >= 0) SwitchToInternalMessages(link.ShowItem());
  if (link.RemoveItem() >= 0) OnDel(link.RemoveItem());
}

// The action has to be a value of CHomeLink::Action; it comes as an int because the class's header
// does not include that type. The cases that need the main frame test it, the others work without
// one.
void CFormMain::RunAction(int action) {
  using Action = CHomeLink::Action;
  CMainFrame* frame = Frame();
  switch (static_cast<Action>(action)) {
    case Action::Planner:
      if (frame) frame->SwitchPage(page::kPlanner);
      break;
    case Action::SearchForm:
      if (!frame) break;
      // The search form is refreshed before it comes to the front; without a kept view only the
      // page switch is made.
      if (auto* search = KeptView<CUdfForm>(*frame, page::kSearch)) search->OnRefresh();
      frame->SwitchPage(page::kSearch);
      break;
    case Action::NewProject:
      OnNewProject();
      break;
    case Action::UnreadMessages:
      // Set before Refresh, since LoadMessages passes the flag on when it reads the messages.
      archive_ = 0;
      Refresh();
      break;
    case Action::ArchivedMessages:
      archive_ = 1;
      Refresh();
      break;
    case Action::HelpTopics:
      if (frame) frame->OnCommand(cmd::kHelpTopics);
      break;
    case Action::TechFaq:
      OpenOrShowWhere(kFaqAddress);
      break;
    case Action::QuickStart:
      OpenOrShowWhere(CAppPaths().GetQuickStartPath());
      break;
    case Action::CheckUpdates:
      CCheckUpdatesDlg(this).exec();
      break;
    case Action::LatestResumes:
    case Action::RecruiterWorkList:
      if (!frame) break;
      // Both links run a ready-made search on the kept search form and differ only in the
      // criteria. No page switch is made here.
      if (auto* search = KeptView<CUdfForm>(*frame, page::kSearch))
        search->Search(static_cast<Action>(action) == Action::LatestResumes ? SearchCriteria::kLastResumes
                                                                            : SearchCriteria::kWorkList);
      break;
    case Action::ProjectSubmissions:
    case Action::None:
      break;
  }
}

void CFormMain::OnNewProject() {
  CMainFrame* frame = Frame();
  if (!MayCreateProjects() || !frame) return;
  // Comes before KeptView so that there is a projects form to find. The main window switches to it
  // only when OnWizard returns true, so a wizard that stored nothing causes no switch.
  frame->ViewManager().ShowPage(page::kProjects);
  auto* projects = KeptView<CProjectForm>(*frame, page::kProjects);
  if (projects && projects->OnWizard()) frame->SwitchPage(page::kProjects);
}

// messages_ must be set: both callers test it first. They also call this inside RunLogged, which
// catches the error of an item that cannot be read.
ComPtr<IMessage> CFormMain::MessageAt(long item) { return ItemOf<IMessage>(*messages_.Get(), static_cast<LONG>(item)); }

void CFormMain::SwitchToInternalMessages(long item) {
  CMainFrame* frame = Frame();
  if (!messages_ || !frame) return;
  RunLogged("Unknown error in CFormMain::SwitchToInternalMessages()", [&] {
    ComPtr<IMessage> message = MessageAt(item);
    // The result form gets the message's ids, because the item number only has a meaning within
    // this collection.
    const LONG messageId = ValueOf(*message.Get(), &IMessage::get_Id);
    const LONG candidateId = ValueOf(*message.Get(), &IMessage::get_CandidateId);
    CFormResult* result = CFormResult::Of(*frame);
    if (!result) return;
    // The result form is prepared before it is shown; if Find or ShowTab throws, the user stays on
    // the current page.
    result->ResultPage().Find(messageId, candidateId);
    result->ShowTab(CFormResult::kMessagesTab);
    frame->SwitchPage(page::kResults);
  });
}

void CFormMain::OnDel(long item) {
  if (ConfirmRemove(this, LoadResString(str::kRemoveMessageQuestion)) != IDYES) return;
  RunLogged("Unknown error in void CFormMain::OnDel()", [&] {
    // Turns a missing collection into an error, so that it is reported like a failed delete.
    if (!messages_) ThrowIfFailed(E_FAIL);
    // The mark comes first and Update on the collection second; if marking fails, Update is not
    // called.
    ThrowIfFailed(MessageAt(item)->put_Del(1));
    ThrowIfFailed(messages_->Update());
  });
  // Also runs after a failure, so the page is rebuilt from a new read either way.
  Refresh();
}

void CFormMain::ShowContextMenu(const QPoint& at) {
  CMainFrame* frame = Frame();
  QMenu menu(this);
  menu.addAction(tr("Refresh"), this, [this] { Refresh(); });
  if (frame) {
    // The frame keeps ownership of these actions: adding an existing action to a menu does not
    // hand it over, so they outlive this local menu.
    for (int id : {cmd::kPlannerManager, cmd::kSetsOfFilters})
      if (QAction* command = frame->Command(id)) menu.addAction(command);
  }
  QAction* create = menu.addAction(tr("Create new project"), this, [this] { OnNewProject(); });
  create->setEnabled(MayCreateProjects());
  // The position comes in the coordinates of the browser's viewport, not of this form, so the
  // viewport has to map it.
  menu.exec(browser_->viewport()->mapToGlobal(at));
}

// Null while the form is not inside a CMainFrame; without a parent, window() is the form itself.
CMainFrame* CFormMain::Frame() const { return qobject_cast<CMainFrame*>(window()); }
