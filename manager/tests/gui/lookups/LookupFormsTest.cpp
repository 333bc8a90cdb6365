// The lookup forms of the record-and-synonym shape against a test database,
// driven as an administrator would: a record added, renamed and removed, a
// synonym added, renamed and removed, each stored at once; blank names
// refused; Edit and Remove with nothing selected do nothing; the education
// levels keep the order set with Up and Down; a new degree abbreviation is
// known to the parser after the change; the forms barred to the other levels.

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SharedCollections.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/FormCountry.h"
#include "manager/lookup/FormEdu.h"
#include "manager/lookup/FormEduSubj.h"
#include "manager/lookup/FormName.h"
#include "manager/projects/ProjectChangeFlags.h"
#include "manager/search/PageEdu.h"
#include "parsing/KVParsing.h"
#include "parsing/ParsingVariables.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Drives four lookup forms through their own commands and checks the outcome in the form's lists
// and, by SQL, in the tables behind them. The fixture logs on, creates the shared collections and
// refills the lookup tables before each test. A test then shows a form, gives the record or the
// synonym list the focus, since add, edit and remove act on the focused list, and runs the command
// while a modal script answers the dialog that opens. Change flags, command rights and the parser
// are shared between forms, so the tests set or reset them around the steps that depend on them.
std::vector<std::string> Rows(const CRecordListCtrl& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0));
  return rows;
}

// A negative mark means no row is selected and gives an empty string. Where a test must prove that
// nothing is selected, it reads the mark itself and expects -1.
std::string SelectedText(const CRecordListCtrl& list) {
  const int mark = list.GetSelectionMark();
  return mark < 0 ? "" : list.GetItemText(mark, 0);
}

// Answers a removal question with Yes and a name dialog with the name; the
// captions and initial texts of the name dialogs it saw.
class NameAnswers {
 public:
  // The callback captures this, so the object must stay at one address while the script lives; Run
  // keeps it in a unique_ptr for that reason.
  explicit NameAnswers(std::string name) : name_(std::move(name)), script_([this](QWidget& modal) { Answer(modal); }) {}

  // One entry for each name dialog, in the order opened. Comparing the whole vector with a single
  // caption therefore also proves that the command opened exactly one dialog.
  std::vector<std::string> captions;
  std::vector<std::string> initialTexts;

 private:
  // Called with the modal window that is up. Each path clicks a button or closes the window,
  // because the form's command does not return while its dialog is open.
  void Answer(QWidget& modal) {
    if (auto* dialog = qobject_cast<CDlgOne*>(&modal)) {
      captions.push_back(dialog->windowTitle().toStdString());
      // Read before setText below replaces it: an edit must open with the present name, such as
      // "Zeta", while the answer typed is "Zeta One".
      initialTexts.push_back(dialog->NameEdit()->text().toStdString());
      WindowSnapshots::Save(dialog, "LookupNameDialog");
      dialog->NameEdit()->setText(QString::fromStdString(name_));
      dialog->findChild<QPushButton*>("ok")->click();
      return;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      // A message box without a Yes button is not a removal question; it falls through to the
      // failure below.
      if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes->click();
    }
    // Recorded as a failure and then closed, so that an unforeseen window fails the test instead
    // of blocking it.
    ADD_FAILURE() << "unexpected window " << modal.metaObject()->className();
    modal.close();
  }

  std::string name_;
  // Declared last, so it is built after the name and the vectors its callback uses and destroyed
  // before them.
  ModalScript script_;
};

// Gives each test the same small set of records: three education levels, and two each of subjects,
// countries and first names. In every table one record has synonyms and at least one has none, so
// a synonym list that does not follow the selection shows up.
class LookupFormsTest : public LoggedOnTest {
 protected:
  // The base class logs on first, as the steps after it need the database and the user. A failed
  // ASSERT here ends the setup, and the test body is then not run.
  void SetUp() override {
    LoggedOnTest::SetUp();
    RegisterLibrary(KVPARSING_PATH);
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    // The barred commands are global and one test below changes them, so each test starts by
    // setting the administrator's.
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
    // The optional holds a value only on failure.
    ASSERT_FALSE(CreateSharedCollections().has_value());
    // CASCADE also empties the tables that refer to these four, the synonym tables among them, so
    // the counts in the tests are exactly those of the rows inserted below. The message level
    // keeps the server's notices about the cascade quiet.
    world_.Sql(
        "SET client_min_messages TO warning; "
        "TRUNCATE first_name, country, education_level, education_subject CASCADE");
    // The levels are numbered 1 to 3 without gaps; the order test relies on this when it expects a
    // new degree to get level 4.
    world_.Sql(
        "INSERT INTO education_level (name, level_order) VALUES ('Master', 1), ('Bachelor', 2), ('Associate', 3)");
    // unnest yields one row for each array element, so both abbreviations are stored with the id
    // of Bachelor, whatever id the sequence gave it.
    world_.Sql(
        "INSERT INTO education_level_synonym (level_id, name) SELECT id, unnest(ARRAY['B.S.', 'B.A.']) "
        "FROM education_level WHERE name = 'Bachelor'");
    world_.Sql("INSERT INTO education_subject (name) VALUES ('Computer Science'), ('Economics')");
    world_.Sql(
        "INSERT INTO education_subject_synonym (subject_id, name) SELECT id, 'CS' FROM education_subject "
        "WHERE name = 'Computer Science'");
    world_.Sql("INSERT INTO country (name) VALUES ('Germany'), ('United Kingdom')");
    world_.Sql(
        "INSERT INTO country_synonym (country_id, name) SELECT id, unnest(ARRAY['UK', 'Great Britain']) "
        "FROM country WHERE name = 'United Kingdom'");
    world_.Sql("INSERT INTO first_name (name) VALUES ('Robert'), ('William')");
    world_.Sql(
        "INSERT INTO first_name_synonym (first_name_id, name) SELECT id, unnest(ARRAY['Bill', 'Will']) "
        "FROM first_name WHERE name = 'William'");
  }
  // Gives back the shared parser and the collections that SetUp created, so the next test builds
  // its own on its own rows.
  void TearDown() override {
    ReleaseSharedParser();
    ReleaseSharedCollections();
  }

  // The rows are expected only after OnRefresh, which reads them from the database; tests that
  // look at the lists go through here first.
  static void Show(CLookupForm& form) {
    form.resize(640, 360);
    form.show();
    form.OnRefresh();
  }

  // The window is activated before the list takes the focus, because in Qt a widget gets the
  // keyboard focus only within the active window. The focused list decides whether OnAdd, OnEdit
  // and OnDel treat a record or a synonym.
  static void Focus(CRecordListCtrl* list) {
    list->window()->activateWindow();
    list->setFocus();
  }

  // Runs the form's command while the name dialog is answered with the name.
  static NameAnswers* Run(std::unique_ptr<NameAnswers>& answers, const std::string& name,
                          const std::function<void()>& action) {
    // A new object for each command, so captions and initial texts hold only what this command
    // opened. The caller owns it and can read it after the action; the pointer returned is the
    // same object, not a second owner.
    answers = std::make_unique<NameAnswers>(name);
    action();
    return answers.get();
  }

  // The first value of the result as text, which is why counts are compared with strings such as
  // "1".
  std::string Sql(const std::string& query) { return world_.Scalar(query); }
};

// What differs between the forms: the tables to query, the rows expected from the fixture and the
// dialog captions. The captions are compared exactly, down to the blank before the colon that some
// have and others lack.
struct FormCase {
  const char* label;
  std::function<std::unique_ptr<CLookupForm>()> make;
  const char* table;
  const char* synonymTable;
  // Column of the synonym table that holds the id of the record, used to join the two in the
  // queries.
  const char* parentColumn;
  std::vector<std::string> rows;  // as loaded
  // Synonyms of the last entry in rows, empty where the fixture gives that record none.
  std::vector<std::string> synonymsOfLast;
  const char* recordAdd;
  const char* recordEdit;
  const char* synonymAdd;
  const char* synonymEdit;
};

// One walk through all commands for each form: add and rename a record, add two synonyms, rename
// and remove the second, then remove the record. Each step works on the row the step before left
// selected, so the order cannot be changed freely.
TEST_F(LookupFormsTest, EachFormAddsRenamesAndRemovesRecordsAndSynonyms) {
  const FormCase cases[] = {
      {"FormEdu",
       [] { return std::make_unique<CFormEdu>(); },
       "education_level",
       "education_level_synonym",
       "level_id",
       {"Master", "Bachelor", "Associate"},
       {},
       "Degree Name : Add",
       "Degree Name : Edit",
       "Degree Abbreviation : Add",
       "Degree Abbreviation : Edit"},
      {"FormEduSubj",
       [] { return std::make_unique<CFormEduSubj>(); },
       "education_subject",
       "education_subject_synonym",
       "subject_id",
       {"Computer Science", "Economics"},
       {},
       "Education Subject: Add",
       "Education Subject: Edit",
       "Synonyms: Add",
       "Synonyms: Edit"},
      {"FormCountry",
       [] { return std::make_unique<CFormCountry>(); },
       "country",
       "country_synonym",
       "country_id",
       {"Germany", "United Kingdom"},
       {"UK", "Great Britain"},
       "Country: Add",
       "Country : Edit",
       "Synonyms: Add",
       "Synonym : Edit"},
      {"FormName",
       [] { return std::make_unique<CFormName>(); },
       "first_name",
       "first_name_synonym",
       "first_name_id",
       {"Robert", "William"},
       {"Bill", "Will"},
       "Name : Add",
       "Name : Edit",
       "Nickname : Add",
       "Nickname : Edit"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string table = c.table;
    const std::string synonyms = c.synonymTable;
    std::unique_ptr<CLookupForm> form = c.make();
    Show(*form);
    CRecordListCtrl* records = form->RecordList();
    CRecordListCtrl* synonymList = form->SynonymList();
    EXPECT_EQ(Rows(*records), c.rows);
    // Loading selects the first row by itself.
    EXPECT_EQ(records->GetSelectionMark(), 0);
    // Moves off the first row, so the synonym list has to follow: for countries it then shows "UK"
    // and "Great Britain", for education levels nothing, as Associate has none.
    records->SelectRow(records->GetItemCount() - 1);
    EXPECT_EQ(Rows(*synonymList), c.synonymsOfLast);
    EXPECT_EQ(synonymList->GetColumnText(0), "Synonyms (" + c.rows.back() + ")");

    // A record: the blanks around its name cut, appended, selected, stored.
    std::unique_ptr<NameAnswers> answers;
    Focus(records);
    Run(answers, "  Zeta  ", [&] { form->OnAdd(); });
    EXPECT_EQ(answers->captions, std::vector<std::string>{c.recordAdd});
    EXPECT_EQ(Rows(*records).back(), "Zeta");
    EXPECT_EQ(SelectedText(*records), "Zeta");
    // The new record is now the selected one and has no synonyms yet, so those of the record
    // selected before must be gone from the list.
    EXPECT_EQ(Rows(*synonymList), std::vector<std::string>{});
    EXPECT_EQ(Sql("SELECT count(*) FROM " + table + " WHERE name = 'Zeta'"), "1");

    Run(answers, "Zeta One", [&] { form->OnEdit(); });
    EXPECT_EQ(answers->captions, std::vector<std::string>{c.recordEdit});
    EXPECT_EQ(answers->initialTexts, std::vector<std::string>{"Zeta"});
    EXPECT_EQ(SelectedText(*records), "Zeta One");
    // Matches every name starting with Zeta, so a rename that left the old row beside the new one
    // would give two names instead of one.
    EXPECT_EQ(Sql("SELECT string_agg(name::text, ',') FROM " + table + " WHERE name LIKE 'Zeta%'"), "Zeta One");

    // Its synonyms.
    Focus(synonymList);
    Run(answers, "ZO", [&] { form->OnAdd(); });
    EXPECT_EQ(answers->captions, std::vector<std::string>{c.synonymAdd});
    Run(answers, "Z1", [&] { form->OnAdd(); });
    EXPECT_EQ(Rows(*synonymList), (std::vector<std::string>{"ZO", "Z1"}));
    // Reads the synonyms through their parent record, so one stored under the wrong record would
    // not appear. Ordering by id keeps the joined text stable: "ZO,Z1".
    const std::string ofZeta = "SELECT string_agg(s.name::text, ',' ORDER BY s.id) FROM " + synonyms + " s JOIN " +
                               table + " r ON r.id = s." + c.parentColumn + " WHERE r.name = 'Zeta One'";
    EXPECT_EQ(Sql(ofZeta), "ZO,Z1");
    Run(answers, "Z-1", [&] { form->OnEdit(); });
    EXPECT_EQ(answers->captions, std::vector<std::string>{c.synonymEdit});
    EXPECT_EQ(answers->initialTexts, std::vector<std::string>{"Z1"});
    EXPECT_EQ(Sql(ofZeta), "ZO,Z-1");
    WindowSnapshots::Save(form.get(), c.label);

    // Removing the second synonym selects the one before it.
    Run(answers, "", [&] { form->OnDel(); });
    EXPECT_EQ(Rows(*synonymList), std::vector<std::string>{"ZO"});
    EXPECT_EQ(SelectedText(*synonymList), "ZO");
    EXPECT_EQ(Sql(ofZeta), "ZO");

    // Removing the record empties the synonyms and leaves no record selected.
    Focus(records);
    Run(answers, "", [&] { form->OnDel(); });
    // Back to the fixture's rows, in their loaded order.
    EXPECT_EQ(Rows(*records), c.rows);
    EXPECT_EQ(records->GetSelectionMark(), -1);
    EXPECT_EQ(synonymList->GetItemCount(), 0);
    EXPECT_EQ(Sql("SELECT count(*) FROM " + table + " WHERE name LIKE 'Zeta%'"), "0");
    // "ZO" was still stored when its record was removed, so zero here shows that the synonyms go
    // with the record.
    EXPECT_EQ(Sql("SELECT count(*) FROM " + synonyms + " WHERE name LIKE 'Z%'"), "0");
  }
}

// Every stored change raises the flag of the pages that list the form's table
// (the first names share the projects' flag; countries have none); a name
// dialog cancelled raises nothing.
TEST_F(LookupFormsTest, EachStoredChangeRaisesOnlyItsFormsChangeFlag) {
  struct Case {
    const char* label;
    std::function<std::unique_ptr<CLookupForm>()> make;
    const char* raised;  // null: none
  } cases[] = {
      {"FormEdu", [] { return std::make_unique<CFormEdu>(); }, "levels"},
      {"FormEduSubj", [] { return std::make_unique<CFormEduSubj>(); }, "subjects"},
      {"FormCountry", [] { return std::make_unique<CFormCountry>(); }, nullptr},
      {"FormName", [] { return std::make_unique<CFormName>(); }, "projects"},
  };
  // Lowers all three flags, not just the one expected, so a flag raised by an earlier step or form
  // cannot count for the next.
  const auto lower = [] {
    g_bEduLevelsChanged = 0;
    g_bEduSubjectsChanged = 0;
    g_bProjectsChanged = false;
  };
  // The raised flags by name. Comparing the whole list with the expected one also catches a form
  // that raises another form's flag.
  const auto raised = [] {
    std::vector<std::string> flags;
    if (g_bEduLevelsChanged) flags.push_back("levels");
    if (g_bEduSubjectsChanged) flags.push_back("subjects");
    if (g_bProjectsChanged) flags.push_back("projects");
    return flags;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::vector<std::string> expected =
        c.raised ? std::vector<std::string>{c.raised} : std::vector<std::string>{};
    std::unique_ptr<CLookupForm> form = c.make();
    Show(*form);
    std::unique_ptr<NameAnswers> answers;
    // Flags are lowered right before the action, so what is raised afterwards comes from this one
    // command. The steps follow on from each other through the selection, as in the walk above.
    const auto step = [&](const char* what, CRecordListCtrl* list, const std::string& name,
                          const std::function<void()>& action) {
      lower();
      Focus(list);
      Run(answers, name, action);
      EXPECT_EQ(raised(), expected) << what;
    };
    step("record added", form->RecordList(), "Zeta", [&] { form->OnAdd(); });
    step("record renamed", form->RecordList(), "Zeta One", [&] { form->OnEdit(); });
    step("synonym added", form->SynonymList(), "ZO", [&] { form->OnAdd(); });
    step("synonym renamed", form->SynonymList(), "Z-O", [&] { form->OnEdit(); });
    step("synonym removed", form->SynonymList(), "", [&] { form->OnDel(); });
    step("record removed", form->RecordList(), "", [&] { form->OnDel(); });

    // Ends the script of the last step, which would otherwise still be there to answer the dialogs
    // that are now to be cancelled.
    answers.reset();
    lower();
    // Removing the record left nothing selected, and OnEdit opens no dialog without a selection;
    // row 0 gives it one to cancel.
    form->RecordList()->SelectRow(0);
    Focus(form->RecordList());
    {
      ModalScript cancel([](QWidget& modal) { modal.close(); }, 10000);
      form->OnAdd();
      form->OnEdit();
    }
    EXPECT_EQ(raised(), std::vector<std::string>{}) << "nothing stored";
  }
  // The flags are globals and outlive the test, so they are left lowered.
  lower();
}

TEST_F(LookupFormsTest, ABlankNameIsRefusedAndTheDialogStaysOpen) {
  CFormCountry form;
  Show(form);
  // Both lists are tried, as adding a record and adding a synonym each open the name dialog.
  for (CRecordListCtrl* list : {form.RecordList(), form.SynonymList()}) {
    Focus(list);
    bool refused = false;
    ModalScript script([&](QWidget& modal) {
      auto* dialog = qobject_cast<CDlgOne*>(&modal);
      // Inside the lambda a failed ASSERT leaves only the lambda; refused then stays false and the
      // check after OnAdd fails as well.
      ASSERT_NE(dialog, nullptr);
      dialog->NameEdit()->setText("   ");
      dialog->findChild<QPushButton*>("ok")->click();
      // Evaluated right after the click, while the dialog is still up: it must not have closed,
      // and the balloon must be showing with this text.
      refused = dialog->isVisible() && dialog->Balloon().IsVisible() &&
                dialog->Balloon().Popup()->Text() == "You should specify Name field";
      WindowSnapshots::Save(dialog, "LookupNameDialogRefused");
      // The refused dialog stays open, so it has to be dismissed here for OnAdd to return.
      dialog->reject();
    });
    form.OnAdd();
    EXPECT_TRUE(refused) << list->objectName().toStdString();
  }
  // Only the two countries and two synonyms of the fixture remain, so neither refused name was
  // stored.
  EXPECT_EQ(Rows(*form.RecordList()), (std::vector<std::string>{"Germany", "United Kingdom"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM country"), "2");
  EXPECT_EQ(Sql("SELECT count(*) FROM country_synonym"), "2");
}

TEST_F(LookupFormsTest, EditAndRemoveWithNothingSelectedDoNothing) {
  CFormName form;
  Show(form);
  bool opened = false;
  // Stays in place for the whole test and notes any modal window, be it a name dialog or a removal
  // question.
  ModalScript script([&](QWidget& modal) {
    opened = true;
    modal.close();
  });
  for (CRecordListCtrl* list : {form.SynonymList(), form.RecordList()}) {
    // Clears the current row as well as the selection; loading has selected the first row, so it
    // must be undone for each list.
    list->selectionModel()->clear();
    Focus(list);
    form.OnEdit();
    form.OnDel();
    // The same two actions once more by way of the command ids, the route other callers take.
    form.OnCommand(cmd::kEdit);
    form.OnCommand(cmd::kRemove);
  }
  EXPECT_FALSE(opened);
  EXPECT_EQ(Sql("SELECT count(*) FROM first_name") + "/" + Sql("SELECT count(*) FROM first_name_synonym"), "2/2");
}

TEST_F(LookupFormsTest, EducationLevelsKeepTheOrderSetWithUpAndDown) {
  // The names in stored order, joined into one string; the fixture gives
  // "Master,Bachelor,Associate".
  const std::string stored = "SELECT string_agg(name::text, ',' ORDER BY level_order) FROM education_level";
  auto form = std::make_unique<CFormEdu>();
  Show(*form);
  CRecordListCtrl* records = form->RecordList();
  Focus(records);

  // Up on the first row and Down on the last change nothing.
  form->OnCommand(CFormEdu::kUpLevel);
  records->SelectRow(2);
  form->OnCommand(CFormEdu::kDownLevel);
  EXPECT_FALSE(form->IsOrderChanged());

  // Associate up: it stays selected and shows its own synonyms.
  form->OnCommand(CFormEdu::kUpLevel);
  EXPECT_EQ(Rows(*records), (std::vector<std::string>{"Master", "Associate", "Bachelor"}));
  EXPECT_EQ(SelectedText(*records), "Associate");
  EXPECT_EQ(Rows(*form->SynonymList()), std::vector<std::string>{});
  EXPECT_TRUE(form->IsOrderChanged());
  EXPECT_EQ(Sql(stored), "Master,Bachelor,Associate");  // kept in memory only

  // Saved: stored and reloaded in the new order.
  form->OnCommand(cmd::kSave);
  EXPECT_FALSE(form->IsOrderChanged());
  EXPECT_EQ(Sql(stored), "Master,Associate,Bachelor");
  EXPECT_EQ(Rows(*records), (std::vector<std::string>{"Master", "Associate", "Bachelor"}));

  // A full refresh drops a move not saved.
  records->SelectRow(2);
  // Bachelor, now last, moves above Associate in memory only; the refresh that follows reads the
  // saved order again.
  form->OnCommand(CFormEdu::kUpLevel);
  form->OnRefresh();
  EXPECT_FALSE(form->IsOrderChanged());
  EXPECT_EQ(Rows(*records), (std::vector<std::string>{"Master", "Associate", "Bachelor"}));

  // Leaving the page stores the moves; the next showing reads them back.
  records->SelectRow(0);
  // Two moves down take Master from first to last: Associate, Master, Bachelor, then Associate,
  // Bachelor, Master.
  form->OnCommand(CFormEdu::kDownLevel);
  EXPECT_EQ(SelectedText(*records), "Master");
  EXPECT_EQ(Rows(*form->SynonymList()), std::vector<std::string>{});
  form->OnCommand(CFormEdu::kDownLevel);
  EXPECT_EQ(Rows(*records), (std::vector<std::string>{"Associate", "Bachelor", "Master"}));
  EXPECT_EQ(Rows(*form->SynonymList()), std::vector<std::string>{});
  records->SelectRow(1);
  // Bachelor reached row 1 because Master moved past it, and its synonyms came along: they belong
  // to the record, not to the row.
  EXPECT_EQ(Rows(*form->SynonymList()), (std::vector<std::string>{"B.S.", "B.A."}));
  // No save command was sent; destroying the form is what stores the two moves.
  form.reset();
  EXPECT_EQ(Sql(stored), "Associate,Bachelor,Master");
  form = std::make_unique<CFormEdu>();
  Show(*form);
  EXPECT_EQ(Rows(*form->RecordList()), (std::vector<std::string>{"Associate", "Bachelor", "Master"}));

  // A new degree takes the next free level and goes last.
  std::unique_ptr<NameAnswers> answers;
  Focus(form->RecordList());
  Run(answers, "Doctorate", [&] { form->OnAdd(); });
  EXPECT_EQ(Rows(*form->RecordList()).back(), "Doctorate");
  // The levels 1 to 3 are in use after the moves, so the next free one is 4.
  EXPECT_EQ(Sql("SELECT level_order FROM education_level WHERE name = 'Doctorate'"), "4");
  EXPECT_EQ(Sql(stored), "Associate,Bachelor,Master,Doctorate");
  WindowSnapshots::Save(form.get(), "FormEduOrdered");
}

// The education level the parser finds in a resume with the degree given.
std::string EducationLevelIn(const char* degree) {
  // The degree opens the line under the EDUCATION heading and is the only part that varies, so a
  // different result comes from the degree alone.
  const std::string resume = std::string("John A. Smith\n123 Main Street\nMenlo Park, CA 94025\n\nEDUCATION\n") +
                             degree + " Computer Science, Stanford University, 1998\n";
  // Every call leases the same shared parser, so tables loaded by one call are still there for the
  // next.
  CParserLease parser = LeaseSharedParser();
  EXPECT_EQ(parser->loadResume(Bstr(resume)), S_OK);
  Bstr level;
  parser->getVariable(parsing_variable::kEducationLevel, &level);
  // A variable the parser did not set comes back null and is turned into an empty string, meaning
  // no level found.
  return level.IsNull() ? "" : level.str();
}

TEST_F(LookupFormsTest, ANewDegreeAbbreviationIsFoundByTheParserAfterTheChange) {
  // The parser loads its education table dated a minute back, so that the
  // change moves the date past the reload margin.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '1 minute' WHERE table_id = 6");
  EXPECT_EQ(EducationLevelIn("B.S."), "Bachelor");
  // The counterpart to the last check: the abbreviation is unknown until it is added. These two
  // parses also make the parser load its table before the change.
  EXPECT_EQ(EducationLevelIn("A.A.S."), "");

  CFormEdu form;
  Show(form);
  // Row 2 is Associate, so the synonym added below is stored under it, and that is the level the
  // parser must then report.
  form.RecordList()->SelectRow(2);
  ASSERT_EQ(SelectedText(*form.RecordList()), "Associate");
  std::unique_ptr<NameAnswers> answers;
  Focus(form.SynonymList());
  Run(answers, "A.A.S.", [&] { form.OnAdd(); });
  // Dated back again, the table is not reloaded by the parse: the form's
  // refresh after the change already did it.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '2 minutes' WHERE table_id = 6");
  EXPECT_EQ(EducationLevelIn("A.A.S."), "Associate");
}

TEST_F(LookupFormsTest, OnlyAdministratorsReachTheForms) {
  const int pages[] = {cmd::kEducationLevels, cmd::kEducationSubjects, cmd::kCountries, cmd::kFirstNames};
  // Only the barred commands are switched; the user logged on in SetUp stays the same. The form
  // therefore has to go by the command rights to come up empty.
  for (SHORT level : {CLoginInfo::kManager, CLoginInfo::kRecruiter}) {
    // The menus leave the commands out and their handler refuses them.
    SetNonPermittedCommands(level);
    for (int page : pages) EXPECT_FALSE(IsCommandPermitted(page)) << level << " " << page;
    // A form reached all the same shows and changes nothing.
    CFormEdu form;
    Show(form);
    EXPECT_EQ(form.RecordList()->GetItemCount(), 0);
    bool opened = false;
    ModalScript script([&](QWidget& modal) {
      opened = true;
      modal.close();
    });
    // The row is put in by hand because the list came up empty, and without a selected row Edit
    // and Remove would do nothing for that reason alone.
    form.RecordList()->InsertRow("Master", 0);
    form.RecordList()->SelectRow(0);
    Focus(form.RecordList());
    for (int command : {cmd::kAdd, cmd::kEdit, cmd::kRemove, CFormEdu::kDownLevel}) form.OnCommand(command);
    EXPECT_FALSE(opened) << level;
    EXPECT_FALSE(form.IsOrderChanged());
  }
  // Lifts the bar again, as the checks below need the administrator's rights.
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  for (int page : pages) EXPECT_TRUE(IsCommandPermitted(page)) << page;
  // The three levels of the fixture are all still stored after the add, edit and remove commands
  // of both barred levels.
  EXPECT_EQ(Sql("SELECT count(*) FROM education_level"), "3");
}

}  // namespace
