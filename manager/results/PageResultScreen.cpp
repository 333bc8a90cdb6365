/*
 * Holds the current result collection, lists its candidates and keeps the form's other pages on
 * the selected one. FillList installs a collection whose rows are read on demand; a row's item
 * data is the candidate's position in candidates_, and lookups use that number, not the row index.
 * Selection changes and clicks lead to Step, which loads the candidate into the form, the skills
 * list and the message pages and notes it in shownRow_ to avoid loading it twice. Reloading,
 * deleting and storing a resume also end in Step; storing runs on a worker thread.
 */
#include "manager/results/PageResultScreen.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/MessageTable.h"
#include "flow/CandidatesOrder.h"
#include "flow/CandidatesReread.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/controls/StaleRecord.h"
#include "manager/controls/StringIds.h"
#include "manager/export/MasterExportDlg.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/mail/Mail.h"
#include "manager/results/BroadcastRecipients.h"
#include "manager/results/CandidateRemoval.h"
#include "manager/results/FormResult.h"
#include "manager/results/ResultCommandIds.h"
#include "manager/results/ResultRow.h"
#include "manager/results/ResultTexts.h"
#include "manager/results/ResumeRefreshWorker.h"
#include "ui/ContextMenu.h"

namespace {

constexpr SHORT kRecruiterLevel = 2;
constexpr const char* kOwnerOnlyText = "To remove this candidate you must be Owner of this one";

// Result columns: caption string, width, alignment.
struct Column {
  int text;
  // The starting width in pixels, and later the column's share of the page in FitColumns.
  int width;
  Qt::Alignment alignment;
};
constexpr Column kResultColumns[] = {
    {str::kNameFrom, 120, Qt::AlignLeft},    {str::kDate, 90, Qt::AlignLeft},
    {str::kLocation, 110, Qt::AlignLeft},    {str::kEducationColumn, 90, Qt::AlignLeft},
    {str::kJobTitle, 105, Qt::AlignLeft},    {str::kExperienceColumn, 90, Qt::AlignRight},
    {str::kStatusColumn, 70, Qt::AlignLeft}, {str::kRecruiter, 100, Qt::AlignLeft},
    {str::kManager, 100, Qt::AlignLeft},
};
// The collection sorts a large result by these columns, in this order.
static_assert(std::size(kResultColumns) == ICandidatesOrder::kColumnCount);
// Popup menu 233.
constexpr std::pair<int, const char*> kPopupMenu[] = {
    {cmd::kReply, "Reply to Candidate"},
    {cmd::kReplyToAll, "Reply to All Candidates"},
    {result_cmd::kFindInsideInbox, "Find Inside Inbox"},
    {cmd::kImport, "Import"},
    {cmd::toolbar::kExport, "Export"},
    {cmd::kRemove, "Remove Candidate"},
};

// Indexes into kResultColumns, so they must follow its order. They name the columns that
// UpdateList rewrites.
enum ResultColumn { kName = 0, kLocation = 2, kEducation = 3, kJobTitle = 4, kExperience = 5 };

// A child without the interface raises E_NOINTERFACE instead of coming back as null, so FillSkills
// can dereference the result unchecked.
ComPtr<ICandidateSkills> SkillsOf(ICandidate& candidate) {
  ComPtr<IDispatch> child;
  ThrowIfFailed(candidate.get_CandidateSkills(child.GetAddressOf()));
  ComPtr<ICandidateSkills> skills = QueryTo<ICandidateSkills>(child.Get());
  if (!skills) ThrowIfFailed(E_NOINTERFACE);
  return skills;
}

constexpr const char* kSource = "PageResultScreen";

// "Failed function %s. Reinstall application. File: %s, line %d." of the
// result collection, written to the error log; shown too when `show`.
void ReportNoCollection(const char* operation, int line, bool show) {
  const std::string text = MessageText(Msg::FailedFunctionReinstall, operation, kSource, line);
  if (g_pLogFile) g_pLogFile->WriteError(text);
  if (show) ShowErrorMessage(text);
}

// "Unexpected error in function %s. File: %s, line %d.", written to the
// error log.
void LogUnexpected(const char* function, int line) {
  if (g_pLogFile) g_pLogFile->WriteError(MessageText(Msg::UnexpectedErrorAt, function, kSource, line));
}

// Makes the result collection when there is none; false, with the failure
// shown and logged, when it cannot be made.
bool EnsureCollection(ComPtr<ICandidates>& candidates, int line) {
  // The parameter is the caller's own pointer: an existing collection is kept, a new one is stored
  // in it.
  if (candidates || SUCCEEDED(CreateInstance(CLSID_CandidatesObj, &candidates))) return true;
  ReportNoCollection("CreateInstance(__uuidof(CandidatesObj))", line, true);
  return false;
}

// The list row of a candidate.
RowTextDateText7 RowOf(ICandidate& c) {
  RowTextDateText7 row = ResultListRow(c);
  // The list gives this number back through GetSelectedData and GetItemData, and it is then used
  // as an index into the collection. get_Item therefore has to be the candidate's position there.
  row.itemData = static_cast<DWORD>(ValueOf(c, &ICandidate::get_Item));
  return row;
}

// The row of the collection's record at a position; an empty row when the
// collection cannot give it.
RowTextDateText7 RowOf(const ComPtr<ICandidates>& candidates, LONG item) {
  try {
    return RowOf(*ItemOf<ICandidate>(*candidates.Get(), item).Get());
  } catch (const ComError& error) {
    // Asked while the list paints: logged, and the row stays empty.
    if (g_pLogFile) g_pLogFile->WriteError(error.Description());
  }
  // The position is kept in the empty row too, so that selecting it still leads to its record.
  RowTextDateText7 empty;
  empty.itemData = static_cast<DWORD>(item);
  return empty;
}

// The order of the listed candidates by a column, from the database, for a
// result whose rows are read as they are shown; nullopt when the collection
// holds every row (the list sorts them) or cannot tell (logged).
std::optional<std::vector<int>> DatabaseOrder(const ComPtr<ICandidates>& candidates, int column, bool ascending,
                                              const std::vector<DWORD>& items) {
  ComPtr<ICandidatesOrder> sorter = QueryTo<ICandidatesOrder>(candidates.Get());
  if (!sorter) return std::nullopt;
  const std::vector<LONG> positions(items.begin(), items.end());
  std::vector<LONG> order;
  const HRESULT hr = sorter->OrderBy(column, ascending ? VARIANT_TRUE : VARIANT_FALSE, positions, &order);
  if (FAILED(hr) && g_pLogFile) g_pLogFile->WriteError(ComError(hr).Description());
  // The order is used for S_OK alone. Another success code gives nullopt just as a failure does,
  // but without a log entry, and the list then sorts by itself.
  if (hr != S_OK) return std::nullopt;
  return std::vector<int>(order.begin(), order.end());
}

}  // namespace

CPageResultScreen::CPageResultScreen(CFormResult& form, QWidget* parent)
    : QWidget(parent), form_(form), list_(new CRecordListCtrl(this)), skills_(new CSkillListCtrl(this)) {
  setObjectName(QStringLiteral("PageResultScreen"));
  list_->setObjectName(QStringLiteral("ResultList"));
  skills_->setObjectName(QStringLiteral("SkillsList"));
  // A failure here leaves candidates_ null. FillList replaces it, CandidateAtMark and the reload
  // methods treat null as nothing to show, and OnBroadcast and OnImport try again through
  // EnsureCollection.
  CreateInstance(CLSID_CandidatesObj, &candidates_);
  AddColumns();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(list_, 2);
  layout->addWidget(skills_, 1);
  // Delete sets movingSelection_ while it removes a row and picks the next one, so the pages are
  // not loaded for a passing selection.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
    if (!movingSelection_) Step(true);
  });
  // A click on the current row raises no row change, so clicks are handled too. After a click that
  // did change the row, this call finds it already shown and returns.
  connect(list_, &QAbstractItemView::clicked, this, [this] { Step(true); });
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &CPageResultScreen::ShowPopupMenu);
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] {
    // Without a selection the unsigned item data reads as -1 after the cast, and the tab stays as
    // it is.
    if (static_cast<LONG>(list_->GetSelectedData()) >= 0) form_.ShowTab(CFormResult::kProfileTab);
  });
}

CPageResultScreen::~CPageResultScreen() = default;

void CPageResultScreen::AddColumns() {
  for (const Column& column : kResultColumns)
    list_->InsertColumn(list_->GetColumnCount(), LoadResString(column.text), column.alignment, column.width);
  list_->m_bColorRows = true;
  skills_->InsertColumn(0, "Skills", Qt::AlignLeft, 550);
  skills_->InsertColumn(1, "YY.MM", Qt::AlignLeft, 100);
  skills_->InsertColumn(2, "Last year used", Qt::AlignLeft, 100);
}

void CPageResultScreen::keyPressEvent(QKeyEvent* event) {
  // Enter neither closes nor activates anything on this page.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  // Other keys go to QWidget, which ignores them and so lets them travel to the parent. Enter
  // returns above with the event still accepted and stops here.
  QWidget::keyPressEvent(event);
}

void CPageResultScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitColumns();
}

// Result columns in proportion to their widths, the name a little wider so
// that two names fit; skills 5/7, 1/7 and 1/7 less 20 for the scroll bar.
void CPageResultScreen::FitColumns() {
  // The page's width less the scroll bar's 20 and the frame.
  const int width = this->width() - 24;
  // The widths add up to 875, so a page 899 wide gives each column exactly its own number, and one
  // 1774 wide gives twice that. The division rounds down, so the columns together do not exceed
  // the width.
  int total = 0;
  for (const Column& column : kResultColumns) total += column.width;
  for (int i = 0; i < static_cast<int>(std::size(kResultColumns)); ++i)
    list_->setColumnWidth(i, width * kResultColumns[i].width / total);
  // For a page 704 wide, 700 is shared out as 500, 100 and 80.
  const int skillsWidth = this->width() - 4;
  skills_->setColumnWidth(0, skillsWidth * 5 / 7);
  skills_->setColumnWidth(1, skillsWidth / 7);
  skills_->setColumnWidth(2, skillsWidth / 7 - 20);
}

std::unique_ptr<QMenu> CPageResultScreen::CreatePopupMenu() {
  auto menu = std::make_unique<QMenu>();
  IClientFrame* frame = IClientFrame::Of(*this);
  for (const auto& [command, caption] : kPopupMenu) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    // Greyed as the main window's own command is: the list's state and the user's rights.
    action->setEnabled(frame && frame->StateOf(command).enabled && IsCommandPermitted(command));
    // The command is copied by an init-capture, since before C++20 a structured binding cannot be
    // captured directly. The frame is looked up again when the entry is chosen instead of keeping
    // the pointer found above.
    connect(action, &QAction::triggered, this, [this, command = command] {
      if (IClientFrame* frame = IClientFrame::Of(*this)) frame->OnCommand(command);
    });
  }
  return menu;
}

void CPageResultScreen::ShowPopupMenu(const QPoint& position) {
  const QModelIndex index = list_->indexAt(position);
  // The row under the pointer is selected and shown before the menu is built, so that the entries'
  // states and the commands refer to it. A right click below the rows keeps the selection.
  if (index.isValid()) list_->SelectRow(index.row());
  Step(true);
  std::unique_ptr<QMenu> menu = CreatePopupMenu();
  CContextMenu::Show(list_, *menu, list_->viewport()->mapToGlobal(position));
}

int CPageResultScreen::RowCount() const { return list_->GetItemCount(); }
int CPageResultScreen::SelectionMark() const { return list_->GetSelectionMark(); }

void CPageResultScreen::FillList(ComPtr<ICandidates> candidates) {
  // The new list's first row is shown even when it has the position the last
  // list's shown row had.
  shownRow_ = -1;
  form_.ClearPages();
  candidates_ = std::move(candidates);
  try {
    const LONG count = candidates_ ? ValueOf(*candidates_.Get(), &ICandidates::get_Count) : 0;
    // Painting is off while the rows are replaced. Both handlers switch it on again, or the list
    // would stay frozen after an error.
    list_->setUpdatesEnabled(false);
    list_->DeleteAllRows();
    // A row's texts are read when the list first needs them, so that a large
    // result only reads the candidates shown; it is sorted by the database.
    list_->AddRowsOnDemand(
        static_cast<int>(count),
        [candidates = candidates_](DWORD item) { return RowOf(candidates, static_cast<LONG>(item)); },
        [candidates = candidates_](int column, bool ascending, const std::vector<DWORD>& items) {
          // This callback and the row reader above each hold their own reference to the
          // collection, so it stays alive as long as the list keeps them, even after candidates_
          // has moved on to another result.
          return DatabaseOrder(candidates, column, ascending, items);
        });
    list_->setUpdatesEnabled(true);
    if (count > 0) list_->SelectRow(0);
  } catch (const ComError& error) {
    list_->setUpdatesEnabled(true);
    ReportComError(error);
  } catch (...) {
    list_->setUpdatesEnabled(true);
    ReportUnexpectedError("CPageResultScreen::FillList()");
  }
  // Selecting row 0 may already have run Step through the selection signal, and this call then
  // returns at once. For an empty result it is the call that resets the pages.
  Step(true);
  form_.UpdateTitle(RowCount(), SelectionMark());
}

void CPageResultScreen::Find(LONG messageId, LONG candidateId) {
  // Set before FillList, because the Step at its end passes the id on to the message pages.
  messageId_ = messageId;
  // Built aside, so that a failed creation or InitOne leaves the listed result in place.
  ComPtr<ICandidates> candidates;
  if (FAILED(CreateInstance(CLSID_CandidatesObj, &candidates))) {
    ReportNoCollection("m_pICandidates.CreateInstance(__uuidof(CandidatesObj))", __LINE__, false);
    return;
  }
  try {
    ThrowIfFailed(candidates->InitOne(candidateId));
  } catch (const ComError& error) {
    ReportComError(error);
    return;
  } catch (...) {
    LogUnexpected("void CPageResultScreen::Find(long lMessageId, long lCandidateId)", __LINE__);
    return;
  }
  FillList(std::move(candidates));
}

// Gives null without a selection. With checkCount, a position past the end of the collection gives
// null as well; without it, the position goes to ItemOf unchecked.
ComPtr<ICandidate> CPageResultScreen::CandidateAtMark(bool checkCount) {
  const LONG index = static_cast<LONG>(list_->GetSelectedData());
  if (index < 0 || !candidates_) return nullptr;
  if (checkCount && index >= ValueOf(*candidates_.Get(), &ICandidates::get_Count)) return nullptr;
  return ItemOf<ICandidate>(*candidates_.Get(), index);
}

// Reports a failure and turns it into null, so Step and StoreResume just test the pointer.
ComPtr<ICandidate> CPageResultScreen::GetCandidate() {
  try {
    return CandidateAtMark(true);
  } catch (const ComError& error) {
    if (g_pLogFile)
      g_pLogFile->WriteError(
          "Error in ICandidatePtr CPageResultScreen::GetCandidate() for m_pICandidate = m_pICandidates->Item(v);");
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageResultScreen::GetCandidate()");
  }
  return nullptr;
}

void CPageResultScreen::ReloadSelected() {
  const LONG index = static_cast<LONG>(list_->GetSelectedData());
  if (index < 0 || !candidates_) return;
  RunReported("CPageResultScreen::ReloadSelected()", [&] {
    const LONG id = ValueOf(*ItemOf<ICandidate>(*candidates_.Get(), index).Get(), &ICandidate::get_Id);
    // The record is read afresh into a collection of its own and then put back at the same index,
    // so the positions carried by the other rows stay valid.
    ComPtr<ICandidates> stored;
    ThrowIfFailed(CreateInstance(CLSID_CandidatesObj, &stored));
    ThrowIfFailed(stored->InitOne(id));
    // A candidate deleted meanwhile keeps the row it has.
    if (ValueOf(*stored.Get(), &ICandidates::get_Count) < 1) return;
    PutInPlace(*candidates_.Get(), index, *ItemOf<ICandidate>(*stored.Get(), 0).Get());
  });
  // The selected position has not changed, so a Step(true) would skip it; false forces the row and
  // the pages to be rewritten.
  Step(false);
}

void CPageResultScreen::ReloadAll() {
  if (!candidates_) return;
  RunReported("CPageResultScreen::ReloadAll()", [&] {
    ComPtr<ICandidatesReread> reread = QueryTo<ICandidatesReread>(candidates_.Get());
    if (!reread) ThrowIfFailed(E_NOINTERFACE);
    ThrowIfFailed(reread->Reread());
  });
  // The row texts were read from the collection on demand, so the list has to fetch them again
  // once the collection has been reread.
  list_->ReadRowsAgain();
  Step(false);
}

// With onlyIfChanged a candidate that is already shown is not loaded again; without it the row's
// texts are rewritten too, for callers whose record has changed. An empty list clears the pages,
// while a list with rows but no selection leaves them as they are.
void CPageResultScreen::Step(bool onlyIfChanged) {
  if (RowCount() == 0) {
    shownRow_ = -1;
    form_.ClearPages();
    return;
  }
  // This is the position in the collection, not the list row, so sorting the list does not make
  // the shown candidate look like a new one. The cast through LONG turns 0xFFFFFFFF into -1.
  const int row = static_cast<int>(static_cast<LONG>(list_->GetSelectedData()));
  if (row < 0 || (onlyIfChanged && row == shownRow_)) return;
  RunReported("CPageResultScreen::Step()", [&] {
    ComPtr<ICandidate> candidate = GetCandidate();
    if (candidate) {
      if (!onlyIfChanged) UpdateList(*candidate.Get());
      form_.OnUpdate(*candidate.Get());
      FillSkills(*candidate.Get());
    }
    // Called with null too when the candidate could not be read, so the message pages do not go on
    // as if the previous one were selected.
    form_.InitMessagePages(candidate, messageId_);
  });
  shownRow_ = row;
  // The searched skill and the key words are marked in the resume shown now.
  if (IClientFrame* frame = IClientFrame::Of(*this)) frame->HighlightResume();
}

// Codes 0 to 3 mean first, previous, next and last; another code changes nothing. The closing Step
// returns at once when the selection signal has already shown the row or the selection did not
// move.
void CPageResultScreen::MoveTo(int code) {
  switch (code) {
    case 0:
      list_->SelectFirst();
      break;
    case 1:
      list_->SelectPrevious();
      break;
    case 2:
      list_->SelectNext();
      break;
    case 3:
      list_->SelectLast();
      break;
    default:
      return;
  }
  Step(true);
}

// Rewrites the name, location, education, job title and experience of the selected row. The date,
// status, recruiter and manager keep the texts they have.
void CPageResultScreen::UpdateList(ICandidate& c) {
  if (SelectionMark() < 0) return;
  try {
    const RowTextDateText7 row = ResultListRow(c);
    SetSelectedRowText(kName, QString::fromStdString(row.text));
    // For example, kLocation is column 2 and reads texts[0], and kExperience is column 5 and reads
    // texts[3].
    for (const int column : {kLocation, kEducation, kJobTitle, kExperience})  // texts follow name and date
      SetSelectedRowText(column, QString::fromStdString(row.texts[column - 2]));
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    LogUnexpected("void CPageResultScreen::UpdateList(ICandidatePtr m_pICandidate)", __LINE__);
  }
}

// The names are just stored. They take effect at the next FillSkills, so they have to be set
// before the result they belong to is filled.
void CPageResultScreen::SetSearchedSkills(std::vector<std::string> names) { searchedSkills_ = std::move(names); }

void CPageResultScreen::FillSkills(ICandidate& candidate) {
  skills_->setUpdatesEnabled(false);
  skills_->DeleteAllRows();
  ComPtr<ICandidateSkills> stored = SkillsOf(candidate);
  // The skills are loaded by the candidate's id first; the count and the items below depend on it.
  ThrowIfFailed(stored->Init(ValueOf(candidate, &ICandidate::get_Id)));
  std::vector<SkillRow> rows;
  const LONG count = ValueOf(*stored.Get(), &ICandidateSkills::get_Count);
  for (LONG j = 0; j < count; ++j) {
    ComPtr<ICandidateSkill> skill = ItemOf<ICandidateSkill>(*stored.Get(), j);
    rows.push_back({TextOf(*skill.Get(), &ICandidateSkill::get_Skill),
                    ValueOf(*skill.Get(), &ICandidateSkill::get_Years),
                    ValueOf(*skill.Get(), &ICandidateSkill::get_LastYear), false});
  }
  // The rows went in with searched set to false. The order and the searched marks come from
  // OrderSkills, which compares them with the names kept by SetSearchedSkills.
  for (const SkillRow& row : OrderSkills(searchedSkills_, rows)) {
    RowTextAmountShort line;
    line.text = row.skill;
    line.amount = row.years;
    line.number = static_cast<short>(row.lastYear);
    // The item data carries no position in this list: it tells searched skills from the others,
    // which get -1.
    line.itemData = row.searched ? CSkillListCtrl::kSearchedSkill : static_cast<DWORD>(-1);
    skills_->AddRow(line);
  }
  skills_->setUpdatesEnabled(true);
}

// Empties the skills list alone; the result rows and shownRow_ stay.
void CPageResultScreen::Clear() { skills_->DeleteAllRows(); }

void CPageResultScreen::Delete() {
  const int mark = SelectionMark();
  if (mark < 0) return;
  try {
    ComPtr<ICandidate> candidate = ItemOf<ICandidate>(*candidates_.Get(), static_cast<LONG>(list_->GetItemData(mark)));
    // A user of level 2 passes just for candidates whose Recruter is their own id; users of other
    // levels pass this test at once. RemoveCandidateAsUser is asked only after that, and a refusal
    // by either shows the same message.
    const bool mayRemove = gc_user.GetAccessLevel() != kRecruiterLevel ||
                           gc_user.GetUserId() == ValueOf(*candidate.Get(), &ICandidate::get_Recruter);
    if (!mayRemove || !RemoveCandidateAsUser(ValueOf(*candidate.Get(), &ICandidate::get_Id), gc_user.GetUserId())) {
      QMessageBox::warning(this, QApplication::applicationName(), QString::fromLatin1(kOwnerOnlyText));
      return;
    }
    // The record is flagged, and this method does not take it out of candidates_, so the positions
    // in the remaining rows still fit. BroadcastAddresses skips records with this flag.
    ThrowIfFailed(candidate->put_Del(1));
    movingSelection_ = true;
    list_->DeleteSelected();
    // The following row, or the new last one when the last row went.
    const int next = std::min(mark, RowCount() - 1);
    shownRow_ = -1;
    // With five rows and the last one deleted, mark is 4 and next is min(4, 3) = 3. Deleting a
    // sole row gives min(0, -1) = -1: nothing is selected, and the Step below clears the pages.
    if (next >= 0) list_->SelectRow(next);
    movingSelection_ = false;
    Step(true);
    form_.UpdateTitle(RowCount(), SelectionMark());
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (const TextError& error) {
    ShowErrorMessage(error.what());
  } catch (...) {
    ReportUnexpectedError("CPageResultScreen::Delete()");
  }
}

// Walks the collection, not the list rows, so candidates deleted here are left out by their flag.
// After a COM error the addresses gathered up to then are still returned.
std::vector<std::string> CPageResultScreen::BroadcastAddresses() {
  CBroadcastRecipients recipients;
  try {
    const LONG count = candidates_ ? ValueOf(*candidates_.Get(), &ICandidates::get_Count) : 0;
    for (LONG i = 0; i < count; ++i) {
      ComPtr<ICandidate> candidate = ItemOf<ICandidate>(*candidates_.Get(), i);
      LONG deleted = 0;
      ThrowIfFailed(candidate->get_Del(&deleted));
      if (!deleted) recipients.Add(TextOf(*candidate.Get(), &ICandidate::get_Email));
    }
  } catch (const ComError& error) {
    ReportComError(error);
  }
  return recipients.Messages();
}

void CPageResultScreen::OnMail() {
  std::string address;
  std::string caption;
  try {
    // Without a selection the address and the caption stay empty and the dialog still opens. A COM
    // error is reported and the dialog opens with what was read before it; other exceptions end
    // the command.
    if (ComPtr<ICandidate> candidate = CandidateAtMark(false)) {
      address = TrimString(TextOf(*candidate.Get(), &ICandidate::get_Email));
      caption = "Reply to: " + TextOf(*candidate.Get(), &ICandidate::get_FirstName) + " " +
                TextOf(*candidate.Get(), &ICandidate::get_LastName);
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CPageResultScreen::OnMail()");
    return;
  }
  if (!CheckMailSettings()) return;
  CMail dialog(address, "", std::nullopt, window());
  dialog.SetCaption(caption);
  dialog.exec();
}

void CPageResultScreen::OnBroadcast() {
  try {
    if (!EnsureCollection(candidates_, __LINE__)) return;
    std::vector<std::string> addresses = BroadcastAddresses();
    if (!CheckMailSettings()) return;
    CMail dialog("", "", std::move(addresses), window());
    dialog.exec();
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    LogUnexpected("void CPageResultScreen::OnBroadcast()", __LINE__);
  }
}

// Stores the texts on a worker thread but returns only when it has finished: a local event loop
// keeps the window alive meanwhile. The candidate and its position are taken before that loop
// starts, because events handled in it could move the selection. Each override cursor set here
// needs its own restore, as Qt stacks them.
void CPageResultScreen::StoreResume(const QString& resumeText, const QString& attachText) {
  ComPtr<ICandidate> candidate = GetCandidate();
  if (!candidate) return;
  const LONG item = static_cast<LONG>(list_->GetSelectedData());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* worker =
      new CResumeRefreshWorker(candidates_, item, candidate, resumeText.toStdString(), attachText.toStdString(), this);
  form_.BeginStoring(LoadResString(str::kStoringResume), *worker);
  WorkerReports reports;
  // A failure is offered to CStaleRecord first, together with ReloadSelected as the way to bring
  // the row and the pages up to date.
  reports.handled = [this](const ComError& error) {
    return CStaleRecord::Handle(this, error, [this] { ReloadSelected(); });
  };
  ReportWorkerFailures(*worker, *this, "CPageResultScreen::UpdateResumeText()", reports);
  // The connection blocks the worker until the answer is in *proceed. It is delivered by the event
  // loop below, so waiting for the thread without running that loop would leave the two threads
  // waiting for each other. The wait cursor is lifted while the question is open.
  connect(
      worker, &CResumeRefreshWorker::AskNotResume, this,
      [this](bool* proceed) {
        QApplication::restoreOverrideCursor();
        const QString text = QString::fromStdString(LoadResString(str::kNotResumeQuestion));
        *proceed = QMessageBox::question(this, QString::fromStdString(LoadResString(str::kNotResume)), text,
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        QApplication::setOverrideCursor(Qt::WaitCursor);
      },
      Qt::BlockingQueuedConnection);
  // Queued, so that the list is changed on the window's own thread. The lambda holds its own
  // reference to the candidate.
  connect(
      worker, &CResumeRefreshWorker::Saved, this, [this, candidate] { UpdateList(*candidate.Get()); },
      Qt::QueuedConnection);
  QEventLoop loop;
  // Connected before the start and queued: if the worker finishes before exec() is reached, the
  // quit is still delivered inside the loop. A direct call at that moment would be lost and the
  // loop would not end.
  connect(worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  worker->start();
  loop.exec();
  worker->wait();
  // The queued reports of the worker come before the pages are refilled.
  QCoreApplication::sendPostedEvents(this);
  delete worker;
  form_.EndStoring();
  // No selected position equals -2, so Step(true) loads the pages again for the same candidate. It
  // leaves the list row alone, which the Saved handler updates.
  shownRow_ = -2;
  Step(true);
  QApplication::restoreOverrideCursor();
}

ComPtr<ICandidate> CPageResultScreen::SelectedCandidate() { return GetCandidate(); }
ComPtr<ICandidates> CPageResultScreen::ResultCollection() { return candidates_; }

void CPageResultScreen::SetSelectedRowText(int column, const QString& text) {
  const int mark = SelectionMark();
  if (mark < 0) return;
  RowTexts<std::size(kResultColumns)> row;
  row.update = true;
  row.row = mark;
  // AddRow with update set writes the whole row, so the present texts are copied first and one of
  // them is then replaced. A column outside the range leaves the row with the texts it had.
  for (int i = 0; i < static_cast<int>(row.texts.size()); ++i) row.texts[i] = list_->GetItemText(mark, i);
  if (column >= 0 && column < static_cast<int>(row.texts.size())) row.texts[column] = text.toStdString();
  list_->AddRow(row);
}

void CPageResultScreen::RefreshMessages() { form_.OnRefresh(); }

void CPageResultScreen::OnExport() {
  try {
    CMasterExportDlg::Run(candidates_, this);
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    const std::string text =
        MessageText(Msg::UnexpectedErrorAt, "void CPageResultScreen::OnExport()", kSource, __LINE__);
    if (g_pLogFile) g_pLogFile->WriteError(text);
    ShowErrorMessage(text);
  }
}

void CPageResultScreen::OnImport() {
  try {
    if (!EnsureCollection(candidates_, __LINE__)) return;
    // When called back, this brings page 4 of the main window to the front and, unless the list is
    // empty, selects and shows its last row.
    CMasterImportDlg::Run(candidates_, list_, std::string(), this, [this] {
      if (IClientFrame* frame = IClientFrame::Of(*this)) frame->SwitchPage(4);
      if (list_->GetItemCount() == 0) return;
      list_->SelectRow(list_->GetItemCount() - 1);
      Step(true);
    });
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    LogUnexpected("void CPageResultScreen::OnImport()", __LINE__);
  }
}
