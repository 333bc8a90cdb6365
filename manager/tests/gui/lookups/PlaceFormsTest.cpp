// The states and locations, industries and candidate statuses forms against
// a test database, driven as an administrator would: states listed by name;
// records added, renamed and removed and each change stored at once; a
// state's area codes stored with it and read back; an industry's Active flag stored and read back;
// blank names refused; Edit and Remove with nothing selected do nothing; a
// new state and its area code known to the parser after the change; the
// forms barred to the other levels.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "manager/controls/CommandIds.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/lookup/DlgIndustry.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/DlgTwo.h"
#include "manager/lookup/FormIndustry.h"
#include "manager/lookup/FormState.h"
#include "manager/lookup/FormStatus.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageLocations.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "manager/tests/gui/LookupFormTest.h"
#include "parsing/KVParsing.h"
#include "parsing/ParsingVariables.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Copies the text of each cell in list order, so that a whole list can be compared with one nested
// literal. An empty list gives no rows, and a one-column list gives rows of one string, as in
// {{"Interviewed"}, {"Hired"}}.
Rows RowsOf(const CRecordListCtrl& list) {
  Rows rows;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < list.GetColumnCount(); ++c) row.push_back(list.GetItemText(i, c));
    rows.push_back(row);
  }
  return rows;
}

// Gives the first column of the marked row, or an empty string. The mark alone is not enough: the
// row must also be selected in the selection model, so a mark that outlasts its selection counts
// as nothing selected.
std::string SelectedText(const CRecordListCtrl& list) {
  const int mark = list.GetSelectionMark();
  return mark < 0 || !list.selectionModel()->isRowSelected(mark, QModelIndex()) ? "" : list.GetItemText(mark, 0);
}

// CFormState has two lists, and the tests call this before a command to say whether it is meant
// for states or locations. The window is activated first because Qt gives keyboard focus only
// inside the active window.
void Focus(CRecordListCtrl* list) {
  list->window()->activateWindow();
  list->setFocus();
}

// The one size keeps the saved snapshots of the forms alike. A CPageView is also refreshed here,
// since these forms are made outside the main window and their lists must be filled before a test
// reads them.
void Show(QWidget& form) {
  form.resize(720, 360);
  form.show();
  if (auto* page = qobject_cast<CPageView*>(&form)) page->OnRefresh();
}

// Finds the button by its object name, "ok" or "cancel" in these tests; the dialog must have a
// button of that name.
void Click(QWidget& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

// Answers the windows a command opens: name dialogs with the queued names,
// the state dialog with its step, the industry dialog with its step,
// removal questions with Yes. Records the captions and the names shown.
class Answers {
 public:
  // The script's callback holds this object's address, so an Answers must stay where it was made.
  // The tests keep it as a local or behind a unique_ptr and never copy or move it.
  Answers() : script_([this](QWidget& modal) { Answer(modal); }) {}

  // Each name dialog uses up one entry, whether it asks for an area code, a location or a status.
  // A dialog that opens after the last entry is cancelled.
  std::deque<std::string> names;                // for CDlgOne, in turn
  // Must be set before a state dialog opens, because calling an empty std::function throws. The
  // step also has to close the dialog itself, or the command that opened it never returns.
  std::function<void(CDlgTwo&)> state;          // runs queued, so it may open name dialogs
  std::function<void(CDlgIndustry&)> industry;  // clicks OK or Cancel
  // Holds the windows in the order they opened, removal questions included. A state dialog
  // therefore comes before the area code dialogs opened from it: "State : Add", then "Add: Area
  // Code".
  std::vector<std::string> captions;
  std::vector<std::string> initialTexts;

 private:
  // Picks the answer by the window's class. The caption is recorded before any branch, so it is
  // there even for a window that is cancelled or unexpected. Each branch leads to the window being
  // closed, at once or by its step, because the command under test waits in the modal loop until
  // then.
  void Answer(QWidget& modal) {
    captions.push_back(modal.windowTitle().toStdString());
    if (auto* dialog = qobject_cast<CDlgOne*>(&modal)) {
      // Read before the queued name overwrites it: this is what the form offered, empty for Add
      // and the stored name for Edit.
      initialTexts.push_back(dialog->NameEdit()->text().toStdString());
      if (names.empty()) return dialog->reject();
      dialog->NameEdit()->setText(QString::fromStdString(names.front()));
      names.pop_front();
      return Click(*dialog, "ok");
    }
    if (auto* dialog = qobject_cast<CDlgTwo*>(&modal)) {
      // The script looks for new windows only between its answers: the
      // step runs from the dialog's own loop.
      ModalScript::Later(dialog, [this, dialog] { state(*dialog); });
      return;
    }
    if (auto* dialog = qobject_cast<CDlgIndustry*>(&modal)) return industry(*dialog);
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      // A box without a Yes button falls through to the failure below and is closed there, so the
      // test reports it instead of hanging.
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes->click();
    }
    ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
    modal.close();
  }

  // Declared last, so it is constructed after the queues and steps its callback uses and destroyed
  // before them.
  ModalScript script_;
};

// Takes only the first column of the dialog's area list. It reads the live dialog, so the steps
// call it before they click a button that closes it.
std::vector<std::string> AreaCodes(const CDlgTwo& dialog) {
  std::vector<std::string> codes;
  for (const auto& row : RowsOf(*dialog.AreaList())) codes.push_back(row[0]);
  return codes;
}

class PlaceFormsTest : public LookupFormTest {
 protected:
  // Gives each test the same small set of records, with an order of storing that differs from the
  // order by name where the lists sort. The counts and texts expected at the end of the tests rest
  // on these rows.
  void SetUp() override {
    LookupFormTest::SetUp();
    RegisterLibrary(KVPARSING_PATH);
    // CASCADE also empties the tables that refer to these three. Raising client_min_messages to
    // warning silences the notice PostgreSQL would give for each of those.
    world_.Sql("SET client_min_messages TO warning; TRUNCATE state, industry, candidate_status CASCADE");
    // Texas is stored before Ohio, so a list that shows Ohio first has been sorted by name and not
    // by id.
    world_.Sql("INSERT INTO state (full_name, short_name) VALUES ('Texas', 'TX'), ('Ohio', 'OH')");
    // The unnest call makes one row for each array element: Texas gets two area codes, while Ohio
    // has none.
    world_.Sql(
        "INSERT INTO area (state_id, area_code) SELECT id, unnest(ARRAY['214', '512']) FROM state "
        "WHERE short_name = 'TX'");
    world_.Sql(
        "INSERT INTO location (state_id, name) SELECT id, unnest(ARRAY['Austin', 'Dallas']) FROM state "
        "WHERE short_name = 'TX'");
    world_.Sql("INSERT INTO location (state_id, name) SELECT id, 'Columbus' FROM state WHERE short_name = 'OH'");
    world_.Sql("INSERT INTO industry (name, status) VALUES ('Mining', false), ('Banking', true)");
    // Not in alphabetical order, so a list reading Interviewed, Hired shows that statuses keep the
    // order they were stored in.
    world_.Sql("INSERT INTO candidate_status (status_name) VALUES ('Interviewed'), ('Hired')");
    // These flags are globals that outlive a test. Cleared here, a value of 1 or true later can
    // only come from the test's own change.
    g_bStatesChanged = 0;
    g_bExpIndustriesChanged = 0;
    g_bStatusChanged = false;
  }
  // The shared parser is let go before the base fixture tears down, so that a parser loaded with
  // this test's states is not carried into the next test.
  void TearDown() override {
    ReleaseSharedParser();
    LookupFormTest::TearDown();
  }

  // Joins the codes in the order they were stored, as in "987,989". Without coalesce the aggregate
  // over no rows would be null; with it, a state without codes and an unknown state both give an
  // empty string.
  std::string AreasOf(const char* state) {
    return Sql(
        "SELECT coalesce(string_agg(a.area_code, ',' ORDER BY a.id), '') FROM area a JOIN state s ON s.id = "
        "a.state_id WHERE s.full_name = '" +
        std::string(state) + "'");
  }
  std::string LocationsOf(const char* state) {
    return Sql(
        "SELECT coalesce(string_agg(l.name::text, ',' ORDER BY l.id), '') FROM location l JOIN state s ON s.id = "
        "l.state_id WHERE s.full_name = '" +
        std::string(state) + "'");
  }
};

// Each page command shows its form refreshed; leaving the states page
// destroys its form, and coming back makes and refreshes a new one.
TEST_F(PlaceFormsTest, ThePageCommandsShowTheFormsRefreshed) {
  gc_user.SetFirstName(kFirstName);
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.Command(cmd::kStatesAndLocations)->trigger();
  // A QPointer turns null when its object is destroyed, which lets the test check further down
  // that leaving the page destroyed the form. A plain pointer would dangle.
  QPointer<CFormState> states = qobject_cast<CFormState*>(frame.ViewManager().ActiveView());
  ASSERT_TRUE(states);
  EXPECT_EQ(RowsOf(*states->StateList()), (Rows{{"Ohio", "OH"}, {"Texas", "TX"}}));

  // Stored directly in the database while the states form is open, so Utah can appear later only
  // if the new form reads the table again.
  world_.Sql("INSERT INTO state (full_name, short_name) VALUES ('Utah', 'UT')");
  frame.Command(cmd::kIndustries)->trigger();
  auto* industries = qobject_cast<CFormIndustry*>(frame.ViewManager().ActiveView());
  ASSERT_NE(industries, nullptr);
  EXPECT_EQ(RowsOf(*industries->List()), (Rows{{"Banking", "Yes"}, {"Mining", "No"}}));
  EXPECT_TRUE(states.isNull());
  // The main window's Add reaches the form.
  std::vector<std::string> opened;
  {
    // Limited to this block, so the script answers only the window opened by Add and is gone
    // before the next page commands run.
    ModalScript script([&](QWidget& modal) {
      opened.push_back(modal.windowTitle().toStdString());
      modal.close();
    });
    frame.Command(cmd::kAdd)->trigger();
  }
  EXPECT_EQ(opened, std::vector<std::string>{"Industry : Add"});

  frame.Command(cmd::kStatesAndLocations)->trigger();
  states = qobject_cast<CFormState*>(frame.ViewManager().ActiveView());
  ASSERT_TRUE(states);
  EXPECT_EQ(RowsOf(*states->StateList()), (Rows{{"Ohio", "OH"}, {"Texas", "TX"}, {"Utah", "UT"}}));

  frame.Command(cmd::kCandidateStatus)->trigger();
  auto* statuses = qobject_cast<CFormStatus*>(frame.ViewManager().ActiveView());
  ASSERT_NE(statuses, nullptr);
  EXPECT_EQ(RowsOf(*statuses->List()), (Rows{{"Interviewed"}, {"Hired"}}));
}

// The states are listed by their names, whatever their codes or the order
// they were stored in; each row still shows its own state's locations.
TEST_F(PlaceFormsTest, TheStatesAreListedByTheirNames) {
  // The lower-case name tests that case is ignored: "alabama" belongs before "Alaska", but in
  // plain byte order it would come last, after "Texas".
  world_.Sql("INSERT INTO state (full_name, short_name) VALUES ('Alaska', 'AK'), ('alabama', 'AL')");
  world_.Sql("INSERT INTO location (state_id, name) SELECT id, 'Juneau' FROM state WHERE short_name = 'AK'");
  CFormState form;
  Show(form);
  EXPECT_EQ(RowsOf(*form.StateList()), (Rows{{"alabama", "AL"}, {"Alaska", "AK"}, {"Ohio", "OH"}, {"Texas", "TX"}}));
  // Row 1 is Alaska, which was stored after Texas and Ohio. Its single location shows up only if
  // the row leads to its own state's id and not to the state at the same place in stored order.
  form.StateList()->SelectRow(1);
  EXPECT_EQ(RowsOf(*form.LocationList()), (Rows{{"Juneau"}}));
  form.StateList()->SelectRow(3);
  EXPECT_EQ(RowsOf(*form.LocationList()), (Rows{{"Austin"}, {"Dallas"}}));
}

// Follows one state through its whole life. Most steps work on the selection the step before has
// left, so their order matters: OnEdit after OnAdd edits the record just added, without a
// SelectRow between them.
TEST_F(PlaceFormsTest, StatesWithTheirAreaCodesAndLocationsAreAddedRenamedAndRemoved) {
  auto form = std::make_unique<CFormState>();
  Show(*form);
  CRecordListCtrl* states = form->StateList();
  CRecordListCtrl* locations = form->LocationList();
  EXPECT_EQ(RowsOf(*states), (Rows{{"Ohio", "OH"}, {"Texas", "TX"}}));
  EXPECT_EQ(SelectedText(*states), "Ohio");
  EXPECT_EQ(RowsOf(*locations), (Rows{{"Columbus"}}));
  EXPECT_EQ(locations->GetColumnText(0), "Locations (Ohio State)");

  // A state with two area codes, one of them removed again before OK: the
  // names without their blanks, the state and the code left stored.
  auto answers = std::make_unique<Answers>();
  // One name for each OnButtonAdd call in the step below. Row 1 of the area list is then "988"; it
  // is removed before OK, which leaves "987" as the only code to be stored.
  answers->names = {"987", "988"};
  std::vector<std::string> codesBeforeOk;
  answers->state = [&](CDlgTwo& dialog) {
    dialog.FullNameEdit()->setText("  Zembla ");
    dialog.ShortNameEdit()->setText("ZB");
    dialog.OnButtonAdd();
    dialog.OnButtonAdd();
    dialog.AreaList()->SelectRow(1);
    dialog.OnButtonRemove();
    codesBeforeOk = AreaCodes(dialog);
    WindowSnapshots::Save(&dialog, "StateDialog");
    Click(dialog, "ok");
  };
  // Decides that the next OnAdd opens the state dialog and not the location one.
  Focus(states);
  form->OnAdd();
  EXPECT_EQ(answers->captions, (std::vector<std::string>{"State : Add", "Add: Area Code", "Add: Area Code"}));
  EXPECT_EQ(codesBeforeOk, std::vector<std::string>{"987"});
  EXPECT_EQ(RowsOf(*states).back(), (std::vector<std::string>{"Zembla", "ZB"}));
  EXPECT_EQ(SelectedText(*states), "Zembla");
  EXPECT_EQ(locations->GetItemCount(), 0);
  EXPECT_EQ(locations->GetColumnText(0), "Locations (Zembla State)");
  EXPECT_EQ(Sql("SELECT short_name FROM state WHERE full_name = 'Zembla'"), "ZB");
  EXPECT_EQ(AreasOf("Zembla"), "987");
  EXPECT_EQ(g_bStatesChanged, 1);

  // Renamed, with one more area code; the dialog shows what is stored.
  answers = std::make_unique<Answers>();
  answers->names = {"989"};
  std::vector<std::string> shown;
  answers->state = [&](CDlgTwo& dialog) {
    // Captured before the step changes anything, so the values are those the dialog was filled
    // with from the stored record.
    shown = {dialog.FullNameEdit()->text().toStdString(), dialog.ShortNameEdit()->text().toStdString()};
    const std::vector<std::string> codes = AreaCodes(dialog);
    shown.insert(shown.end(), codes.begin(), codes.end());
    dialog.FullNameEdit()->setText("Zembla Land");
    dialog.OnButtonAdd();
    Click(dialog, "ok");
  };
  form->OnEdit();
  EXPECT_EQ(answers->captions, (std::vector<std::string>{"State : Edit", "Add: Area Code"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"Zembla", "ZB", "987"}));
  EXPECT_EQ(SelectedText(*states), "Zembla Land");
  EXPECT_EQ(AreasOf("Zembla Land"), "987,989");

  // Its locations.
  Focus(locations);
  answers = std::make_unique<Answers>();
  // Two names for the two additions and the third for the edit, which acts on "Kadar" because the
  // last record added is the one selected.
  answers->names = {" Ortelia ", "Kadar", "Kadar City"};
  form->OnAdd();
  form->OnAdd();
  EXPECT_EQ(RowsOf(*locations), (Rows{{"Ortelia"}, {"Kadar"}}));
  EXPECT_EQ(SelectedText(*locations), "Kadar");
  form->OnEdit();
  EXPECT_EQ(answers->captions, (std::vector<std::string>{"Location : Add", "Location : Add", "Location : Edit"}));
  EXPECT_EQ(answers->initialTexts, (std::vector<std::string>{"", "", "Kadar"}));
  EXPECT_EQ(LocationsOf("Zembla Land"), "Ortelia,Kadar City");
  WindowSnapshots::Save(form.get(), "FormState");

  // Removing the second location selects the one before it.
  form->OnDel();
  EXPECT_EQ(RowsOf(*locations), (Rows{{"Ortelia"}}));
  EXPECT_EQ(SelectedText(*locations), "Ortelia");
  EXPECT_EQ(LocationsOf("Zembla Land"), "Ortelia");
  answers.reset();

  // Read back by a new form: the state, its location and its area codes.
  form = std::make_unique<CFormState>();
  Show(*form);
  // The old form took its lists with it when it was replaced, so both pointers have to be fetched
  // again.
  states = form->StateList();
  locations = form->LocationList();
  // By name the order is Ohio, Texas, Zembla Land, so the state under test is row 2.
  states->SelectRow(2);
  EXPECT_EQ(RowsOf(*locations), (Rows{{"Ortelia"}}));
  answers = std::make_unique<Answers>();
  std::vector<std::string> reloaded;
  answers->state = [&](CDlgTwo& dialog) {
    reloaded = AreaCodes(dialog);
    Click(dialog, "cancel");
  };
  Focus(states);
  form->OnEdit();
  EXPECT_EQ(reloaded, (std::vector<std::string>{"987", "989"}));

  // Removing the state takes its area codes and locations with it and
  // leaves no state selected.
  form->OnDel();
  EXPECT_EQ(RowsOf(*states), (Rows{{"Ohio", "OH"}, {"Texas", "TX"}}));
  EXPECT_EQ(SelectedText(*states), "");
  EXPECT_EQ(locations->GetItemCount(), 0);
  EXPECT_EQ(Sql("SELECT count(*) FROM state WHERE full_name LIKE 'Zembla%'"), "0");
  // The pattern covers 987, 988 and 989 but neither of the Texas codes, 214 and 512. A count of
  // zero thus also shows that the code removed before OK left no row behind.
  EXPECT_EQ(Sql("SELECT count(*) FROM area WHERE area_code LIKE '98%'"), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM location WHERE name IN ('Ortelia', 'Kadar City')"), "0");
}

TEST_F(PlaceFormsTest, IndustriesKeepTheirActiveFlag) {
  // Gives one line such as "Banking=true,Mining=false". Ordering by name keeps the text
  // independent of the order the records were stored in.
  const std::string stored = "SELECT string_agg(name || '=' || status, ',' ORDER BY name) FROM industry";
  auto form = std::make_unique<CFormIndustry>();
  Show(*form);
  CRecordListCtrl* list = form->List();
  EXPECT_EQ(RowsOf(*list), (Rows{{"Banking", "Yes"}, {"Mining", "No"}}));
  EXPECT_EQ(SelectedText(*list), "Banking");

  // A new industry starts active.
  auto answers = std::make_unique<Answers>();
  // Starts with the value the check below rejects, so the test also fails if the dialog's step
  // never runs. The flag for Mining further down starts true for the same reason.
  bool tickedAtFirst = false;
  answers->industry = [&](CDlgIndustry& dialog) {
    tickedAtFirst = dialog.ActiveCheck()->isChecked();
    dialog.NameEdit()->setText(" Oil and Gas ");
    WindowSnapshots::Save(&dialog, "IndustryDialog");
    Click(dialog, "ok");
  };
  form->OnAdd();
  EXPECT_TRUE(tickedAtFirst);
  EXPECT_EQ(RowsOf(*list).back(), (std::vector<std::string>{"Oil and Gas", "Yes"}));
  EXPECT_EQ(SelectedText(*list), "Oil and Gas");
  EXPECT_EQ(Sql(stored), "Banking=true,Mining=false,Oil and Gas=true");
  EXPECT_EQ(g_bExpIndustriesChanged, 1);

  // Unticked and renamed: the row says No at once.
  answers = std::make_unique<Answers>();
  std::string shownName;
  answers->industry = [&](CDlgIndustry& dialog) {
    shownName = dialog.NameEdit()->text().toStdString();
    dialog.NameEdit()->setText("Oil");
    dialog.ActiveCheck()->setChecked(false);
    Click(dialog, "ok");
  };
  form->OnEdit();
  EXPECT_EQ(answers->captions, std::vector<std::string>{"Industry : Edit"});
  EXPECT_EQ(shownName, "Oil and Gas");
  EXPECT_EQ(RowsOf(*list).back(), (std::vector<std::string>{"Oil", "No"}));
  EXPECT_EQ(Sql(stored), "Banking=true,Mining=false,Oil=false");
  WindowSnapshots::Save(form.get(), "FormIndustry");

  // Read back by a new form; Mining ticked becomes active.
  form = std::make_unique<CFormIndustry>();
  Show(*form);
  list = form->List();
  EXPECT_EQ(RowsOf(*list), (Rows{{"Banking", "Yes"}, {"Mining", "No"}, {"Oil", "No"}}));
  answers = std::make_unique<Answers>();
  bool tickedForMining = true;
  answers->industry = [&](CDlgIndustry& dialog) {
    tickedForMining = dialog.ActiveCheck()->isChecked();
    dialog.ActiveCheck()->setChecked(true);
    Click(dialog, "ok");
  };
  // Row 1 is Mining, the industry stored as inactive. Only its box is ticked, so the name must
  // come through the edit unchanged.
  list->SelectRow(1);
  form->OnEdit();
  EXPECT_FALSE(tickedForMining);
  EXPECT_EQ(RowsOf(*list)[1], (std::vector<std::string>{"Mining", "Yes"}));

  // Removed.
  list->SelectRow(2);
  form->OnDel();
  EXPECT_EQ(RowsOf(*list), (Rows{{"Banking", "Yes"}, {"Mining", "Yes"}}));
  EXPECT_EQ(Sql(stored), "Banking=true,Mining=true");
}

TEST_F(PlaceFormsTest, CandidateStatusesAreAddedRenamedAndRemoved) {
  // Ordered by id, so a renamed status must keep its place: "Offered" becomes "Offer made" and
  // stays third.
  const std::string stored = "SELECT string_agg(status_name, ',' ORDER BY id) FROM candidate_status";
  CFormStatus form;
  Show(form);
  CRecordListCtrl* list = form.List();
  EXPECT_EQ(list->GetColumnText(0), "Candidate Status");
  EXPECT_EQ(RowsOf(*list), (Rows{{"Interviewed"}, {"Hired"}}));

  // One object serves the whole test, so the captions of Add and Edit add up in one list. Both
  // names are used by then, and the later removal needs only the Yes answer.
  Answers answers;
  answers.names = {" Offered  ", "Offer made"};
  form.OnAdd();
  EXPECT_EQ(RowsOf(*list).back(), std::vector<std::string>{"Offered"});
  EXPECT_EQ(SelectedText(*list), "Offered");
  EXPECT_EQ(Sql(stored), "Interviewed,Hired,Offered");
  EXPECT_TRUE(g_bStatusChanged);
  form.OnEdit();
  EXPECT_EQ(answers.captions, (std::vector<std::string>{"Candidate Status : Add", "Candidate Status : Edit"}));
  EXPECT_EQ(answers.initialTexts, (std::vector<std::string>{"", "Offered"}));
  EXPECT_EQ(SelectedText(*list), "Offer made");
  EXPECT_EQ(Sql(stored), "Interviewed,Hired,Offer made");
  WindowSnapshots::Save(&form, "FormStatus");

  // The row that takes the removed one's place is selected.
  list->SelectRow(0);
  form.OnDel();
  EXPECT_EQ(RowsOf(*list), (Rows{{"Hired"}, {"Offer made"}}));
  EXPECT_EQ(SelectedText(*list), "Hired");
  EXPECT_EQ(Sql(stored), "Hired,Offer made");
  // Reads the list from the database again; equal rows show that the list on screen had not
  // drifted from what is stored.
  form.OnRefresh();
  EXPECT_EQ(RowsOf(*list), (Rows{{"Hired"}, {"Offer made"}}));
}

TEST_F(PlaceFormsTest, BlankNamesAreRefusedAndTheDialogStaysOpen) {
  CFormState states;
  Show(states);
  CFormIndustry industries;
  Show(industries);
  CFormStatus statuses;
  Show(statuses);
  // One refusal to try: the command that opens a dialog, the way to blank one box, and the text
  // the balloon must then show. The cast in each fill relies on its command opening that class of
  // dialog.
  struct Case {
    const char* label;
    std::function<void()> command;
    std::function<QLineEdit*(QWidget&)> fill;  // types the blank name, gives the box the balloon must point at
    const char* balloon;
  };
  const auto one = [](QWidget& dialog) {
    QLineEdit* edit = static_cast<CDlgOne&>(dialog).NameEdit();
    edit->setText("   ");
    return edit;
  };
  // Each case leaves just one box blank, so the message can only be about that box. The first
  // fills in the short name and blanks the full name; the second edits the selected state, whose
  // full name is already there, and blanks only the short name.
  const Case cases[] = {
      {"state full name",
       [&] {
         Focus(states.StateList());
         states.OnAdd();
       },
       [](QWidget& dialog) {
         auto& two = static_cast<CDlgTwo&>(dialog);
         two.FullNameEdit()->setText("  ");
         two.ShortNameEdit()->setText("ZB");
         return two.FullNameEdit();
       },
       "You should specify Full Name field"},
      {"state short name",
       [&] {
         Focus(states.StateList());
         states.OnEdit();
       },
       [](QWidget& dialog) {
         auto& two = static_cast<CDlgTwo&>(dialog);
         two.ShortNameEdit()->setText(" ");
         return two.ShortNameEdit();
       },
       "You should specify Short Name field"},
      {"location",
       [&] {
         Focus(states.LocationList());
         states.OnAdd();
       },
       one, "You should specify Name field"},
      {"industry", [&] { industries.OnEdit(); },
       [](QWidget& dialog) {
         QLineEdit* edit = static_cast<CDlgIndustry&>(dialog).NameEdit();
         edit->setText(" \t ");
         return edit;
       },
       "You should specify Name field"},
      {"status", [&] { statuses.OnAdd(); }, one, "You should specify Name field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Stays false when no window opens, so a command that does nothing fails its case. The
    // references the queued step captures remain valid because the command does not return until
    // the dialog has closed.
    bool refused = false;
    ModalScript script([&](QWidget& modal) {
      ModalScript::Later(&modal, [&c, &refused, &modal] {
        QLineEdit* edit = c.fill(modal);
        Click(modal, "ok");
        // At most one of the three casts matches, and a window of another class leaves this null,
        // which counts as not refused.
        CBalloonTip* balloon = nullptr;
        if (auto* d = qobject_cast<CDlgOne*>(&modal)) balloon = &d->Balloon();
        if (auto* d = qobject_cast<CDlgTwo*>(&modal)) balloon = &d->Balloon();
        if (auto* d = qobject_cast<CDlgIndustry*>(&modal)) balloon = &d->Balloon();
        // All must hold at once after OK: the dialog is still open, its balloon shows the expected
        // text, and the focus is in the box that was left blank.
        refused = modal.isVisible() && balloon && balloon->IsVisible() && balloon->Popup()->Text() == c.balloon &&
                  edit->hasFocus();
        WindowSnapshots::Save(&modal, QStringLiteral("Refused ") + c.label);
        // Ends the dialog's modal loop without storing anything, so that the command returns and
        // the next case can start.
        static_cast<QDialog&>(modal).reject();
      });
    });
    c.command();
    EXPECT_TRUE(refused);
  }
  // The stored records must be just those of SetUp; the three locations are Austin, Dallas and
  // Columbus.
  EXPECT_EQ(Sql("SELECT string_agg(full_name || '/' || short_name, ',' ORDER BY id) FROM state"), "Texas/TX,Ohio/OH");
  EXPECT_EQ(Sql("SELECT count(*) FROM location"), "3");
  EXPECT_EQ(Sql("SELECT string_agg(name, ',' ORDER BY name) FROM industry"), "Banking,Mining");
  EXPECT_EQ(Sql("SELECT count(*) FROM candidate_status"), "2");
}

TEST_F(PlaceFormsTest, EditAndRemoveWithNothingSelectedDoNothing) {
  CFormState states;
  Show(states);
  CFormIndustry industries;
  Show(industries);
  CFormStatus statuses;
  Show(statuses);
  std::vector<std::string> opened;
  // Message boxes are answered with Yes and not recorded, so agreeing to a removal must still
  // change nothing when no row is selected. Any other window is recorded and fails the test.
  ModalScript script([&](QWidget& modal) {
    // The single-list forms ask their removal question first.
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) return box->button(QMessageBox::Yes)->click();
    opened.push_back(modal.metaObject()->className());
    modal.close();
  });
  // The location list goes first, while a state is still selected, so its commands do nothing for
  // want of a location and not for want of a state.
  for (CRecordListCtrl* list : {states.LocationList(), states.StateList()}) {
    list->selectionModel()->clear();
    list->setCurrentIndex({});
    Focus(list);
    for (int command : {cmd::kEdit, cmd::kRemove}) states.OnCommand(command);
  }
  for (COneListForm* form : std::initializer_list<COneListForm*>{&industries, &statuses}) {
    form->List()->selectionModel()->clear();
    for (int command : {cmd::kEdit, cmd::kRemove}) form->OnCommand(command);
  }
  EXPECT_EQ(opened, std::vector<std::string>{});
  EXPECT_EQ(Sql("SELECT count(*) FROM state") + "/" + Sql("SELECT count(*) FROM location") + "/" +
                Sql("SELECT count(*) FROM industry") + "/" + Sql("SELECT count(*) FROM candidate_status"),
            "2/3/2/2");
}

// The residence state and the employment states the parser finds.
std::string StatesIn(const std::string& resume) {
  CParserLease parser = LeaseSharedParser();
  EXPECT_EQ(parser->loadResume(Bstr(resume)), S_OK);
  Bstr residence;
  Bstr employment;
  parser->getVariable(parsing_variable::kResidenceState, &residence);
  parser->getVariable(parsing_variable::kEmploymentStates, &employment);
  return (residence.IsNull() ? "-" : residence.str()) + " " + (employment.IsNull() ? "-" : employment.str());
}

TEST_F(PlaceFormsTest, ANewStateAndItsAreaCodeAreFoundByTheParserAfterTheChange) {
  // Points to the new state in two ways: area code 987 in the phone number for the residence, and
  // the name Zembla in the job line for the employment.
  const std::string resume =
      "John A. Smith\nPhone: (987) 555-1234\n\nEXPERIENCE\n"
      "Mar 2001 - Feb 2004 Engineer, Acme Corporation, Zembla\n";
  // The parser loads its states dated a minute back, so that the change
  // moves the date past the reload margin.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '1 minute' WHERE table_id = 8");
  // Besides showing that the state is unknown so far, this makes the parser load its states before
  // the change. Without it the second parse could be the first to load them and would prove
  // nothing about a reload.
  EXPECT_EQ(StatesIn(resume), "- -");

  CFormState form;
  Show(form);
  Answers answers;
  answers.names = {"987"};
  answers.state = [](CDlgTwo& dialog) {
    dialog.FullNameEdit()->setText("Zembla");
    dialog.ShortNameEdit()->setText("ZB");
    dialog.OnButtonAdd();
    Click(dialog, "ok");
  };
  Focus(form.StateList());
  form.OnAdd();
  // Dated back again, the table is not reloaded by the parse: the form's
  // refresh after the change already did it.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '2 minutes' WHERE table_id = 8");
  EXPECT_EQ(StatesIn(resume), "ZB ZB");
}

// Checks two barriers for each lower level: the commands are not permitted, and forms created
// directly, past that check, list nothing and open no window.
TEST_F(PlaceFormsTest, OnlyAdministratorsReachTheForms) {
  const int pages[] = {cmd::kStatesAndLocations, cmd::kIndustries, cmd::kCandidateStatus};
  for (SHORT level : {CLoginInfo::kManager, CLoginInfo::kRecruiter}) {
    SCOPED_TRACE(level);
    // The menus leave the commands out and the main window's handler refuses them.
    SetNonPermittedCommands(level);
    for (int page : pages) EXPECT_FALSE(IsCommandPermitted(page)) << page;
    // A form reached all the same shows and changes nothing.
    CFormState states;
    Show(states);
    CFormIndustry industries;
    Show(industries);
    CFormStatus statuses;
    Show(statuses);
    // Counts cannot be negative, so a sum of zero means that each of the three lists is empty.
    EXPECT_EQ(states.StateList()->GetItemCount() + industries.List()->GetItemCount() + statuses.List()->GetItemCount(),
              0);
    bool opened = false;
    ModalScript script([&](QWidget& modal) {
      opened = true;
      modal.close();
    });
    // Rows are put in by hand, and the state is selected, because the lists are empty at these
    // levels. Otherwise Edit and Remove could do nothing merely for lack of a record, and the
    // check would say little about the level.
    states.StateList()->InsertRow("Texas", 0);
    states.StateList()->SelectRow(0);
    Focus(states.StateList());
    industries.List()->InsertRow("Banking", 0);
    statuses.List()->InsertRow("Hired", 0);
    for (int command : {cmd::kAdd, cmd::kEdit, cmd::kRemove}) {
      states.OnCommand(command);
      industries.OnCommand(command);
      statuses.OnCommand(command);
    }
    EXPECT_FALSE(opened);
  }
  // The permitted commands are shared state, so the administrator's set is put back before later
  // tests run. The loop then shows that the same three pages are open to that level.
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  for (int page : pages) EXPECT_TRUE(IsCommandPermitted(page)) << page;
  EXPECT_EQ(Sql("SELECT count(*) FROM state") + "/" + Sql("SELECT count(*) FROM industry") + "/" +
                Sql("SELECT count(*) FROM candidate_status"),
            "2/2/2");
}

}  // namespace
