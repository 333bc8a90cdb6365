// The resume repair page in the main window against a test database: opened
// from the result form on a known candidate or for a new resume, edited,
// saved three times (each save parses the text again) and checked in the
// database.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <utility>

#include "../KnownCandidates.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/repair/DlgEduHistory.h"
#include "manager/repair/DlgLocation.h"
#include "manager/repair/DlgSkill.h"
#include "manager/repair/DlgSkills.h"
#include "manager/repair/EduHistoryProp.h"
#include "manager/repair/FormRepair.h"
#include "manager/repair/RepairFields.h"
#include "manager/repair/RepairPropList.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/HighlightRichEdit.h"

namespace {

constexpr int kLatestResumes = 1;
constexpr int kRepairPage = 26;

// Ann Smith's resume (candidate 101): one period, the skills Java and SQL.
constexpr const char* kResume =
    "Ann Smith\n"
    "Phone: (650) 555-1001\n"
    "E-mail: <ann.smith@example.com>\n"
    "\n"
    "PROFESSIONAL EXPERIENCE\n"
    "Jan 2001 - Present\n"
    "Software Engineer, Acme Solutions Inc., Palo Alto, CA\n"
    "Designed order processing in Java and SQL on Linux.\n"
    "\n"
    "EDUCATION\n"
    "Bachelor of Computer Science\n"
    "Private mail: ann@home.example\n";

class RepairFormTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    RegisterLibrary(KVPARSING_PATH);
    InsertKnownCandidates(world_, CurrentUserId());
    world_.Sql("UPDATE candidate SET resume_text = $$" + std::string(kResume) + "$$, attach_text = '-' WHERE id = 101");
    // The main window's pages read for the user who logged on.
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    SetNonPermittedCommands(gc_user.GetAccessLevel());
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->resize(1200, 800);
    frame_->show();
    result_ = CFormResult::Of(*frame_);
    ASSERT_TRUE(result_);
    SearchLatestResumes();
  }
  // The latest resumes as they are stored now, on the result page.
  void SearchLatestResumes() {
    auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
    ASSERT_TRUE(search);
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    ASSERT_TRUE(search->Search(kLatestResumes));
    ASSERT_TRUE(finished.wait(20000));
  }
  void TearDown() override {
    frame_.reset();
    g_pIProjects.Reset();
    SetNonPermittedCommands(0);
    ReleaseSharedParser();
  }

  // The user's projects as the client lists them; gives the new one's id.
  LONG AddUsersProject(const std::string& name) {
    world_.Sql("INSERT INTO project (name, start_date, owner_id) VALUES ($$" + name + "$$, '2026-01-05', " +
               std::to_string(CurrentUserId()) + ")");
    EXPECT_EQ(CreateInstance(CLSID_ProjectsObj, &g_pIProjects), S_OK);
    EXPECT_EQ(g_pIProjects->Init(gc_user.GetUserId(), gc_user.GetAccessLevel(), 4), S_OK);
    return std::stol(world_.Scalar("SELECT id FROM project WHERE name = $$" + name + "$$"));
  }
  // The pieces of the text pane's text that are marked, in text order.
  static QStringList MarkedPieces(CFormRepair& form) {
    QStringList pieces;
    QString piece;
    for (QTextBlock block = form.TextPane()->document()->begin(); block.isValid(); block = block.next()) {
      for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
        const bool marked = fragment.fragment().charFormat().background().color() == QColor(255, 246, 49);
        if (marked) piece += fragment.fragment().text();
        if (!marked && !piece.isEmpty()) pieces << std::exchange(piece, QString());
      }
      if (!piece.isEmpty()) pieces << std::exchange(piece, QString());
    }
    return pieces;
  }

  CFormRepair* Open(int command) {
    frame_->OnCommand(command);
    EXPECT_EQ(g_nCurrentPage, kRepairPage);
    return qobject_cast<CFormRepair*>(frame_->ViewManager().View(CPageTable::Find(kRepairPage)->slot));
  }
  static void Type(QLineEdit& line, const QString& text) {
    line.setFocus();
    line.selectAll();
    QTest::keyClicks(&line, text);
    QTest::keyClick(&line, Qt::Key_Return);
  }
  // Appends a blank to the resume text, as a recruiter's edit of it.
  static void EditText(CFormRepair& form) {
    QTextCursor end = form.TextPane()->textCursor();
    end.movePosition(QTextCursor::End);
    form.TextPane()->setTextCursor(end);
    QTest::keyClicks(form.TextPane(), " ");
  }
  std::vector<std::string> Skills(LONG id) {
    return world_.Column(
        "SELECT skill || CASE WHEN manual THEN '*' ELSE '' END FROM candidate_skill "
        "WHERE candidate_id = " +
        std::to_string(id) + " ORDER BY lower(skill)");
  }
  std::string Scalar(const std::string& column, LONG id) {
    return world_.Scalar("SELECT " + column + " FROM candidate WHERE id = " + std::to_string(id));
  }

  // Selects a piece of the resume text pane.
  static void Select(CFormRepair& form, const QString& piece) {
    const int start = form.TextPane()->GetText().indexOf(piece);
    ASSERT_GE(start, 0) << piece.toStdString();
    QTextCursor cursor = form.TextPane()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(piece.size()), QTextCursor::KeepAnchor);
    form.TextPane()->setTextCursor(cursor);
  }
  static QAction* SetAsEntry(CFormRepair& form, const char* name) {
    return form.TextMenu()->findChild<QMenu*>("setAs")->findChild<QAction*>(name);
  }

  std::unique_ptr<CMainFrame> frame_;
  CFormResult* result_ = nullptr;
};

// Repairing Ann Smith: the first name typed with blanks and a skill edited
// by hand survive three saves, each of which parses the text again; each
// parsed skill and the period are stored once; the project she belongs to,
// which the user's list does not hold, stays.
TEST_F(RepairFormTest, HandEditsSurviveReparseAndSavesStoreEachSkillOnce) {
  ASSERT_EQ(result_->ResultPage().ResultList().GetItemText(0, 0), "Ann Smith");
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  CRepairPropList& grid = *form->Grid();
  EXPECT_EQ(grid.Text(repair::kFirstName), "Ann");
  EXPECT_EQ(grid.Text(repair::kLastName), "Smith");
  EXPECT_EQ(grid.Text(repair::kProject), "Any projects");
  EXPECT_EQ(grid.Text(repair::kLocation), "CA");
  EXPECT_EQ(grid.Text(repair::kEducationLocation), "Unknown");
  EXPECT_EQ(form->TextPane()->GetText(), QString(kResume));
  CSkillListCtrl& skills = *form->SkillsPane()->SkillList();
  ASSERT_EQ(skills.GetItemCount(), 1);
  EXPECT_EQ(skills.GetItemText(0, 0), "  TestJava");
  EXPECT_FALSE(form->IsModified());
  WindowSnapshots::Save(frame_.get(), "repair-form-opened");

  Type(*qobject_cast<QLineEdit*>(grid.Editor(repair::kFirstName)), "  Annie ");
  EXPECT_EQ(grid.Text(repair::kFirstName), "Annie");
  EXPECT_TRUE(form->IsModified());

  skills.SelectRow(0);
  ModalScript editSkill([](QWidget& modal) {
    auto* dialog = qobject_cast<CDlgSkill*>(&modal);
    ASSERT_TRUE(dialog) << modal.metaObject()->className();
    EXPECT_EQ(dialog->windowTitle(), "Skill : Edit");
    dialog->YearsEdit()->setText("7");
    dialog->findChild<QPushButton*>("ok")->click();
  });
  form->SkillsPane()->EditAction()->trigger();
  EXPECT_EQ(skills.GetItemText(0, 1), "7.00");
  EXPECT_EQ(Skills(101), (std::vector<std::string>{"TestJava*"}));
  EXPECT_EQ(world_.Scalar("SELECT years FROM candidate_skill WHERE candidate_id = 101"), "7");
  WindowSnapshots::Save(frame_.get(), "repair-form-edited");

  std::vector<std::string> firstSave;
  for (int save = 1; save <= 3; ++save) {
    if (save > 1) EditText(*form);
    ASSERT_TRUE(form->IsModified()) << save;
    frame_->OnCommand(cmd::kSave);
    EXPECT_FALSE(form->IsModified()) << save;
    EXPECT_EQ(Scalar("first_name", 101), "Annie") << save;
    EXPECT_EQ(Scalar("last_name", 101), "Smith") << save;
    EXPECT_EQ(Scalar("manual", 101), "1") << save;
    EXPECT_EQ(Scalar("project_id", 101), "1") << save;
    EXPECT_EQ(Scalar("email", 101), "ann.smith@example.com") << save;
    const std::vector<std::string> stored = Skills(101);
    if (save == 1) {
      firstSave = stored;
      // The parser's Java beside the hand-made TestJava, nothing twice.
      EXPECT_NE(std::find(stored.begin(), stored.end(), "Java"), stored.end());
      EXPECT_NE(std::find(stored.begin(), stored.end(), "TestJava*"), stored.end());
      EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()).size(), stored.size());
    }
    EXPECT_EQ(stored, firstSave) << save;
    EXPECT_EQ(world_.Scalar("SELECT years FROM candidate_skill WHERE candidate_id = 101 AND skill = 'TestJava'"), "7")
        << save;
    EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment WHERE candidate_id = 101"), "1") << save;
  }
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate"), "4");
  // The pane lists what is stored, the hand-made skill among them.
  form->SkillsPane()->RefreshAction()->trigger();
  EXPECT_EQ(skills.GetItemCount(), static_cast<int>(firstSave.size()));
  WindowSnapshots::Save(frame_.get(), "repair-form-saved");
}

// The main window's title names the shown candidate; a save that renames
// her shows the new name there at once, while the repair page is still shown.
TEST_F(RepairFormTest, TheTitleShowsTheNameARepairSaved) {
  ASSERT_EQ(result_->ResultPage().ResultList().GetItemText(0, 0), "Ann Smith");
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  EXPECT_TRUE(frame_->windowTitle().contains("Ann Smith")) << frame_->windowTitle().toStdString();
  Type(*qobject_cast<QLineEdit*>(form->Grid()->Editor(repair::kFirstName)), "Annie");
  frame_->OnCommand(cmd::kSave);
  ASSERT_EQ(Scalar("first_name", 101), "Annie");
  EXPECT_EQ(g_nCurrentPage, kRepairPage);
  EXPECT_EQ(frame_->windowTitle(), "Hirobe 3.4 - Resume 1 (4)   Annie Smith (ann.smith@example.com)");
}

// A skill added by hand is listed and stored; removing one asks first: No
// keeps it, Yes takes it off the list and out of the database, and the next
// Save, which parses the text again, does not bring it back.
TEST_F(RepairFormTest, SkillsAddedAndRemovedByHandAfterTheQuestion) {
  CProfileOptions().SetConfirmRemove(1);
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  CSkillListCtrl& skills = *form->SkillsPane()->SkillList();
  const auto listed = [&] {
    std::vector<std::string> rows;
    for (int row = 0; row < skills.GetItemCount(); ++row) rows.push_back(skills.GetItemText(row, 0));
    return rows;
  };
  ASSERT_EQ(listed(), (std::vector<std::string>{"  TestJava"}));
  {
    ModalScript addSkill([](QWidget& modal) {
      auto* dialog = qobject_cast<CDlgSkill*>(&modal);
      ASSERT_TRUE(dialog) << modal.metaObject()->className();
      EXPECT_EQ(dialog->windowTitle(), "Skill : Add");
      dialog->SkillEdit()->setText("Kotlin");
      dialog->YearsEdit()->setText("3");
      dialog->findChild<QPushButton*>("ok")->click();
    });
    form->SkillsPane()->AddAction()->trigger();
  }
  EXPECT_EQ(listed(), (std::vector<std::string>{"  TestJava", "  Kotlin"}));
  EXPECT_EQ(Skills(101), (std::vector<std::string>{"Kotlin*", "TestJava"}));
  EXPECT_EQ(world_.Scalar("SELECT years FROM candidate_skill WHERE candidate_id = 101 AND skill = 'Kotlin'"), "3");

  for (const char* answer : {"&No", "&Yes"}) {
    skills.SelectRow(0);
    ModalScript question([&](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, answer);
    });
    form->SkillsPane()->RemoveAction()->trigger();
    EXPECT_EQ(question.Boxes(), std::vector<std::string>{"Confirmation: Would you like to remove record?"}) << answer;
    if (std::string(answer) == "&No") {
      EXPECT_EQ(listed(), (std::vector<std::string>{"  TestJava", "  Kotlin"}));
      EXPECT_EQ(Skills(101), (std::vector<std::string>{"Kotlin*", "TestJava"}));
    }
  }
  EXPECT_EQ(listed(), (std::vector<std::string>{"  Kotlin"}));
  EXPECT_EQ(Skills(101), (std::vector<std::string>{"Kotlin*"}));

  EditText(*form);
  frame_->OnCommand(cmd::kSave);
  EXPECT_FALSE(form->IsModified());
  const std::vector<std::string> stored = Skills(101);
  EXPECT_NE(std::find(stored.begin(), stored.end(), "Kotlin*"), stored.end());
  EXPECT_EQ(std::find(stored.begin(), stored.end(), "TestJava"), stored.end());
  WindowSnapshots::Save(frame_.get(), "repair-form-skills");
}

// Print Resume from the text pane's menu: the print dialog, accepted with a
// PDF file as the printer, gets the resume text on its page.
TEST_F(RepairFormTest, PrintResumeWritesTheResumeText) {
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("resume.pdf");
  QString printerName;
  {
    ModalScript print([&](QWidget& modal) {
      auto* dialog = qobject_cast<QPrintDialog*>(&modal);
      ASSERT_TRUE(dialog) << modal.metaObject()->className();
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(pdf);
      dialog->done(QDialog::Accepted);
    });
    form->TextMenu()->findChild<QAction*>("print")->trigger();
    EXPECT_TRUE(print.Boxes().empty());
  }
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess text;
  text.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(text.waitForFinished(60000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* line : {"Ann Smith", "E-mail: <ann.smith@example.com>",
                           "Software Engineer, Acme Solutions Inc., Palo Alto, CA", "Private mail: ann@home.example"})
    EXPECT_TRUE(printed.contains(line)) << line << " not in:\n" << printed.toStdString();

  // Cancelled, nothing is printed.
  QFile::remove(pdf);
  {
    ModalScript cancel([&](QWidget& modal) {
      if (auto* dialog = qobject_cast<QPrintDialog*>(&modal)) {
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(pdf);
        dialog->done(QDialog::Rejected);
      }
    });
    frame_->OnCommand(cmd::kPrintResume);
  }
  EXPECT_FALSE(QFile::exists(pdf));
}

// Another user changes Ann Smith while her repair form is open: the save
// stores nothing and says so; Yes shows her as stored now, and the next save
// stores the recruiter's edit over it.
TEST_F(RepairFormTest, ASaveOverAnotherUsersChangeIsRefusedAndTheFormReloads) {
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  Type(*qobject_cast<QLineEdit*>(form->Grid()->Editor(repair::kFirstName)), "Annie");
  world_.Sql("UPDATE candidate SET job_title = 'Their title' WHERE id = 101");
  {
    ModalScript reload([](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&Yes");
    });
    frame_->OnCommand(cmd::kSave);
    EXPECT_EQ(reload.Boxes(),
              std::vector<std::string>{"Hirobe 3.4: The candidate was changed by another user since you opened it.\n"
                                       "Your changes were not saved. Load the record again?"});
  }
  EXPECT_EQ(Scalar("first_name || ' ' || job_title", 101), "Ann Their title");
  CRepairPropList& grid = *form->Grid();
  EXPECT_EQ(grid.Text(repair::kFirstName), "Ann");
  EXPECT_EQ(grid.Text(repair::kJobTitle), "Their title");
  EXPECT_FALSE(form->IsModified());

  Type(*qobject_cast<QLineEdit*>(grid.Editor(repair::kFirstName)), "Annie");
  frame_->OnCommand(cmd::kSave);
  EXPECT_EQ(Scalar("first_name || ' ' || job_title", 101), "Annie Their title");
}

// A resume of Ann Smith received again while her repair form is open (stored
// as the mail server stores it: a new record that finds her by her e-mail
// address) replaces her parsed skills: Edit, Add and Remove of a skill on the
// form each store nothing and say so, the form shows her as stored now, and
// no replaced skill is stored again. On the form shown afresh a skill change
// is stored.
TEST_F(RepairFormTest, SkillChangesOnAFormOpenedBeforeAResumeReceivedAgainAreRefused) {
  CProfileOptions().SetConfirmRemove(0);
  world_.Sql("UPDATE candidate SET email = 'ann.smith@example.com' WHERE id = 101");
  result_->ResultPage().ReloadSelected();
  const auto receiveAgain = [&](const std::string& skill) {
    EXPECT_EQ(world_.Scalar("SELECT idret FROM msp_IUCandidateAll(-1, 1, 'ann.smith@example.com', "
                            "'jobs@agency.example', 'Tue, 15 Dec 2026 10:00:00 +0000', 'Ann', 'Smith', "
                            "'ann.smith@example.com', '', '', 0, '', 0, 0, 0, $$" +
                            std::string(kResume) + "$$, '', 0, 0, '', 'Resume', 0, '', '<" + skill +
                            "@mail.example>', 1, 0, 0, localtimestamp, 1, 1, 0, 1, 0, '', 'CA', 0, '', 0, 0, 0, '', "
                            "'', '{}', '{{0,-1," +
                            skill + ",2,1,2026,0}}')"),
              "101");
  };
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  CSkillListCtrl& skills = *form->SkillsPane()->SkillList();
  const auto listed = [&] {
    std::vector<std::string> rows;
    for (int row = 0; row < skills.GetItemCount(); ++row) rows.push_back(skills.GetItemText(row, 0));
    return rows;
  };
  ASSERT_EQ(listed(), (std::vector<std::string>{"  TestJava"}));
  // Add names the new skill Kotlin, Edit keeps the name; both give 7 years.
  const auto fillSkillDialog = [](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) return ModalScript::Click(*box, "&Yes");
    auto* dialog = qobject_cast<CDlgSkill*>(&modal);
    ASSERT_TRUE(dialog) << modal.metaObject()->className();
    if (dialog->windowTitle() == "Skill : Add") dialog->SkillEdit()->setText("Kotlin");
    dialog->YearsEdit()->setText("7");
    dialog->findChild<QPushButton*>("ok")->click();
  };
  struct Case {
    const char* label;
    QAction* (CDlgSkills::*action)() const;
    const char* received;  // the parsed skill of the resume received meanwhile
  };
  const Case cases[] = {
      {"Edit", &CDlgSkills::EditAction, "TestGo"},
      {"Add", &CDlgSkills::AddAction, "TestRust"},
      {"Remove", &CDlgSkills::RemoveAction, "TestScala"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    receiveAgain(c.received);
    skills.SelectRow(0);
    ModalScript script(fillSkillDialog);
    (form->SkillsPane()->*c.action)()->trigger();
    EXPECT_EQ(script.Boxes(),
              std::vector<std::string>{"Hirobe 3.4: The candidate was changed by another user since you opened it.\n"
                                       "Your changes were not saved. Load the record again?"});
    EXPECT_EQ(Skills(101), std::vector<std::string>{c.received});
    EXPECT_EQ(listed(), std::vector<std::string>{std::string("  ") + c.received});
  }
  WindowSnapshots::Save(frame_.get(), "repair-form-skills-reloaded");

  skills.SelectRow(0);
  {
    ModalScript edit(fillSkillDialog);
    form->SkillsPane()->EditAction()->trigger();
    EXPECT_TRUE(edit.Boxes().empty());
  }
  EXPECT_EQ(Skills(101), std::vector<std::string>{"TestScala*"});
  EXPECT_EQ(world_.Scalar("SELECT years FROM candidate_skill WHERE candidate_id = 101"), "7");
}

// "New Resume": an empty candidate; saved twice it is stored once and listed
// once; skills can be added only once it is stored.
TEST_F(RepairFormTest, NewResumeAddsOneCandidate) {
  const int rows = result_->ResultPage().ResultList().GetItemCount();
  CFormRepair* form = Open(cmd::kNewResume);
  ASSERT_TRUE(form);
  EXPECT_EQ(frame_->windowTitle(), "Hirobe 3.4 - Create a new candidate ");
  EXPECT_EQ(form->Grid()->Text(repair::kFirstName), "");
  EXPECT_FALSE(form->SkillsPane()->AddAction()->isEnabled());
  form->TextPane()->setPlainText(
      "Zoe Quill\nE-mail: zoe.quill@example.com\nEXPERIENCE\nJan 2005 - Present\nDeveloper in Java at Initech\n");
  Type(*qobject_cast<QLineEdit*>(form->Grid()->Editor(repair::kLastName)), "Quill-Hand");
  ASSERT_TRUE(form->IsModified());
  frame_->OnCommand(cmd::kSave);
  EditText(*form);
  frame_->OnCommand(cmd::kSave);

  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate"), "5");
  const LONG id = std::stol(world_.Scalar("SELECT id FROM candidate WHERE id NOT BETWEEN 101 AND 104"));
  EXPECT_EQ(Scalar("last_name", id), "Quill-Hand");
  EXPECT_EQ(Scalar("manual", id), std::to_string(0x4000 | 0x2));
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM employment WHERE candidate_id = " + std::to_string(id)), "1");
  EXPECT_EQ(result_->ResultPage().ResultList().GetItemCount(), rows + 1);
  EXPECT_TRUE(form->SkillsPane()->AddAction()->isEnabled());
  WindowSnapshots::Save(frame_.get(), "repair-form-new-resume");
}

// "New Resume" offers the user's projects (no search choice such as "Any
// projects") and starts on the first; after Save the rows show what the
// parse stored: the experience of a five-year period, the state and county
// of the address, the e-mail address.
TEST_F(RepairFormTest, NewResumeShowsWhatItsParseStoredAndGoesToARealProject) {
  const LONG target = AddUsersProject("Repair target");
  CFormRepair* form = Open(cmd::kNewResume);
  ASSERT_TRUE(form);
  CRepairPropList& grid = *form->Grid();
  auto* projects = qobject_cast<QComboBox*>(grid.Editor(repair::kProject));
  ASSERT_TRUE(projects);
  QStringList offered;
  for (int i = 0; i < projects->count(); ++i) offered << projects->itemText(i);
  EXPECT_EQ(offered, QStringList{"Repair target"});
  EXPECT_EQ(grid.Text(repair::kProject), "Repair target");

  form->TextPane()->setPlainText(
      "Zoe Quill\n"
      "12 Main Street, Redmond, WA 98052\n"
      "E-mail: zoe.quill@example.com\n"
      "EXPERIENCE\n"
      "Jan 2010 - Jan 2015\n"
      "Developer in Java at Initech\n");
  ASSERT_TRUE(form->IsModified());
  frame_->OnCommand(cmd::kSave);
  const LONG id = std::stol(world_.Scalar("SELECT id FROM candidate WHERE id NOT BETWEEN 101 AND 104"));
  EXPECT_EQ(Scalar("project_id", id), std::to_string(target));
  EXPECT_EQ(Scalar("total_experience", id), "5");
  EXPECT_EQ(Scalar("r_state || ', ' || location", id), "WA, King");
  EXPECT_EQ(grid.Number(repair::kTotalExperience), 5.0);
  EXPECT_EQ(grid.Text(repair::kLocation), "King, WA");
  EXPECT_EQ(grid.Text(repair::kEmail), "zoe.quill@example.com");
  EXPECT_EQ(grid.Text(repair::kFirstName), "Zoe");
  EXPECT_EQ(grid.Text(repair::kProject), "Repair target");
  EXPECT_FALSE(form->IsModified());
  WindowSnapshots::Save(frame_.get(), "repair-form-new-resume-saved");
}

// Experience and job tenure read as years.months, as on the results list
// and the profile, while years stay stored: 10.42 years show 10.05 (ten
// years five months), and 12.06 typed stores 12.5 years.
TEST_F(RepairFormTest, ExperienceShowsAsYearsAndMonthsAndIsStoredInYears) {
  world_.Sql("UPDATE candidate SET total_experience = 10.42, average_job_tenure = 2.5 WHERE id = 101");
  SearchLatestResumes();
  ASSERT_EQ(result_->ResultPage().ResultList().GetItemText(0, 0), "Ann Smith");
  EXPECT_EQ(result_->ResultPage().ResultList().GetItemText(0, 5), "10.05");
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  CRepairPropList& grid = *form->Grid();
  EXPECT_DOUBLE_EQ(grid.Number(repair::kTotalExperience), 10.05);
  EXPECT_DOUBLE_EQ(grid.Number(repair::kJobTenure), 2.06);
  EXPECT_FALSE(form->IsModified());

  auto* experience = qobject_cast<QDoubleSpinBox*>(grid.Editor(repair::kTotalExperience));
  ASSERT_TRUE(experience);
  experience->setValue(12.06);
  frame_->OnCommand(cmd::kSave);
  EXPECT_EQ(Scalar("total_experience", 101), "12.5");
  EXPECT_DOUBLE_EQ(grid.Number(repair::kTotalExperience), 12.06);
  EXPECT_FALSE(form->IsModified());
}

// While the phone is typed, the text pane marks the phone the row held when
// it was selected, not each piece typed so far; after Save nothing stays marked.
TEST_F(RepairFormTest, TypingMarksOnlyTheSearchedTextAndSaveTakesTheMarksOff) {
  result_->ResultPage().GetCandidate()->put_Phone(Bstr("(650) 555-1001"));
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  auto& phone = *qobject_cast<QLineEdit*>(form->Grid()->Editor(repair::kPhone));
  phone.setFocus();
  phone.selectAll();
  QTest::keyClicks(&phone, "5");
  EXPECT_EQ(form->Grid()->CurrentId(), repair::kPhone);
  EXPECT_EQ(MarkedPieces(*form), QStringList{"(650) 555-1001"});
  QTest::keyClicks(&phone, "55-1234");
  EXPECT_EQ(MarkedPieces(*form), QStringList{"(650) 555-1001"});
  WindowSnapshots::Save(frame_.get(), "repair-form-typing");
  QTest::keyClick(&phone, Qt::Key_Return);
  frame_->OnCommand(cmd::kSave);
  EXPECT_EQ(Scalar("phone", 101), "555-1234");
  EXPECT_EQ(MarkedPieces(*form), QStringList{});
}

// The picked rows: a location chosen in the location dialog and a passage
// selected in the education history dialog are shown, and stored with their
// bits; the education passage is highlighted in the page's text.
TEST_F(RepairFormTest, PickedLocationAndEducationPassageAreStored) {
  world_.Sql(
      "INSERT INTO state (id, full_name, short_name) VALUES (900, 'Zedland', 'ZZ');"
      "INSERT INTO location (state_id, name) VALUES (900, 'Alpha'), (900, 'Beta')");
  // Ann, as the result list holds her, lives in that state at no location.
  ComPtr<ICandidate> ann = result_->ResultPage().GetCandidate();
  ASSERT_TRUE(ann);
  ann->put_RState(Bstr("ZZ"));
  ann->put_Location(Bstr(""));
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  CRepairPropList& grid = *form->Grid();
  EXPECT_EQ(grid.Text(repair::kLocation), "ZZ");
  const auto button = [&grid](int data) {
    return grid.Tree()->itemWidget(grid.Row(data), 1)->findChild<QToolButton*>();
  };

  {
    ModalScript pickLocation([](QWidget& modal) {
      auto* dialog = qobject_cast<CDlgLocation*>(&modal);
      ASSERT_TRUE(dialog) << modal.metaObject()->className();
      CRecordListCtrl& places = *dialog->RightList();
      for (int row = 0; row < places.GetItemCount(); ++row)
        if (places.GetItemText(row, 0) == "Beta") places.SelectRow(row);
      dialog->findChild<QPushButton*>("ok")->click();
    });
    button(repair::kLocation)->click();
  }
  EXPECT_EQ(grid.Text(repair::kLocation), "Beta, ZZ");

  const QString passage = "Bachelor of Computer Science";
  const int begin = QString(kResume).indexOf(passage);
  {
    ModalScript pickPassage([&](QWidget& modal) {
      auto* dialog = qobject_cast<CDlgEduHistory*>(&modal);
      ASSERT_TRUE(dialog) << modal.metaObject()->className();
      QTextCursor cursor = dialog->ResumeView()->textCursor();
      cursor.setPosition(begin);
      cursor.setPosition(begin + static_cast<int>(passage.size()), QTextCursor::KeepAnchor);
      dialog->ResumeView()->setTextCursor(cursor);
      dialog->findChild<QPushButton*>("ok")->click();
    });
    button(repair::kEducation)->click();
  }
  EXPECT_EQ(grid.Text(repair::kEducation), passage);
  EXPECT_EQ(form->EducationItem()->GetBeginOffset(), begin);
  EXPECT_EQ(form->TextPane()->textCursor().selectedText(), passage);  // highlighted, left selected
  WindowSnapshots::Save(frame_.get(), "repair-form-picked");

  frame_->OnCommand(cmd::kSave);
  EXPECT_EQ(Scalar("r_state", 101), "ZZ");
  EXPECT_EQ(Scalar("location", 101), "Beta");
  EXPECT_EQ(Scalar("begin_offset_edu", 101), std::to_string(begin));
  EXPECT_EQ(Scalar("end_offset_edu", 101), std::to_string(begin + passage.size()));
  EXPECT_EQ(Scalar("manual", 101), std::to_string(0x10 | 0x200));
}

// A selected text is offered only where it fits; an e-mail address taken
// from the text counts as the recruiter's and outlives the reparse.
TEST_F(RepairFormTest, SetResumeTextAsEmailKeepsItThroughTheReparse) {
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  struct Case {
    const char* piece;
    const char* entry;
    bool enabled;
  };
  const Case cases[] = {
      {"ann@home.example", "E-Mail Address", true},
      {"ann@home.example", "First Name", true},
      {"Private mail: ann@home.example", "E-Mail Address", false},  // blanks
      {"(650) 555-1001", "Phone", true},
      {"(650) 555-1001", "Last Name", false},                      // digits
      {"Acme Solutions Inc., Palo Alto, CA", "Last Name", false},  // 34 characters
      {"Smith\nPhone", "First Name", false},                       // two lines
      {"Smith\nPhone", "Education History", true},
  };
  for (const Case& c : cases) {
    Select(*form, QString(c.piece));
    EXPECT_EQ(SetAsEntry(*form, c.entry)->isEnabled(), c.enabled) << c.piece << " as " << c.entry;
  }

  Select(*form, "ann@home.example");
  SetAsEntry(*form, "E-Mail Address")->trigger();
  EXPECT_EQ(form->Grid()->Text(repair::kEmail), "ann@home.example");
  ASSERT_TRUE(form->IsModified());
  frame_->OnCommand(cmd::kSave);
  EXPECT_EQ(Scalar("email", 101), "ann@home.example");
  EXPECT_EQ(Scalar("manual", 101), std::to_string(0x4));
  EXPECT_EQ(Scalar("first_name", 101), "Ann");
}

// A mailed resume whose text names nobody was named by its sender; the
// reparse of a save gives the name again from the stored sender.
TEST_F(RepairFormTest, AMailedResumeThatNamesNobodyKeepsItsSendersNameThroughTheReparse) {
  world_.Sql(
      "UPDATE candidate SET resume_text = $$Data analyst with Java and SQL.\nPhone: (650) 555-1001\n"
      "E-mail: <ann.smith@example.com>\n\nPROFESSIONAL EXPERIENCE\nJan 2001 - Present\n"
      "Software Engineer, Acme Solutions Inc., Palo Alto, CA\nDesigned order processing in Java and SQL on Linux.\n$$, "
      "from1 = '\"Tendai Moyo\" <tendai.moyo@example.com>', first_name = 'Tendai', last_name = 'Moyo' WHERE id = 101");
  SearchLatestResumes();
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  EditText(*form);
  ASSERT_TRUE(form->IsModified());
  ModalScript script([](QWidget& modal) { modal.close(); });
  frame_->OnCommand(cmd::kSave);
  EXPECT_TRUE(script.Boxes().empty()) << script.Boxes().front();
  EXPECT_EQ(Scalar("first_name || ' ' || last_name", 101), "Tendai Moyo");
}

// With no row selected on the result list the page shows no candidate: empty
// values, no skills, no skill commands; Save stores nothing.
TEST_F(RepairFormTest, ResumeRepairWithoutSelectedRowShowsNothing) {
  result_->ResultPage().ResultList().selectionModel()->clear();
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->Candidate());
  EXPECT_EQ(form->Grid()->Text(repair::kFirstName), "");
  EXPECT_EQ(form->Grid()->Number(repair::kSalary), 0.0);
  EXPECT_EQ(form->Grid()->Text(repair::kProject), "Any projects");
  EXPECT_EQ(form->SkillsPane()->SkillList()->GetItemCount(), 0);
  EXPECT_FALSE(form->SkillsPane()->AddAction()->isEnabled());
  EXPECT_FALSE(form->SkillsPane()->EditAction()->isEnabled());

  Type(*qobject_cast<QLineEdit*>(form->Grid()->Editor(repair::kFirstName)), "Nobody");
  ModalScript script([](QWidget& modal) { modal.close(); });
  frame_->OnCommand(cmd::kSave);
  EXPECT_EQ(script.Boxes().size(), 1u);
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate WHERE first_name = 'Nobody'"), "0");
}

// Result Screen with unsaved changes asks; No leaves them unsaved and shows
// the result page.
TEST_F(RepairFormTest, ResultScreenAsksAndNoSavesNothing) {
  CFormRepair* form = Open(cmd::kResumeRepair);
  ASSERT_TRUE(form);
  Type(*qobject_cast<QLineEdit*>(form->Grid()->Editor(repair::kLastName)), "Smythe");
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&No");
  });
  form->TextMenu()->findChild<QAction*>("resultScreen")->trigger();
  EXPECT_EQ(script.Boxes(), (std::vector<std::string>{"Hirobe: Would you like to save changes?"}));
  EXPECT_EQ(g_nCurrentPage, 4);
  EXPECT_EQ(Scalar("last_name", 101), "Smith");
}

}  // namespace
