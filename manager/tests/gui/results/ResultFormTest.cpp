// The result form after a search in the main window: the rows found, the
// pages filled for each candidate shown, removal by owner only, the shown
// candidate's file in a private folder, and "Save" of an edited resume, which
// the wait strip's Stop cancels.

#include <sys/stat.h>

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "../KnownCandidates.h"
#include "db/testing/QueryRows.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/CbCandStatus.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/controls/WaitResponseDlg.h"
#include "manager/mail/InboxForm.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageMessage.h"
#include "manager/results/PageProfileScreen.h"
#include "manager/results/PageResultScreen.h"
#include "manager/results/PageResume.h"
#include "manager/results/PageStatus.h"
#include "manager/search/SearchCriteria.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

namespace fs = std::filesystem;
using Ids = std::vector<LONG>;

// The search mode handed to CUdfForm::Search. With the known candidates it lists 101 to 104 in id
// order, so rows 0 to 3 stand for Ann, Anna, Bob and Carl in the tests that use it.
constexpr int kLatestResumes = 1;
// Used twice: the modal script compares a box's whole text with it to choose the button, and the
// tests look for it at the end of a recorded box, after the title and ": ".
constexpr const char* kOwnerOnly = "To remove this candidate you must be Owner of this one";

// Fixture with the known candidates in the database and the tester logged on. The main window is
// not built in SetUp: a test first changes rows or the access level and then calls SearchInFrame,
// because the search reads the database at that moment.
class ResultFormTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertKnownCandidates(world_, CurrentUserId());
    // The database keeps one active administrator: another one lets the
    // tests lower the tester's level.
    world_.Sql("INSERT INTO app_user (login, first_name, access_level) VALUES ('keeper', 'Keeper', 0)");
    LogOnAs(kAccessLevel);
  }
  // The window goes first, while the command rights and the shared parser it worked with still
  // exist. Those two belong to no fixture member, so without the reset they would carry over into
  // the next test of the process.
  void TearDown() override {
    frame_.reset();
    SetNonPermittedCommands(0);
    ReleaseSharedParser();
  }

  // Lowers or raises the tester's level in the database and logs on again, so that gc_user holds
  // the new level. Call it before SearchInFrame, which takes the rights and the window's level
  // from gc_user. A failed ASSERT here leaves only this helper, not the calling test.
  void LogOnAs(SHORT level) {
    world_.Sql("UPDATE app_user SET access_level = " + std::to_string(level) + " WHERE login = '" + kLogin + "'");
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
  }

  // The main window as the client starts, with the search run in a mode.
  void SearchInFrame(int mode) {
    // The rights are set before the window is built, and from the same level, so that its commands
    // start out permitted or not as they would for this user.
    SetNonPermittedCommands(gc_user.GetAccessLevel());
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->show();
    // Page 18 is the search form. The page table gives its slot and the view manager the window in
    // that slot, which exists only after CreateStartViews.
    auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
    ASSERT_TRUE(search);
    form_ = CFormResult::Of(*frame_);
    ASSERT_TRUE(form_);
    // The spy is connected before the search starts. Its wait() counts only a signal that arrives
    // while it waits, so the search must end from the event loop, after Search has returned true;
    // the rows can be checked once this helper is through.
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    ASSERT_TRUE(search->Search(mode));
    ASSERT_TRUE(finished.wait(20000));
  }

  CPageResultScreen& Page() { return form_->ResultPage(); }
  CRecordListCtrl& List() { return Page().ResultList(); }

  std::vector<std::string> Column(CRecordListCtrl& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts.push_back(list.GetItemText(row, column));
    return texts;
  }

  // The candidate ids the pages were given, in order, while the action ran.
  Ids Shown(const std::function<void()>& action) {
    // The spy lives only as long as this call, so earlier shows are not counted. It records each
    // emission in order: an id shown twice appears twice, and an action that reloads nothing gives
    // an empty list. An emission after the action has returned is not seen.
    QSignalSpy shown(form_, &CFormResult::CandidateShown);
    action();
    Ids ids;
    for (const QList<QVariant>& call : shown) ids.push_back(call.at(0).value<LONG>());
    return ids;
  }

  // Asks the database, not the list, so a row that merely vanished from the screen still counts as
  // stored.
  bool Stored(LONG id) {
    return world_.Scalar("SELECT count(*) FROM candidate WHERE id = " + std::to_string(id)) == "1";
  }

  // Owns the main window and with it the result form. Resetting it in the middle of a test stands
  // for closing the client.
  std::unique_ptr<CMainFrame> frame_;
  // Points into the window of frame_ without owning it. It dangles after frame_.reset() until
  // SearchInFrame sets it again.
  CFormResult* form_ = nullptr;
};

TEST_F(ResultFormTest, ASearchListsItsCandidatesAndShowsTheFirst) {
  // Changes only candidate 101, before the search, so that its row shows a city, a title and an
  // experience while the other rows keep their plain values.
  world_.Sql(
      "UPDATE candidate SET location = 'San Jose', job_title = 'Developer', total_experience = 2.5 WHERE id = 101");
  SearchInFrame(kLatestResumes);
  EXPECT_EQ(Column(List(), 0), (std::vector<std::string>{"Ann Smith", "Anna Smithers", "Bob Jones", "Carl O'Neil"}));
  // City and state are joined with a comma; a row without a city shows the state alone, with no
  // comma in front.
  EXPECT_EQ(Column(List(), 2), (std::vector<std::string>{"San Jose, CA", "TX", "NY", "CA"}));
  EXPECT_EQ(List().GetItemText(0, 4), "Developer");
  EXPECT_EQ(List().GetItemText(0, 5), "2.06");  // two and a half years as years.months
  EXPECT_EQ(List().GetSelectionMark(), 0);
  // The title counts rows from 1 while the selection mark counts from 0: mark 0 of four rows gives
  // "Resume 1 (4)".
  EXPECT_TRUE(form_->Title().startsWith("Resume 1 (4)   ")) << form_->Title().toStdString();
  const QStringList tabs = {"Result Screen",    "Profile Screen",  "Resume",
                            "Ownership/Status", "Candidate Notes", "Internal Messages"};
  QStringList captions;
  for (int i = 0; i < form_->Tabs().count(); ++i) captions << form_->Tabs().tabText(i);
  EXPECT_EQ(captions, tabs);
}

TEST_F(ResultFormTest, ASearchFindingNobodyEmptiesTheForm) {
  // Takes every candidate away from the tester, so that the work list asked for next finds none
  // although the candidates are still stored.
  world_.Sql("UPDATE candidate SET recruter = 0");
  SearchInFrame(3);  // the user's work list
  EXPECT_EQ(List().GetItemCount(), 0);
  // The empty title has no space before the bracket, unlike "Resume 1 (4)".
  EXPECT_EQ(form_->Title(), "Resume 0(0)");
  EXPECT_EQ(frame_->windowTitle(), "Hirobe 3.4 - Results");
  // The main window greys what acts on a listed candidate; a new resume and
  // an import still may be made.
  using namespace cmd;
  for (int id :
       {kRemove, kReply, kReplyToAll, toolbar::kExport, kResumeRepair, kSave, kPrintResume, toolbar::kFirstCandidate,
        toolbar::kPreviousCandidate, toolbar::kNextCandidate, toolbar::kLastCandidate})
    EXPECT_FALSE(frame_->Command(id)->isEnabled()) << id;
  EXPECT_TRUE(frame_->Command(kNewResume)->isEnabled());
  // So does the list's popup menu.
  std::unique_ptr<QMenu> menu = Page().CreatePopupMenu();
  QStringList enabled;
  for (QAction* action : menu->actions())
    if (action->isEnabled()) enabled << action->text();
  EXPECT_EQ(enabled.join('|').toStdString(), "Import");
  // Closes and records whatever modal window opens. OnCommand is called directly, past the greyed
  // menu entry, so the empty record shows that the command itself asks nothing when no candidate
  // is listed.
  ModalScript script([](QWidget& modal) { modal.close(); });
  frame_->OnCommand(cmd::kRemove);
  // Lets the event loop run, so that a box opened with a delay would be recorded before the check.
  QTest::qWait(100);
  EXPECT_TRUE(script.Boxes().empty());
}

// The main window's commands, as its menus, buttons and keys show them,
// follow the shown row of the list and the tab.
TEST_F(ResultFormTest, TheCommandsFollowTheShownRowAndTheTab) {
  SearchInFrame(kLatestResumes);
  using namespace cmd;
  using namespace cmd::toolbar;
  // One step and the commands to check after it. The cases build on each other: each step starts
  // from the row and tab the former one left, so their order matters. Commands not named in a case
  // are not checked there.
  struct Case {
    const char* when;
    std::function<void()> step;
    std::vector<std::pair<int, bool>> enabled;
  };
  const std::vector<Case> cases = {
      {"first of four",
       [] {},
       {{kFirstCandidate, false},
        {kPreviousCandidate, false},
        {kNextCandidate, true},
        {kLastCandidate, true},
        {kRemove, true},
        {kSave, true},
        {kPrintResume, true},
        {kRefresh, true}}},
      {"second",
       [&] { frame_->OnCommand(kNextCandidate); },
       {{kFirstCandidate, true}, {kPreviousCandidate, true}, {kNextCandidate, true}, {kLastCandidate, true}}},
      {"last",
       [&] { frame_->OnCommand(kLastCandidate); },
       {{kFirstCandidate, true},
        {kPreviousCandidate, true},
        {kNextCandidate, false},
        {kLastCandidate, false},
        {kRemove, true}}},
      {"internal messages", [&] { form_->ShowTab(CFormResult::kMessagesTab); }, {{kRefresh, true}}},
      {"candidate notes", [&] { form_->ShowTab(CFormResult::kNotesTab); }, {{kRefresh, true}, {kNewResume, true}}},
  };
  for (const Case& c : cases) {
    c.step();
    for (const auto& [id, enabled] : c.enabled)
      EXPECT_EQ(frame_->Command(id)->isEnabled(), enabled) << c.when << " " << id;
  }
  // Changing the tab twice has not moved the mark: it is still on the last of the four rows, where
  // the "last" case put it.
  EXPECT_EQ(List().GetSelectionMark(), 3);
}

TEST_F(ResultFormTest, SteppingShowsEachCandidateOnThePagesOnce) {
  SearchInFrame(kLatestResumes);
  // Set after the search, so it acts on the skills of candidates shown from here on; candidate 102
  // is checked for it below.
  Page().SetSearchedSkills({"TestJava"});
  using namespace cmd::toolbar;
  // A command, the ids it must show and the mark it must leave. At either end of the list the
  // command shows nothing and the mark stays.
  struct Step {
    int command;
    Ids shown;
    int mark;
  };
  // The steps run from 101 on row 0: next gives 102, last gives 104, next at the end gives
  // nothing, previous gives 103, first gives 101, and previous at the start gives nothing.
  const Step steps[] = {
      {kNextCandidate, {102}, 1},     {kLastCandidate, {104}, 3},  {kNextCandidate, {}, 3},
      {kPreviousCandidate, {103}, 2}, {kFirstCandidate, {101}, 0}, {kPreviousCandidate, {}, 0},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(Shown([&] { frame_->OnCommand(step.command); }), step.shown) << step.command;
    EXPECT_EQ(List().GetSelectionMark(), step.mark) << step.command;
    // The mark counts from 0 and the title from 1, so mark 3 must read "Resume 4 (4)".
    EXPECT_TRUE(form_->Title().startsWith(QString("Resume %1 (4)   ").arg(step.mark + 1))) << step.command;
  }
  // Clicking the row already shown reloads nothing.
  EXPECT_TRUE(Shown([&] { Page().Step(true); }).empty());

  // Candidate 102 has the searched skill: it comes first, marked.
  frame_->OnCommand(kNextCandidate);
  CSkillListCtrl& skills = Page().SkillsList();
  ASSERT_EQ(skills.GetItemCount(), 1);
  // The two leading spaces belong to the expected text: they are part of how a searched skill is
  // shown.
  EXPECT_EQ(skills.GetItemText(0, 0), "  TestJava");
  EXPECT_EQ(skills.GetItemText(0, 1), "2.00");
  EXPECT_EQ(skills.GetItemText(0, 2), "2025");
  EXPECT_EQ(skills.GetItemData(0), CSkillListCtrl::kSearchedSkill);
  // Bob has no skills.
  frame_->OnCommand(kNextCandidate);
  EXPECT_EQ(skills.GetItemCount(), 0);
}

// Each step shows that candidate on every page: the profile, the title, the
// resume texts, the status and the candidate's own notes and messages.
TEST_F(ResultFormTest, SteppingFillsEveryPageWithThatCandidatesData) {
  const std::string me = std::to_string(CurrentUserId());
  // Gives each candidate values made from its own name or id, so that a page left over from the
  // former candidate shows up as a mismatch. The archive flag decides the page of a message:
  // Bob's, with true, counts as a note, and Carl's, with false, as an internal message.
  world_.Sql(
      "UPDATE candidate SET email = lower(first_name) || '@example.com', resume_text = 'Resume of ' || first_name,"
      " resume_subject = 'Subject ' || id, job_title = 'Title ' || id WHERE id BETWEEN 101 AND 104;"
      "INSERT INTO message (candidate_id, from_id, to_id, subject, body, archive) VALUES"
      " (103, " +
      me + ", " + me +
      ", 'About Bob', 'note on Bob', true),"
      " (104, " +
      me + ", " + me +
      ", 'To Carl', 'message on Carl', false);"
      "INSERT INTO candidate_status (id, status_name) VALUES (41, 'Interviewed'), (42, 'Placed');"
      "UPDATE candidate SET status = 41 WHERE id = 102; UPDATE candidate SET status = 42 WHERE id = 104;");
  SearchInFrame(kLatestResumes);
  // What the pages must hold for one row. The zero counts matter as much as the ones: Carl follows
  // Bob, so Bob's note must be gone when Carl is shown.
  struct Expected {
    const char* first;
    const char* last;
    int notes;
    int messages;
    LONG status;  // -1: "Not required", the first entry (no status stored)
  };
  const Expected rows[] = {{"Ann", "Smith", 0, 0, -1},
                           {"Anna", "Smithers", 0, 0, 41},
                           {"Bob", "Jones", 1, 0, -1},
                           {"Carl", "O'Neil", 0, 1, 42}};
  for (int row = 0; row < 4; ++row) {
    const Expected& e = rows[row];
    // The search has already shown row 0, so stepping starts with row 1.
    if (row > 0) frame_->OnCommand(cmd::toolbar::kNextCandidate);
    const QString first = e.first, last = e.last, email = first.toLower() + "@example.com";
    EXPECT_EQ(form_->ProfilePage().FirstName(), first);
    EXPECT_EQ(form_->ProfilePage().LastName(), last);
    EXPECT_EQ(form_->ProfilePage().Email(), email);
    // The row number fills %1 first; the three texts then fill %2 to %4 in one call, so a percent
    // sign inside one of them would not be taken for a place marker.
    EXPECT_EQ(form_->Title(), QString("Resume %1 (4)   %2 %3 (%4)").arg(row + 1).arg(first, last, email));
    EXPECT_EQ(form_->ResumePage().ResumeText(), "Resume of " + first);
    EXPECT_EQ(form_->NotesPage().RowCount(), e.notes) << e.first;
    EXPECT_EQ(form_->MessagesPage().RowCount(), e.messages) << e.first;
    EXPECT_EQ(form_->StatusPage().StatusList().GetSelectedId(), e.status) << e.first;
  }
}

TEST_F(ResultFormTest, ARecruiterRemovesOwnCandidatesOnly) {
  // Before the search, because the window takes its rights from the level of the logged-on user.
  LogOnAs(2);
  SearchInFrame(kLatestResumes);
  // Confirms each removal with Yes and dismisses the refusal. The boxes add up over the test:
  // question and refusal for 102 make two, the question for 101 makes three, question and refusal
  // for 103 make five.
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
      ModalScript::Click(*box, box->text() == kOwnerOnly ? "" : "&Yes");
  });
  // 102 was taken by nobody: refused, the row stays.
  List().SelectRow(1);
  frame_->OnCommand(cmd::kRemove);
  ASSERT_TRUE(WaitUntil([&] { return script.Boxes().size() == 2; }, 10000));
  EXPECT_TRUE(script.Boxes()[1].ends_with(std::string(": ") + kOwnerOnly)) << script.Boxes()[1];
  EXPECT_TRUE(Stored(102));
  EXPECT_EQ(List().GetItemCount(), 4);

  // 101 is the user's own: removed, the next candidate is shown.
  List().SelectRow(0);
  // Row 0 is removed and the candidate that moves up into it, 102, is shown, once.
  EXPECT_EQ(Shown([&] { frame_->OnCommand(cmd::kRemove); }), (Ids{102}));
  EXPECT_FALSE(Stored(101));
  EXPECT_EQ(Column(List(), 0), (std::vector<std::string>{"Anna Smithers", "Bob Jones", "Carl O'Neil"}));

  // 103 was the user's when listed, but a colleague has taken it since: the
  // database refuses.
  world_.Sql("UPDATE candidate SET recruter = 0 WHERE id = 103");
  // With 101 gone, row 1 is Bob, 103. The list still holds him as the tester's own, as the search
  // read him.
  List().SelectRow(1);
  frame_->OnCommand(cmd::kRemove);
  ASSERT_TRUE(WaitUntil([&] { return script.Boxes().size() == 5; }, 10000));
  EXPECT_TRUE(script.Boxes()[4].ends_with(std::string(": ") + kOwnerOnly)) << script.Boxes()[4];
  EXPECT_TRUE(Stored(103));
}

TEST_F(ResultFormTest, ThePopupMenuRunsTheListsCommandsThroughTheMainWindow) {
  world_.Sql(
      "UPDATE candidate SET from1 = 'Ann Lee <ann@example.com>';"
      "INSERT INTO inbox (id, from1, subject) VALUES (31, 'Ann Lee <ann@example.com>', 'Mine'),"
      " (32, 'bob@example.org', 'Not mine'), (33, 'Jo Ann <joann@example.com>', 'Joann''s'),"
      " (34, 'ann@example.com.evil.test', 'Look-alike')");
  SearchInFrame(kLatestResumes);
  std::unique_ptr<QMenu> menu = Page().CreatePopupMenu();
  QStringList captions;
  for (QAction* action : menu->actions()) captions << action->text();
  EXPECT_EQ(captions, (QStringList{"Reply to Candidate", "Reply to All Candidates", "Find Inside Inbox", "Import",
                                   "Export", "Remove Candidate"}));
  // A box with more than one button is a question and gets No; a plain message is just dismissed.
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal))
      ModalScript::Click(*box, box->buttons().size() > 1 ? "&No" : "");
  });
  // The actions are reached by position, in the order of the captions checked above; a new menu
  // entry shifts these positions.
  menu->actions().last()->trigger();  // Remove Candidate, answered No
  menu->actions().at(2)->trigger();   // Find Inside Inbox: the sender's mail on the inbox page
  // Only the removal asked something; the inbox lookup opened no box.
  ASSERT_EQ(script.Boxes().size(), 1u);
  EXPECT_TRUE(script.Boxes()[0].ends_with("Would you like permanently remove this candidate from database?"));
  EXPECT_TRUE(Stored(101));
  // The lookup has also switched the main window to page 21, the inbox, whose view is fetched from
  // its slot as SearchInFrame does for page 18.
  EXPECT_EQ(g_nCurrentPage, 21);
  auto* inbox = qobject_cast<CInboxForm*>(frame_->ViewManager().View(CPageTable::Find(21)->slot));
  ASSERT_TRUE(inbox);
  ASSERT_EQ(inbox->List().GetItemCount(), 1);
  EXPECT_EQ(inbox->List().GetItemText(0, 3), "Mine");
}

TEST_F(ResultFormTest, RemovingTheLastRowShowsTheNewLastRow) {
  SearchInFrame(kLatestResumes);
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&Yes");
  });
  frame_->OnCommand(cmd::toolbar::kLastCandidate);
  // Row 3 has no successor, so the row before it is shown: candidate 103 on row 2, which the title
  // counts as "Resume 3 (3)".
  EXPECT_EQ(Shown([&] { frame_->OnCommand(cmd::kRemove); }), (Ids{103}));
  EXPECT_FALSE(Stored(104));
  EXPECT_EQ(List().GetSelectionMark(), 2);
  EXPECT_TRUE(form_->Title().startsWith("Resume 3 (3)   "));
}

// A criteria search finding many more candidates than the rows read at
// once: every candidate is listed and counted, and stepping, removal and
// sorting by a header reach the candidates of every page.
TEST_F(ResultFormTest, ALargeCriteriaSearchStepsRemovesAndSortsAcrossItsWholeResult) {
  // Adds 300 candidates of the tester's own, which he may therefore remove. Each is an hour older
  // than the one before it, so a higher id stands further down in a list with the newest first,
  // and 2300 is the last row.
  world_.Sql(
      "INSERT INTO candidate (id, first_name, last_name, recruter, receive_date) "
      "SELECT i, 'Zed', 'Paged' || i, " +
      std::to_string(CurrentUserId()) +
      ", timestamp '2001-01-01' - i * interval '1 hour' FROM generate_series(2001, 2300) i");
  // Counted in the database, so the expected numbers follow the known candidates if their number
  // changes.
  const int total = std::stoi(world_.Scalar("SELECT count(*) FROM candidate"));
  SearchInFrame(SearchCriteria::kCriteria);  // nothing asked: every candidate, the newest first
  ASSERT_EQ(List().GetItemCount(), total);
  EXPECT_TRUE(form_->Title().startsWith(QString("Resume 1 (%1)   ").arg(total))) << form_->Title().toStdString();
  WindowSnapshots::Save(frame_.get(), "ResultScreenLargeSearch");

  using namespace cmd::toolbar;
  // Jumps straight to the end of the result, to a row that need not have been read yet.
  EXPECT_EQ(Shown([&] { frame_->OnCommand(kLastCandidate); }), (Ids{2300}));
  EXPECT_EQ(List().GetItemText(total - 1, 0), "Zed Paged2300");
  EXPECT_EQ(Shown([&] { frame_->OnCommand(kPreviousCandidate); }), (Ids{2299}));
  EXPECT_EQ(form_->ProfilePage().LastName().toStdString(), "Paged2299");

  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&Yes");
  });
  // The step back had left 2299 shown, so the last row is chosen again before the removal. Once
  // 2300 is gone, 2299 is the last row and is shown.
  frame_->OnCommand(kLastCandidate);
  EXPECT_EQ(Shown([&] { frame_->OnCommand(cmd::kRemove); }), (Ids{2299}));
  EXPECT_FALSE(Stored(2300));
  EXPECT_EQ(List().GetItemCount(), total - 1);

  // Sorted by the database, without reading the rows: the names run down,
  // "Zed" first, "Ann" last.
  List().Sort(0, false);
  // Checked before any cell is read, since reading a row's text may fetch it. More than half the
  // rows still unread shows that the sort did not load the result.
  EXPECT_GT(List().GetUnreadRowCount(), total / 2);
  WindowSnapshots::Save(frame_.get(), "ResultScreenLargeSearchSorted");
  EXPECT_EQ(List().GetItemText(0, 0), "Zed Paged2299");
  // One row was removed, so total - 1 rows remain and the last index is total - 2.
  EXPECT_EQ(List().GetItemText(total - 2, 0), "Ann Smith");
  // The mark keeps its position, not its candidate: row total - 2 held 2299 before the sort and
  // holds Ann Smith after it. Previous therefore leads to Anna Smithers, 102, while 2299 is now
  // reached with First, and 2298 with Next.
  EXPECT_EQ(List().GetSelectionMark(), total - 2) << "the mark keeps its row";
  EXPECT_EQ(Shown([&] { frame_->OnCommand(kPreviousCandidate); }), (Ids{102}));  // Anna Smithers
  EXPECT_EQ(Shown([&] { frame_->OnCommand(kFirstCandidate); }), (Ids{2299}));
  EXPECT_EQ(Shown([&] { frame_->OnCommand(kNextCandidate); }), (Ids{2298}));
}

// What another user changed while the result was open shows after Refresh,
// in the listed rows and on the shown candidate's pages, whether the result
// was read whole or is read as its rows are shown.
TEST_F(ResultFormTest, RefreshShowsWhatAnotherUserChangedInTheRowsAndTheShownCandidate) {
  // Rita gets a password hash of the lowest bcrypt cost, which keeps her logon quick, and a
  // project of her own, through which she works on candidates 102 and 104.
  world_.Sql(
      "INSERT INTO app_user (login, password_hash, first_name, last_name, access_level) VALUES"
      " ('rita', crypt('Rita''s secret 2', gen_salt('bf', 4)), 'Rita', 'Recruiter', 2);"
      "INSERT INTO project (id, name) VALUES (2, 'Sales');"
      "INSERT INTO project_user (project_id, user_id) SELECT 2, id FROM app_user WHERE login = 'rita';"
      "INSERT INTO candidate_status (id, status_name) VALUES (5, 'Interview')");
  // The database assigns her id, so it is read back for the calls made in her name.
  const std::string rita = world_.Scalar("SELECT id FROM app_user WHERE login = 'rita'");
  // Rita works in a client of her own: a session of its own, logged on as her.
  PgConnectionPtr ritasSession = world_.Database().ConnectAs("kv_client");
  QueryRows(ritasSession.get(),
            "CALL msp_SUserLogon('rita', 'Rita''s secret 2', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");

  struct Mode {
    const char* name;
    int mode;
  };
  // Both ways of reading a result go through the same steps, each with a main window of its own.
  for (const Mode& m : {Mode{"latest resumes", kLatestResumes}, Mode{"criteria search", SearchCriteria::kCriteria}}) {
    SCOPED_TRACE(m.name);
    // Frees both candidates again: the first pass ends with 104 still taken by Rita and with her
    // status.
    world_.Sql("UPDATE candidate SET recruter = 0, status = 0 WHERE id IN (102, 104)");
    SearchInFrame(m.mode);
    ASSERT_EQ(Column(List(), 0), (std::vector<std::string>{"Ann Smith", "Anna Smithers", "Bob Jones", "Carl O'Neil"}));
    frame_->OnCommand(cmd::toolbar::kNextCandidate);
    ASSERT_EQ(form_->ProfilePage().LastName().toStdString(), "Smithers");
    EXPECT_EQ(form_->StatusPage().OwnerList().currentText().toStdString(), "Free candidate");
    EXPECT_EQ(form_->StatusPage().StatusList().currentText().toStdString(), "Not required");
    // The columns as listed before the change. Only entries 1 and 3 are replaced later, so
    // comparing whole columns also shows that refresh left the other two rows as they were.
    std::vector<std::string> statuses = Column(List(), 6);
    std::vector<std::string> recruiters = Column(List(), 7);
    ASSERT_EQ(recruiters.at(1), "");

    // Rita takes both candidates of her project and gives them a status.
    for (const char* id : {"102", "104"})
      EXPECT_EQ(QueryRows(ritasSession.get(),
                          "SELECT o_changed FROM msp_UCandidateStatus($1::int, 5, $2::int, $2::int)", {id, rita}),
                (QueryResult{{"1"}}));

    // The command's own action is triggered, as a menu or key does. A disabled action ignores
    // trigger(), hence the check that it is enabled first.
    QAction& refresh = *frame_->Command(cmd::kRefresh);
    ASSERT_TRUE(refresh.isEnabled()) << "Refresh on the result list";
    // The shown candidate is loaded again, once, and the mark stays on row 1.
    EXPECT_EQ(Shown([&] { refresh.trigger(); }), (Ids{102}));
    statuses[1] = statuses[3] = "Interview";
    recruiters[1] = recruiters[3] = "Rita Recruiter";
    EXPECT_EQ(Column(List(), 6), statuses);
    EXPECT_EQ(Column(List(), 7), recruiters);
    EXPECT_EQ(List().GetSelectionMark(), 1);
    EXPECT_EQ(form_->StatusPage().OwnerList().currentText().toStdString(), "Rita Recruiter");
    EXPECT_EQ(form_->StatusPage().StatusList().currentText().toStdString(), "Interview");
    WindowSnapshots::Save(frame_.get(), QString("ResultScreenRefreshed-%1").arg(m.mode));

    // On the candidate's status page, as the administrator looks at it: Rita frees him again.
    form_->ShowTab(CFormResult::kStatusTab);
    // Status 0 and owner 0 free the candidate again; the last argument is still Rita, who makes
    // the change.
    EXPECT_EQ(QueryRows(ritasSession.get(), "SELECT o_changed FROM msp_UCandidateStatus(102, 0, 0, $1::int)", {rita}),
              (QueryResult{{"1"}}));
    ASSERT_TRUE(refresh.isEnabled()) << "Refresh on the status page";
    refresh.trigger();
    EXPECT_EQ(form_->StatusPage().OwnerList().currentText().toStdString(), "Free candidate");
    EXPECT_EQ(form_->StatusPage().StatusList().currentText().toStdString(), "Not required");
    // Refresh on the status page reaches the list as well: row 1 has lost its recruiter, while row
    // 3, which was not freed, keeps Rita.
    EXPECT_EQ(List().GetItemText(1, 7), "");
    EXPECT_EQ(List().GetItemText(3, 7), "Rita Recruiter");
    // Closes this pass's window before the next SearchInFrame builds another; form_ must not be
    // used in between.
    frame_.reset();
  }
}

TEST_F(ResultFormTest, TheStoredFileIsWrittenToAPrivateFolderAndGoesAtExit) {
  // The stored name carries folder parts. Only its last part may be used, so the file must land at
  // folder + "/cv.doc" and not two levels up.
  world_.Sql(
      "INSERT INTO candidate_file (candidate_id, file_name, file_body) VALUES (101, '../../cv.doc', 'resume body')");
  SearchInFrame(kLatestResumes);
  const std::string path = form_->ResumeFilePath();
  const std::string folder = form_->ResumeFolder();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path, folder + "/cv.doc");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask keeps the permission bits only. 0700 on the folder and 0600 on the file leave access
  // to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "resume body");
  EXPECT_TRUE(IsDocumentFile(path));  // what the link may hand to the desktop's program

  // A candidate without a file: nothing written, the former file gone.
  frame_->OnCommand(cmd::toolbar::kNextCandidate);
  EXPECT_TRUE(form_->ResumeFilePath().empty());
  EXPECT_FALSE(fs::exists(path));

  // Writes the file again, so that the folder is not empty when the window closes and its removal
  // must take the file along.
  frame_->OnCommand(cmd::toolbar::kFirstCandidate);
  ASSERT_TRUE(fs::exists(form_->ResumeFilePath()));
  frame_.reset();
  EXPECT_FALSE(fs::exists(folder));
}

TEST_F(ResultFormTest, ReplyToAllIsNotAvailableWithoutTheMailWindowButCountsOneMessageEach) {
  // Covers three kinds of address: plain ones, one with blanks around it, and an empty one for
  // Bob.
  world_.Sql(
      "UPDATE candidate SET email = CASE id WHEN 101 THEN 'ann@example.com' WHEN 102 THEN ' anna@example.com ' "
      "WHEN 104 THEN 'carl@example.com' ELSE '' END");
  SearchInFrame(kLatestResumes);
  // The blanks are trimmed, Bob is left out, and the rest follow the order of the rows.
  EXPECT_EQ(Page().BroadcastAddresses(),
            (std::vector<std::string>{"ann@example.com", "anna@example.com", "carl@example.com"}));
}

// Adds the resume parser to the fixture, since StoreResume parses the edited text before it saves.
// The parser a test has used is let go by the inherited TearDown.
class ResumeSaveTest : public ResultFormTest {
 protected:
  void SetUp() override {
    ResultFormTest::SetUp();
    RegisterLibrary(KVPARSING_PATH);
  }

  // A resume whose parts each lead to a checked value: the name, the address, a salary of $85,000
  // stored as 85000, one job that makes one employment row, and Java as a skill.
  static constexpr const char* kJohnDoe =
      "John Doe\nPhone: (408) 555-1234\nE-mail: <john.doe@example.com>\n\nOBJECTIVE\n"
      "Senior developer position. Desired salary: $85,000 per year.\n\nPROFESSIONAL EXPERIENCE\n\n"
      "Jan 2001 - Dec 2004\nSoftware Engineer, Acme Solutions Inc., Palo Alto, CA\n"
      "Designed order processing in Java and SQL Server on Linux.\n";
};

// Ann's first name was corrected by hand (bit 1); the edited resume gives
// another name, an address and a rate.
TEST_F(ResumeSaveTest, SaveParsesTheEditedResumeAndKeepsHandCorrectedFields) {
  // Bit 1 of manual protects the first name only: after the save "Annie" stays while the last name
  // becomes "Doe" from the resume.
  world_.Sql("UPDATE candidate SET manual = 1, first_name = 'Annie' WHERE id = 101");
  SearchInFrame(kLatestResumes);
  const std::string resume = kJohnDoe;
  // No box is expected; one that did open would be closed, so the test goes on, and its text
  // reported below.
  ModalScript script([](QWidget& modal) { modal.close(); });
  Page().StoreResume(QString::fromStdString(resume), "");
  EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front();
  EXPECT_EQ(world_.Scalar("SELECT first_name FROM candidate WHERE id = 101"), "Annie");
  EXPECT_EQ(world_.Scalar("SELECT last_name FROM candidate WHERE id = 101"), "Doe");
  EXPECT_EQ(world_.Scalar("SELECT email FROM candidate WHERE id = 101"), "john.doe@example.com");
  EXPECT_EQ(world_.Scalar("SELECT salary FROM candidate WHERE id = 101"), "85000");
  EXPECT_EQ(world_.Scalar("SELECT resume_text FROM candidate WHERE id = 101"), resume);
  // The stored skills were replaced, not added to.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_skill WHERE candidate_id = 101 AND skill = 'TestJava'"), "0");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_skill WHERE candidate_id = 101 AND skill = 'Java'"), "1");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment WHERE candidate_id = 101"), "1");
  // The other candidates were not saved.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate WHERE email <> ''"), "1");
  ComPtr<ICandidate> shown = Page().GetCandidate();
  ASSERT_TRUE(shown);
  // Starts at a value other than the expected 0, so a get_New that wrote nothing would not pass.
  LONG flag = -1;
  shown->get_New(&flag);
  EXPECT_EQ(flag, 0);
  shown->get_DelSkills(&flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(Page().ShownRow(), 0);
}

// The save waits for a lock another session holds on the skills, after it
// has changed the candidate's row; the wait strip's Stop cancels it. One box
// says so, the candidate stays as stored and the main window is usable again.
TEST_F(ResumeSaveTest, StopOnTheWaitStripCancelsAHeldUpSaveAndKeepsTheStoredCandidate) {
  SearchInFrame(kLatestResumes);
  // Kept for comparison: the save changes this row before it gets stuck on the skills, so equal
  // values afterwards show that the change was rolled back.
  const std::string before = world_.Scalar("SELECT last_name || ' ' || email FROM candidate WHERE id = 101");
  // The lock lasts as long as its transaction, so this session stays inside one until COMMIT.
  // Everything world_ runs in between belongs to that transaction.
  world_.Sql("BEGIN");
  world_.Sql("LOCK TABLE candidate_skill IN EXCLUSIVE MODE");  // writes wait, reads do not
  QTimer stopper;
  stopper.setInterval(20);
  // Runs from the event loop that turns while StoreResume waits, so Stop is pressed from inside
  // that call. It polls until one session of this database waits for a lock, which means the save
  // has reached the locked table; pressing earlier would stop it before it had changed anything.
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    // Inside a transaction the statistics views may keep their first answer; clearing the snapshot
    // makes each poll see the current sessions.
    world_.Sql("SELECT pg_stat_clear_snapshot()");
    if (world_.Scalar("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND "
                      "datname = current_database()") != "1")
      return;
    stopper.stop();
    EXPECT_TRUE(form_->WaitStrip().isVisible());
    form_->WaitStrip().StopButton().click();
  });
  stopper.start();
  bool released = false;
  QTimer guard;  // a save that does not end is let go on
  guard.setSingleShot(true);
  // Ends the transaction and so frees the lock, which lets StoreResume return and the test fail
  // instead of hanging. The released flag keeps the COMMIT below from being sent twice.
  QObject::connect(&guard, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the save did not end";
    world_.Sql("COMMIT");
    released = true;
  });
  guard.start(60000);
  ModalScript script([](QWidget& modal) { ModalScript::Click(static_cast<QMessageBox&>(modal)); });
  Page().StoreResume(kJohnDoe, "");  // returns once the save ended: the lock is still held
  guard.stop();
  if (!released) world_.Sql("COMMIT");
  // Compares the whole list, so a second box about the same stop would fail too.
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe 3.4: The work was stopped before the database finished "
                                                     "it; nothing was changed in the database."});
  EXPECT_EQ(world_.Scalar("SELECT last_name || ' ' || email FROM candidate WHERE id = 101"), before);
  EXPECT_FALSE(form_->WaitStrip().isVisible());
  EXPECT_TRUE(frame_->menuBar()->isEnabled());
  EXPECT_TRUE(form_->Tabs().isEnabled());
}

// A mailed resume whose edited text names nobody is named by its stored sender.
TEST_F(ResumeSaveTest, AMailedResumeThatNamesNobodyIsNamedByItsSender) {
  // A sender with a quoted display name; the save must split that name into first and last name.
  world_.Sql("UPDATE candidate SET from1 = '\"Tendai Moyo\" <tendai.moyo@example.com>' WHERE id = 101");
  SearchInFrame(kLatestResumes);
  ModalScript script([](QWidget& modal) { modal.close(); });
  // The text has no name but does have a phone number and a job, so it passes as a resume without
  // the question box.
  Page().StoreResume(
      "Data analyst with SQL and Java.\nPhone: (408) 555-1234\n\nPROFESSIONAL EXPERIENCE\n\n"
      "Jan 2001 - Dec 2004\nData Analyst, Acme Solutions Inc., Palo Alto, CA\n"
      "Designed order processing in Java and SQL Server on Linux.\n",
      "");
  EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front();
  EXPECT_EQ(world_.Scalar("SELECT first_name || ' ' || last_name FROM candidate WHERE id = 101"), "Tendai Moyo");
}

TEST_F(ResumeSaveTest, NoToTheNotAResumeQuestionLeavesTheCandidateAsStored) {
  world_.Sql("UPDATE candidate SET resume_text = 'stored text' WHERE id = 101");
  SearchInFrame(kLatestResumes);
  // Starts as true, so the check below also fails if no box came up and the script did not run.
  bool menusEnabledMeanwhile = true;
  ModalScript script([&](QWidget& modal) {
    menusEnabledMeanwhile = frame_->menuBar()->isEnabled();
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&No");
  });
  // Text without an e-mail address or phone number, which makes the save ask whether to go on.
  Page().StoreResume("nothing here", "");
  EXPECT_FALSE(menusEnabledMeanwhile);
  EXPECT_TRUE(frame_->menuBar()->isEnabled());
  ASSERT_EQ(script.Boxes().size(), 1u);
  EXPECT_EQ(script.Boxes()[0],
            "Not resume...: Current file is not found as resume or no contact information (e-mail, phone). \n"
            "Do you want continue anyway?");
  EXPECT_EQ(world_.Scalar("SELECT resume_text FROM candidate WHERE id = 101"), "stored text");
  Bstr text;
  // The candidate held by the page must keep its text too, not just the stored row; otherwise a
  // later save could write the refused text.
  Page().GetCandidate()->get_ResumeText(&text);
  EXPECT_EQ(text.str(), "stored text");
}

TEST_F(ResultFormTest, FiftyRowsOnTheResultScreen) {
  std::string sql;
  // 46 candidates and the four known ones make the 50 rows. Each gets a receive date of its own,
  // 30 to 75 days back, and the experience runs from 0.5 to 11.5 years.
  for (int i = 0; i < 46; ++i) {
    sql +=
        "INSERT INTO candidate (id, first_name, last_name, location, r_state, education_level, job_title, "
        "total_experience, receive_date) VALUES (" +
        std::to_string(1000 + i) + ", 'First" + std::to_string(i) +
        "', 'Last', 'Springfield', 'IL', 'BS', "
        "'Engineer', " +
        std::to_string(i % 12) + ".5, localtimestamp - interval '" + std::to_string(30 + i) + " days');";
  }
  world_.Sql(sql);
  SearchInFrame(kLatestResumes);
  EXPECT_EQ(List().GetItemCount(), 50);
  // A fixed size, so that the saved picture does not depend on the window's default size.
  frame_->resize(1100, 720);
  WindowSnapshots::Save(frame_.get(), "ResultScreen50Rows");
}

}  // namespace
