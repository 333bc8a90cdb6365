/*
 * Passes candidates and commands between the result list and the other tabs. A search's candidates
 * go to the result page, and OnUpdate fills the profile, title, resume, stored file and status
 * from one candidate before it emits CandidateShown. Commands enter through OnCommand, which
 * checks them against a snapshot of the form's state before RunCommand hands them to a page.
 * BeginStoring and EndStoring bracket the storing of a resume: between them the wait strip shows
 * and the main window is locked.
 */
#include "manager/results/FormResult.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/ClientWorker.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/WaitResponseDlg.h"
#include "manager/mail/InboxForm.h"
#include "manager/reports/CustomReport.h"
#include "manager/results/PageMessage.h"
#include "manager/results/PageProfileScreen.h"
#include "manager/results/PageResultScreen.h"
#include "manager/results/PageResume.h"
#include "manager/results/PageStatus.h"
#include "manager/results/ResultCommandIds.h"
#include "manager/results/ResultCommands.h"
#include "manager/results/ResultTexts.h"
#include "manager/results/ResumeFileStore.h"
#include "manager/search/UdfForm.h"
#include "ui/PlainText.h"

namespace {

// Stands only until the first UpdateTitle, which replaces it with the empty title or a
// candidate's.
constexpr const char* kInitialTitle = "Resume 0 (0)";

// The wait strip: 25 pixels high at the top right, at least 204 wide, as the search form's.
constexpr int kStripWidth = 204;
constexpr int kStripHeight = 25;

QString Text(int id) { return QString::fromStdString(LoadResString(id)); }

// A null collection gives no names, so a search without skills needs no special case in the
// caller.
std::vector<std::string> SkillNames(ICandidateSkills* skills) {
  std::vector<std::string> names;
  if (!skills) return names;
  const LONG count = ValueOf(*skills, &ICandidateSkills::get_Count);
  for (LONG i = 0; i < count; ++i)
    names.push_back(TextOf(*ItemOf<ICandidateSkill>(*skills, i).Get(), &ICandidateSkill::get_Skill));
  return names;
}

}  // namespace

// The wait strip is a child of the form but not in its layout, so it floats over the other
// controls and gets its place from PlaceWaitStrip alone.
CFormResult::CFormResult(QWidget* parent)
    : CPageView(parent),
      title_(new QLabel(QString::fromLatin1(kInitialTitle), this)),
      subtitle_(LoadResString(str::kResultsTitle)),
      tabs_(new QTabWidget(this)),
      wait_(new CWaitResponseDlg("", Qt::white, QColor(255, 128, 128), this)),
      resumeFiles_(std::make_unique<CResumeFileStore>()) {
  setObjectName(QStringLiteral("FormResult"));
  title_->setObjectName(QStringLiteral("ResultTitle"));
  MakePlain(title_);
  tabs_->setObjectName(QStringLiteral("ResultTabs"));
  tabs_->setDocumentMode(true);
  wait_->hide();
  // The worker pointer is null outside a store and turns null when the worker is destroyed, so a
  // late Stop does nothing.
  connect(wait_, &CWaitResponseDlg::StopAsked, this, [this] {
    if (storingWorker_) storingWorker_->Stop();
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addWidget(title_);
  layout->addWidget(tabs_, 1);
  AddPages();
}

// Defined here because the header only forward-declares CResumeFileStore, and the unique_ptr needs
// the complete type to delete it.
CFormResult::~CFormResult() = default;

// The result page comes first because the profile, status and message pages take a reference to
// it. The pages are made without a parent; addTab hands them to the tab widget. The addTab order
// must match the Tab enum, since ShowTab uses its values as tab indexes.
void CFormResult::AddPages() {
  result_ = new CPageResultScreen(*this);
  profile_ = new CPageProfileScreen(*result_);
  resume_ = new CPageResume;
  status_ = new CPageStatus(*result_);
  notes_ = new CPageMessage(CPageMessage::kNotes, *result_);
  messages_ = new CPageMessage(CPageMessage::kMessages, *result_);
  tabs_->addTab(result_, Text(str::kResultScreen));        // "Result Screen"
  tabs_->addTab(profile_, Text(str::kProfileScreen));      // "Profile Screen"
  tabs_->addTab(resume_, Text(str::kResume));              // "Resume"
  tabs_->addTab(status_, Text(str::kOwnershipStatus));     // "Ownership/Status"
  tabs_->addTab(notes_, Text(str::kCandidateNotes));       // "Candidate Notes"
  tabs_->addTab(messages_, Text(str::kInternalMessages));  // "Internal Messages"
  // The current tab is part of State(), so a change of tab can change which commands may run.
  // Connected after the tabs are added, so that the signal from adding the first tab is not passed
  // on.
  connect(tabs_, &QTabWidget::currentChanged, this, &CPageView::CommandStatesChanged);
}

// Null when the frame has no such view or the view is of another class, since qobject_cast passes
// null through.
CFormResult* CFormResult::Of(IClientFrame& frame) { return qobject_cast<CFormResult*>(frame.PageView(page::kResults)); }

IClientFrame* CFormResult::Frame() const { return IClientFrame::Of(*this); }

void CFormResult::ShowSearchResults(ComPtr<ICandidates> candidates, ICandidateSkills* searchedSkills) {
  // A new result opens on its list, whichever tab was in front before.
  ShowTab(kResultTab);
  // Title and list are emptied before the fill, so that one that fails does not leave the earlier
  // search's candidate in the title.
  UpdateTitle(0, 0);
  result_->Clear();
  RunReported("CPageResultScreen::FillList()", [&] {
    // Set ahead of the rows, so that the names are in place for a candidate shown while the list
    // is filled.
    result_->SetSearchedSkills(SkillNames(searchedSkills));
    result_->FillList(std::move(candidates));
  });
}

QString CFormResult::Title() const { return title_->text(); }

// The name and address are read back from the profile page, so that page must show the candidate
// before this is called with a nonzero count.
void CFormResult::UpdateTitle(int count, int index) {
  emit CommandStatesChanged();  // the rows and the selection decide them
  // The empty title stays in the label when there are no rows. The subtitle is renewed even behind
  // another page, because OwnSubtitle hands it out later.
  title_->setText(QString::fromLatin1(kEmptyResultTitle));
  if (count == 0) {
    subtitle_ = LoadResString(str::kResultsTitle);
  } else {
    subtitle_ = FormatResultTitle(count, index, profile_->FirstName().toStdString(), profile_->LastName().toStdString(),
                                  profile_->Email().toStdString());
    title_->setText(QString::fromStdString(subtitle_));
  }
  // Behind another page the title waits until the results are shown again;
  // the repair page shows the results' title, so it follows a repair's save.
  if (g_nCurrentPage == page::kResults || g_nCurrentPage == page::kRepair) SetMainWindowTitle(subtitle_);
}

// Does not itself touch the title or the two message pages; UpdateTitle(0, 0) and InitMessagePages
// with a null candidate empty those.
void CFormResult::ClearPages() {
  result_->Clear();
  profile_->Clear();
  resume_->Clear();
  status_->Reset();
  resumeFiles_->DiscardLatest();  // the shown candidate's file goes with it
  resumeFilePath_.clear();
}

// The order matters: UpdateTitle reads the name from the profile page, so that is filled first. A
// failure in the resume part leaves through the caller, and then neither the status is shown nor
// CandidateShown emitted.
void CFormResult::OnUpdate(ICandidate& candidate) {
  profile_->ShowCandidate(candidate);
  UpdateTitle(result_->RowCount(), result_->SelectionMark());
  resume_->ShowCandidate(candidate);
  ShowResumeFile(candidate);
  resume_->ArrangeTexts();
  ShowStatus(candidate);
  emit CandidateShown(ValueOf(candidate, &ICandidate::get_Id));
}

// The file is written under a sanitised unique name in the run's private
// folder; one that cannot be written leaves the link hidden, so that it never
// names a file of another candidate.
void CFormResult::ShowResumeFile(ICandidate& candidate) {
  // Link and path are cleared before the first call that can throw, so a failed read cannot leave
  // the earlier candidate's file on offer.
  resume_->SetResumeFile({}, {});
  resumeFilePath_.clear();
  ComPtr<IDispatch> child;
  ThrowIfFailed(candidate.get_CandidateFile(child.GetAddressOf()));
  ComPtr<ICandidateFile> file = QueryTo<ICandidateFile>(child.Get());
  // A child object without the file interface counts as a failure, not as a candidate without a
  // file.
  if (!file) ThrowIfFailed(E_NOINTERFACE);
  ThrowIfFailed(file->ReadCandidateFile(ValueOf(candidate, &ICandidate::get_Id)));
  const std::string name = TextOf(*file.Get(), &ICandidateFile::get_FileName);
  Variant body;
  ThrowIfFailed(file->get_FileBody(&body));
  // Discarded before the body is checked, so that a candidate without a stored file does not keep
  // the earlier one's on disk.
  resumeFiles_->DiscardLatest();
  // A body that is not a byte array means there is nothing to write; the path stays empty.
  if (!GetSafeArrayData(body)) return;
  if (auto path = resumeFiles_->Write(name, body.bytes())) {
    resumeFilePath_ = *path;
    resume_->SetResumeFile(QString::fromStdString(name), QString::fromStdString(*path));
  }
}

// Errors end here, so that OnUpdate still emits CandidateShown when the status cannot be read. The
// fields are filled in turn, and a failure leaves the later ones as they were.
void CFormResult::ShowStatus(ICandidate& candidate) {
  try {
    status_->SetManagerText(QString::fromStdString(TextOf(candidate, &ICandidate::get_ManagerName)));
    status_->SelectStatus(ValueOf(candidate, &ICandidate::get_Status));
    status_->FillRecruter(ValueOf(candidate, &ICandidate::get_ProjectID),
                          ValueOf(candidate, &ICandidate::get_Recruter));
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    if (g_pLogFile) g_pLogFile->WriteError("Unknown error in CFormResult::OnUpdate()");
  }
}

std::string CFormResult::ResumeFolder() const { return resumeFiles_->FolderPath(); }

// Both pages get the same message id. The page that lists that message selects it; the other finds
// no match and selects its first row.
void CFormResult::InitMessagePages(const ComPtr<ICandidate>& candidate, LONG messageId) {
  messages_->Init(candidate, messageId);
  notes_->Init(candidate, messageId);
}

void CFormResult::OnRefresh() {
  RunReported("CFormResult::OnRefresh()", [&] {
    // Without a shown candidate the page keeps what it has. The current message id is passed on so
    // that the same message is selected again after the reload.
    if (ComPtr<ICandidate> candidate = result_->GetCandidate()) messages_->Init(candidate, result_->MessageId());
  });
}

void CFormResult::OnRefreshCommand() {
  if (tabs_->currentIndex() >= result_cmd::kMessagesTabIndex)
    OnRefresh();
  else
    result_->ReloadAll();
}

void CFormResult::OnRefreshNotes() {
  RunReported("CFormResult::OnRefresh()", [&] {
    if (ComPtr<ICandidate> candidate = result_->GetCandidate()) notes_->Init(candidate, result_->MessageId());
  });
}

void CFormResult::ShowTab(Tab tab) { tabs_->setCurrentIndex(tab); }

// Any answer but Yes leaves the candidate alone; the result page knows which one is shown.
void CFormResult::OnRemove() {
  if (ConfirmRemove(this, LoadResString(str::kRemoveCandidateQuestion)) != IDYES) return;
  result_->Delete();
}

// The inbox page, showing the mail of the shown candidate's sender address.
void CFormResult::OnFindInsideInbox() {
  // Stays empty with no candidate or after a reported error; the inbox is still opened then and
  // refreshed with an empty address.
  std::string from;
  RunReported("CPageResultScreen::OnFindInsideInbox()", [&] {
    if (ComPtr<ICandidate> candidate = result_->GetCandidate()) from = TextOf(*candidate.Get(), &ICandidate::get_From);
  });
  IClientFrame* frame = Frame();
  if (!frame) return;
  frame->SwitchPage(page::kInbox);
  if (auto* inbox = qobject_cast<CInboxForm*>(frame->PageView(page::kInbox))) inbox->Refresh(from);
}

// An error is reported and also gives an empty address, so callers cannot tell it from a candidate
// without one.
std::string CFormResult::ShownAddress() {
  std::string address;
  RunReported("CFormResult::ShownAddress()", [&] {
    if (ComPtr<ICandidate> candidate = result_->GetCandidate())
      address = TrimString(TextOf(*candidate.Get(), &ICandidate::get_Email));
  });
  return address;
}

void CFormResult::Import() { result_->OnImport(); }

// The resume page supplies the texts as they stand there; the result page, which holds the
// candidate, stores them.
void CFormResult::OnSaveResume() { result_->StoreResume(resume_->ResumeText(), resume_->AttachText()); }

void CFormResult::ShowRepairForm(int source) {
  // Set before the switch, so that the repair page can already ask RepairSource while it opens.
  repairSource_ = source;
  if (IClientFrame* frame = Frame()) frame->SwitchPage(page::kRepair);
}

// Taken afresh for each question and not cached. With a message selected, EnableForward reads its
// recipient through COM, so asking for a command's state can cost a call and even report an error.
ResultFormState CFormResult::State() const {
  return {result_->RowCount(), result_->SelectionMark(), tabs_->currentIndex(), messages_->RowCount() > 0,
          messages_->EnableForward()};
}

bool CFormResult::IsCommandEnabled(int command) const { return CResultCommands::IsEnabled(command, State()); }

// A command that is not the form's gets a default state without the snapshot being taken.
CommandState CFormResult::StateOf(int command) const {
  if (!CResultCommands::IsFormCommand(command)) return {};
  return CommandState::Runs(IsCommandEnabled(command));
}

bool CFormResult::OnCommand(int command) {
  if (!CResultCommands::IsFormCommand(command)) return false;
  // Checked again at the moment of running, since the selection may have changed after the button
  // was last updated. True keeps the command from counting as unhandled.
  if (!IsCommandEnabled(command)) return true;
  return RunCommand(command);
}

// Expects OnCommand to have checked that the command may run; nothing here checks it again. A new
// form command needs a case here, or it falls to the default and counts as not handled.
bool CFormResult::RunCommand(int command) {
  using namespace cmd;
  switch (command) {
    case toolbar::kFirstCandidate:
      // MoveTo takes a direction and not a row number: 0 first, 1 previous, 2 next, 3 last.
      result_->MoveTo(0);
      return true;
    case toolbar::kPreviousCandidate:
      result_->MoveTo(1);
      return true;
    case toolbar::kNextCandidate:
      result_->MoveTo(2);
      return true;
    case toolbar::kLastCandidate:
      result_->MoveTo(3);
      return true;
    case kRemove:
      OnRemove();
      return true;
    case result_cmd::kFindInsideInbox:
      OnFindInsideInbox();
      return true;
    case kReply:
      result_->OnMail();
      return true;
    case kReplyToAll:
      result_->OnBroadcast();
      return true;
    case kPrintResume:
      resume_->PrintText();
      return true;
    case kSave:
      OnSaveResume();
      return true;
    case kResumeRepair:
      ShowRepairForm(1);
      return true;
    case kNewResume:
      ShowRepairForm(0);
      return true;
    case kRefresh:
      OnRefreshCommand();
      return true;
    case kImport:
      Import();
      return true;
    case toolbar::kExport:
      result_->OnExport();
      return true;
    case result_cmd::kRefreshNotes:
      OnRefreshNotes();
      return true;
    case result_cmd::kNewNote:
      notes_->OnSendmes();
      return true;
    case result_cmd::kSendMessage:
      messages_->OnSendmes();
      return true;
    case result_cmd::kReplyToSender:
      messages_->OnReply();
      return true;
    case result_cmd::kForward:
      messages_->OnForward();
      return true;
    case result_cmd::kUndo:
      resume_->OnUndo();
      return true;
    case result_cmd::kCut:
      resume_->OnCut();
      return true;
    case result_cmd::kPaste:
      resume_->OnPaste();
      return true;
    case result_cmd::kCopy:
      resume_->OnCopy();
      return true;
    case result_cmd::kSelectAll:
      resume_->OnSelectAll();
      return true;
    case kCandidatesReport:
      CCustomReport().RunResultScreen(result_->ResultList());
      return true;
    case kResumeReport:
      // What GetCandidate returns lives until the end of this statement, which keeps the raw
      // pointer valid for the whole call. Taking the pointer in a statement of its own could leave
      // it dangling.
      CCustomReport().RunProfileScreen(*profile_, result_->SkillsList(), result_->GetCandidate().Get());
      return true;
    default:
      return false;
  }
}

// Each call needs an EndStoring, also when the store fails, or the window stays locked. The worker
// is only watched, not owned.
void CFormResult::BeginStoring(const std::string& text, CClientWorker& worker) {
  storingWorker_ = &worker;
  wait_->SetText(text);
  wait_->ResetStartTime();
  wait_->StartTimer();
  // Placed after the text is set, because the width depends on it, and before showing, because
  // resizeEvent skips a hidden strip.
  PlaceWaitStrip();
  wait_->show();
  wait_->raise();
  EnableMainWindow(false);
}

void CFormResult::EndStoring() {
  // Forgotten first, so that a Stop arriving from now on no longer reaches the worker.
  storingWorker_ = nullptr;
  wait_->StopTimer();
  wait_->hide();
  EnableMainWindow(true);
}

// Through the search form, which locks the window alike while it searches.
void CFormResult::EnableMainWindow(bool enable) {
  // Only the tabs are disabled, not the form: the wait strip is the form's child, and a disabled
  // parent would disable its Stop too.
  tabs_->setEnabled(enable);
  IClientFrame* frame = Frame();
  // Without a frame or a search form only the tabs are locked.
  if (auto* search = frame ? qobject_cast<CUdfForm*>(frame->PageView(page::kSearch)) : nullptr)
    search->EnableMainWindow(enable);
}

void CFormResult::resizeEvent(QResizeEvent* event) {
  CPageView::resizeEvent(event);
  if (wait_->isVisible()) PlaceWaitStrip();
}

void CFormResult::PlaceWaitStrip() {
  const int stripWidth = wait_->WidthFor(kStripWidth);
  // One pixel stays free at the right: in a form 1000 wide, a strip of 204 starts at 1000 - 204 -
  // 1 = 795.
  wait_->setGeometry(width() - stripWidth - 1, 0, stripWidth, kStripHeight);
}
