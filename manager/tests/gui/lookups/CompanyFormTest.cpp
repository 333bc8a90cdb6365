// The companies, titles and master skills pages against a test database,
// driven as an administrator would: records and synonyms of an industry
// added, renamed and removed, each stored at once; blank names refused;
// skill groups made, reloaded, changed and removed, a group stored with all
// its members or not at all; a new skill synonym known to the parser after
// the change; the pages barred to the other levels.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "manager/controls/CommandIds.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/lookup/DlgMasterSkill.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/FormCompany.h"
#include "manager/search/PageExp.h"
#include "manager/search/PageSkills.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "manager/tests/gui/LookupFormTest.h"
#include "parsing/KVParsing.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

constexpr int kCompaniesPage = 12;
constexpr int kTitlesPage = 15;
constexpr int kSkillsPage = 16;

std::vector<std::string> Rows(const CRecordListCtrl& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) rows.push_back(list.GetItemText(i, 0));
  return rows;
}

std::string SelectedText(const CRecordListCtrl& list) {
  const int mark = list.GetSelectionMark();
  return mark < 0 ? "" : list.GetItemText(mark, 0);
}

void SelectText(CRecordListCtrl& list, const std::string& text) {
  for (int i = 0; i < list.GetItemCount(); ++i)
    if (list.GetItemText(i, 0) == text) return list.SelectRow(i);
  ADD_FAILURE() << "no row " << text;
}

void Focus(CRecordListCtrl* list) {
  list->window()->activateWindow();
  list->setFocus();
}

// What the windows a command opened showed: the name dialogs' captions and
// initial texts, and every other window's text.
struct Seen {
  std::vector<std::string> captions;
  std::vector<std::string> initialTexts;
  std::vector<std::string> messages;
};

class CompanyFormTest : public LookupFormTest {
 protected:
  void SetUp() override {
    LookupFormTest::SetUp();
    RegisterLibrary(KVPARSING_PATH);
    world_.Sql("SET client_min_messages TO warning; TRUNCATE industry, company, title, master_skill CASCADE");
    world_.Sql("INSERT INTO industry (id, name) VALUES (1, 'Software'), (2, 'Banking')");
    world_.Sql("INSERT INTO company (industry_id, name) VALUES (1, 'Microsoft'), (1, 'Oracle'), (2, 'Citibank')");
    world_.Sql(
        "INSERT INTO company_synonym (company_id, name) SELECT id, 'MSFT' FROM company WHERE name = 'Microsoft'");
    world_.Sql("INSERT INTO title (industry_id, name) VALUES (1, 'Tester'), (1, 'Developer'), (2, 'Teller')");
    world_.Sql(
        "INSERT INTO title_synonym (title_id, name) SELECT id, 'Programmer' FROM title WHERE name = 'Developer'");
    // Rust belongs to the group Systems; the other skills to no group.
    world_.Sql("INSERT INTO master_skill (id, industry_id, name, group_id) VALUES (101, 1, 'Systems', 101)");
    world_.Sql(
        "INSERT INTO master_skill (id, industry_id, name, group_id) VALUES "
        "(102, 1, 'Java', 0), (103, 1, 'Rust', 101), (104, 1, 'Kotlin', 0), (105, 1, 'Go', 0), (106, 1, 'Scala', 0), "
        "(107, 2, 'Cobol', 0)");
    world_.Sql("SELECT setval('master_skill_id_seq', 200)");
    world_.Sql("INSERT INTO master_skill_synonym (skill_id, name) VALUES (106, 'Scala 3')");
    ASSERT_EQ(g_pIIndustrys->Init(0), S_OK);
  }
  void TearDown() override {
    ReleaseSharedParser();
    LookupFormTest::TearDown();
    g_nCurrentPage = 0;
  }

  // Shows the page as the main window does: the form refreshed in its mode.
  static void ShowPage(CFormCompany& form, int page) {
    g_nCurrentPage = page;
    form.resize(900, 360);
    form.show();
    form.OnRefresh();
  }

  // Runs the command while name dialogs are given `name`, questions Yes and
  // every other window is closed after its text was kept.
  static Seen Run(CFormCompany& form, int command, const std::string& name = "") {
    Seen seen;
    ModalScript script([&](QWidget& modal) {
      if (auto* dialog = qobject_cast<CDlgOne*>(&modal)) {
        seen.captions.push_back(dialog->windowTitle().toStdString());
        seen.initialTexts.push_back(dialog->NameEdit()->text().toStdString());
        dialog->NameEdit()->setText(QString::fromStdString(name));
        dialog->findChild<QPushButton*>("ok")->click();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        if (QAbstractButton* yes = box->button(QMessageBox::Yes)) return yes->click();
        seen.messages.push_back(box->text().toStdString());
        return ModalScript::Click(*box);
      }
      if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) seen.messages.push_back(error->GetText());
      modal.close();
    });
    form.OnCommand(command);
    return seen;
  }

  // Runs the command while `answer` fills the group dialog and presses OK;
  // boxes are kept in the result and closed.
  static Seen RunGroupDialog(CFormCompany& form, int command, const std::function<void(CDlgMasterSkill&)>& answer) {
    Seen seen;
    ModalScript script([&](QWidget& modal) {
      if (auto* dialog = qobject_cast<CDlgMasterSkill*>(&modal)) {
        seen.captions.push_back(dialog->windowTitle().toStdString());
        seen.initialTexts.push_back(dialog->NameEdit()->text().toStdString());
        answer(*dialog);
        if (dialog->isVisible()) dialog->findChild<QPushButton*>("ok")->click();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) seen.messages.push_back(box->text().toStdString());
      if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) seen.messages.push_back(error->GetText());
      modal.close();
    });
    form.OnCommand(command);
    return seen;
  }

  // Moves the skill named across with a double click on its row.
  static void Move(CRecordListCtrl& from, const std::string& name) {
    SelectText(from, name);
    const QModelIndex index = from.model()->index(from.GetSelectionMark(), 0);
    emit from.doubleClicked(index);
  }

  std::string Members(const std::string& group) {
    return Sql(
        "SELECT coalesce(string_agg(m.name::text, ',' ORDER BY m.id), '') FROM master_skill m "
        "JOIN master_skill g ON g.id = m.group_id AND g.id = g.group_id WHERE m.id <> g.id AND g.name = '" +
        group + "'");
  }
};

struct PageCase {
  int page;
  const char* table;
  const char* synonymTable;
  const char* parentColumn;
  const char* heading;
  std::vector<std::string> softwareRows;
  std::vector<std::string> synonymsOfSecond;
  std::vector<std::string> banking;
  const char* recordAdd;
  const char* recordEdit;
  int* changed;
};

TEST_F(CompanyFormTest, EachPageAddsRenamesAndRemovesRecordsAndSynonyms) {
  const PageCase cases[] = {
      {kCompaniesPage,
       "company",
       "company_synonym",
       "company_id",
       "Companies for Software Industry",
       {"Microsoft", "Oracle"},
       {},
       {"Citibank"},
       "Company : Add",
       "Company: Edit",
       &g_bCompaniesChanged},
      {kTitlesPage,
       "title",
       "title_synonym",
       "title_id",
       "Titles for Software Industry",
       {"Tester", "Developer"},
       {"Programmer"},
       {"Teller"},
       "Title : Add",
       "Title: Edit",
       &g_bTitlesChanged},
      {kSkillsPage,
       "master_skill",
       "master_skill_synonym",
       "skill_id",
       "Skills for Software Industry",
       {"Systems - [SKILLS GROUP]", "Java", "Rust", "Kotlin", "Go", "Scala"},
       {},
       {"Cobol"},
       "Master Skill : Add",
       "Master Skill: Edit",
       &g_bSkillsChanged},
  };
  // One form serves the three pages, as in the main window.
  CFormCompany form;
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string table = c.table;
    ShowPage(form, c.page);
    CRecordListCtrl* items = form.ItemList();
    CRecordListCtrl* synonyms = form.SynonymList();
    EXPECT_EQ(Rows(*form.IndustryList()), (std::vector<std::string>{"Banking", "Software"}));
    EXPECT_EQ(Rows(*items), c.banking);
    form.IndustryList()->SelectRow(1);
    EXPECT_EQ(Rows(*items), c.softwareRows);
    EXPECT_EQ(items->GetColumnText(0), c.heading);
    items->SelectRow(1);
    EXPECT_EQ(Rows(*synonyms), c.synonymsOfSecond);
    EXPECT_EQ(synonyms->GetColumnText(0), "Synonyms (" + c.softwareRows[1] + ")");
    WindowSnapshots::Save(&form, QString("FormCompany%1").arg(c.page));

    // A record of the selected industry: trimmed, appended, selected, stored.
    *c.changed = 0;
    Focus(items);
    Seen seen = Run(form, cmd::kAdd, "  Zeta  ");
    EXPECT_EQ(seen.captions, std::vector<std::string>{c.recordAdd});
    EXPECT_EQ(Rows(*items).back(), "Zeta");
    EXPECT_EQ(SelectedText(*items), "Zeta");
    EXPECT_EQ(synonyms->GetColumnText(0), "Synonyms (Zeta)");
    EXPECT_EQ(Sql("SELECT string_agg(industry_id::text, ',') FROM " + table + " WHERE name = 'Zeta'"), "1");
    EXPECT_EQ(*c.changed, 1);

    seen = Run(form, cmd::kEdit, "Zeta One");
    EXPECT_EQ(seen.captions, std::vector<std::string>{c.recordEdit});
    EXPECT_EQ(seen.initialTexts, std::vector<std::string>{"Zeta"});
    EXPECT_EQ(SelectedText(*items), "Zeta One");
    EXPECT_EQ(Sql("SELECT string_agg(name::text, ',') FROM " + table + " WHERE name LIKE 'Zeta%'"), "Zeta One");

    // Its synonyms.
    Focus(synonyms);
    seen = Run(form, cmd::kAdd, "ZO");
    EXPECT_EQ(seen.captions, std::vector<std::string>{"Synonyms: Add"});
    Run(form, cmd::kAdd, "Z1");
    EXPECT_EQ(Rows(*synonyms), (std::vector<std::string>{"ZO", "Z1"}));
    const std::string ofZeta = "SELECT string_agg(s.name::text, ',' ORDER BY s.id) FROM " +
                               std::string(c.synonymTable) + " s JOIN " + table + " r ON r.id = s." + c.parentColumn +
                               " WHERE r.name = 'Zeta One'";
    EXPECT_EQ(Sql(ofZeta), "ZO,Z1");
    synonyms->SelectRow(1);
    seen = Run(form, cmd::kEdit, "Z-1");
    EXPECT_EQ(seen.captions, std::vector<std::string>{"Synonyms: Edit"});
    EXPECT_EQ(seen.initialTexts, std::vector<std::string>{"Z1"});
    EXPECT_EQ(Sql(ofZeta), "ZO,Z-1");

    // Removing the second synonym selects the one before it.
    Run(form, cmd::kRemove);
    EXPECT_EQ(Rows(*synonyms), std::vector<std::string>{"ZO"});
    EXPECT_EQ(SelectedText(*synonyms), "ZO");
    EXPECT_EQ(Sql(ofZeta), "ZO");

    // Removing the record selects the one before it and shows its synonyms.
    Focus(items);
    Run(form, cmd::kRemove);
    EXPECT_EQ(Rows(*items), c.softwareRows);
    EXPECT_EQ(SelectedText(*items), c.softwareRows.back());
    EXPECT_EQ(Sql("SELECT count(*) FROM " + table + " WHERE name LIKE 'Zeta%'"), "0");
    EXPECT_EQ(Sql("SELECT count(*) FROM " + std::string(c.synonymTable) + " WHERE name LIKE 'Z%'"), "0");
  }
}

TEST_F(CompanyFormTest, BlankNamesAreRefusedAndNothingIsStored) {
  CFormCompany form;
  ShowPage(form, kSkillsPage);
  form.IndustryList()->SelectRow(1);
  SelectText(*form.ItemList(), "Java");
  const auto refuse = [](QDialog& dialog, QLineEdit& edit, CBalloonTip& balloon) {
    edit.setText("   ");
    dialog.findChild<QPushButton*>("ok")->click();
    const bool refused =
        dialog.isVisible() && balloon.IsVisible() && balloon.Popup()->Text() == "You should specify Name field";
    WindowSnapshots::Save(&dialog, dialog.objectName() + "Refused");
    dialog.reject();
    return refused;
  };
  for (CRecordListCtrl* list : {form.ItemList(), form.SynonymList()}) {
    Focus(list);
    bool refused = false;
    ModalScript script([&](QWidget& modal) {
      auto* dialog = qobject_cast<CDlgOne*>(&modal);
      ASSERT_NE(dialog, nullptr);
      refused = refuse(*dialog, *dialog->NameEdit(), dialog->Balloon());
    });
    form.OnCommand(cmd::kAdd);
    EXPECT_TRUE(refused) << list->objectName().toStdString();
  }
  bool refused = false;
  ModalScript script([&](QWidget& modal) {
    auto* dialog = qobject_cast<CDlgMasterSkill*>(&modal);
    ASSERT_NE(dialog, nullptr);
    refused = refuse(*dialog, *dialog->NameEdit(), dialog->Balloon());
  });
  form.OnCommand(CFormCompany::kAddGroup);
  EXPECT_TRUE(refused);
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill") + "/" + Sql("SELECT count(*) FROM master_skill_synonym"), "7/1");
}

TEST_F(CompanyFormTest, EditAndRemoveWithNothingSelectedDoNothing) {
  CFormCompany form;
  ShowPage(form, kTitlesPage);
  form.IndustryList()->SelectRow(1);
  bool opened = false;
  ModalScript script([&](QWidget& modal) {
    opened = true;
    modal.close();
  });
  for (CRecordListCtrl* list : {form.SynonymList(), form.ItemList()}) {
    list->selectionModel()->clear();
    Focus(list);
    form.OnCommand(cmd::kEdit);
    form.OnCommand(cmd::kRemove);
  }
  EXPECT_FALSE(opened);
  EXPECT_EQ(Sql("SELECT count(*) FROM title") + "/" + Sql("SELECT count(*) FROM title_synonym"), "3/1");
}

TEST_F(CompanyFormTest, AnIndustryNotStoredTakesNoRecords) {
  // An industry added to the shared collection but not stored has no id.
  ComPtr<IIndustry> unsaved;
  ASSERT_EQ(CreateInstance(CLSID_IndustryObj, &unsaved), S_OK);
  LONG count = 0;
  ASSERT_EQ(g_pIIndustrys->get_Count(&count), S_OK);
  ASSERT_EQ(unsaved->put_Name(Bstr("Aerospace")), S_OK);
  ASSERT_EQ(unsaved->put_Item(count), S_OK);
  ASSERT_EQ(g_pIIndustrys->Add(unsaved.Get()), S_OK);

  CFormCompany form;
  ShowPage(form, kCompaniesPage);
  EXPECT_EQ(Rows(*form.IndustryList()), (std::vector<std::string>{"Banking", "Software", "Aerospace"}));
  form.IndustryList()->SelectRow(2);
  EXPECT_EQ(form.ItemList()->GetItemCount(), 0);
  EXPECT_EQ(form.ItemList()->GetColumnText(0), "Companies for Banking Industry");  // kept
  Focus(form.ItemList());
  const Seen seen = Run(form, cmd::kAdd, "Boeing");
  EXPECT_EQ(seen.captions, std::vector<std::string>{});
  EXPECT_EQ(seen.messages, std::vector<std::string>{"You should specify Industry"});
  EXPECT_EQ(Sql("SELECT count(*) FROM company"), "3");
}

TEST_F(CompanyFormTest, ASkillGroupIsStoredWithItsMembersAndReloaded) {
  auto form = std::make_unique<CFormCompany>();
  ShowPage(*form, kSkillsPage);
  form->IndustryList()->SelectRow(1);
  std::vector<std::string> available;
  const Seen added = RunGroupDialog(*form, CFormCompany::kAddGroup, [&](CDlgMasterSkill& dialog) {
    // Skills of other groups, the groups and other industries' skills are not offered.
    available = Rows(*dialog.AvailableList());
    Move(*dialog.AvailableList(), "Java");
    Move(*dialog.AvailableList(), "Go");
    Move(*dialog.AvailableList(), "Kotlin");
    Move(*dialog.AvailableList(), "Scala");
    // Go goes back: it stays in no group.
    Move(*dialog.CurrentList(), "Go");
    EXPECT_EQ(Rows(*dialog.CurrentList()), (std::vector<std::string>{"Java", "Kotlin", "Scala"}));
    EXPECT_EQ(Rows(*dialog.AvailableList()), std::vector<std::string>{"Go"});
    dialog.NameEdit()->setText("  JVM  ");
    WindowSnapshots::Save(&dialog, "DlgMasterSkill");
  });
  EXPECT_EQ(added.captions, std::vector<std::string>{"Group of Master Skill: Add"});
  EXPECT_EQ(added.messages, std::vector<std::string>{});
  EXPECT_EQ(available, (std::vector<std::string>{"Java", "Kotlin", "Go", "Scala"}));
  EXPECT_EQ(Rows(*form->ItemList()).back(), "JVM - [SKILLS GROUP]");
  EXPECT_EQ(SelectedText(*form->ItemList()), "JVM - [SKILLS GROUP]");
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill WHERE name = 'JVM' AND group_id = id AND industry_id = 1"), "1");
  EXPECT_EQ(Members("JVM"), "Java,Kotlin,Scala");
  EXPECT_EQ(Members("Systems"), "Rust");
  EXPECT_EQ(Sql("SELECT group_id FROM master_skill WHERE name = 'Go'"), "0");

  // Reloaded by a new form: the group and its members as stored.
  form = std::make_unique<CFormCompany>();
  ShowPage(*form, kSkillsPage);
  form->IndustryList()->SelectRow(1);
  Run(*form, CFormCompany::kShowGroups);
  EXPECT_EQ(Rows(*form->ItemList()), (std::vector<std::string>{"Systems - [SKILLS GROUP]", "JVM - [SKILLS GROUP]"}));
  WindowSnapshots::Save(form.get(), "FormCompanyGroups");
  Run(*form, CFormCompany::kShowSkills);
  EXPECT_EQ(Rows(*form->ItemList()), (std::vector<std::string>{"Java", "Rust", "Kotlin", "Go", "Scala"}));
  Run(*form, CFormCompany::kShowAll);
  SelectText(*form->ItemList(), "JVM - [SKILLS GROUP]");
  Focus(form->ItemList());
  std::vector<std::string> members;
  const Seen edited = RunGroupDialog(*form, cmd::kEdit, [&](CDlgMasterSkill& dialog) {
    members = Rows(*dialog.CurrentList());
    Move(*dialog.CurrentList(), "Kotlin");
    dialog.NameEdit()->setText("JVM languages");
  });
  EXPECT_EQ(edited.captions, std::vector<std::string>{"Master Skill: Edit"});
  EXPECT_EQ(edited.initialTexts, std::vector<std::string>{"JVM"});
  EXPECT_EQ(members, (std::vector<std::string>{"Java", "Kotlin", "Scala"}));
  EXPECT_EQ(SelectedText(*form->ItemList()), "JVM languages - [SKILLS GROUP]");
  EXPECT_EQ(Members("JVM languages"), "Java,Scala");
  EXPECT_EQ(Sql("SELECT group_id FROM master_skill WHERE name = 'Kotlin'"), "0");

  // A group takes no synonyms: Add is disabled and does nothing.
  Focus(form->SynonymList());
  EXPECT_FALSE(form->StateOf(cmd::kAdd).enabled);
  const Seen synonym = Run(*form, cmd::kAdd, "JVM stack");
  EXPECT_EQ(synonym.captions, std::vector<std::string>{});
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill_synonym"), "1");

  // Removing the group frees its members.
  Focus(form->ItemList());
  Run(*form, cmd::kRemove);
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill WHERE name = 'JVM languages'"), "0");
  EXPECT_EQ(Sql("SELECT string_agg(group_id::text, ',') FROM master_skill WHERE name IN ('Java', 'Scala')"), "0,0");
  EXPECT_EQ(form->GetShowMode(), CFormCompany::kShowEverything);
}

TEST_F(CompanyFormTest, AFailingMemberStoresNothingOfTheGroup) {
  CFormCompany form;
  ShowPage(form, kSkillsPage);
  form.IndustryList()->SelectRow(1);
  // Somebody else removes Go while the dialog is open.
  const auto goRemovedMeanwhile = [&](CDlgMasterSkill& dialog) {
    Move(*dialog.AvailableList(), "Java");
    Move(*dialog.AvailableList(), "Go");
    Move(*dialog.AvailableList(), "Kotlin");
    world_.Sql("DELETE FROM master_skill WHERE name = 'Go'");
  };
  Seen seen = RunGroupDialog(form, CFormCompany::kAddGroup, [&](CDlgMasterSkill& dialog) {
    goRemovedMeanwhile(dialog);
    dialog.NameEdit()->setText("JVM");
  });
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_NE(seen.messages[0].find("The master skill 105 is no longer stored"), std::string::npos) << seen.messages[0];
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill WHERE name = 'JVM'"), "0");
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill WHERE group_id <> 0 AND name <> 'Systems'"), "1");  // Rust
  EXPECT_EQ(Rows(*form.ItemList()),
            (std::vector<std::string>{"Systems - [SKILLS GROUP]", "Java", "Rust", "Kotlin", "Scala"}));

  // The same for a group renamed: its old name stays.
  world_.Sql("INSERT INTO master_skill (id, industry_id, name, group_id) VALUES (105, 1, 'Go', 0)");
  form.OnRefresh();
  form.IndustryList()->SelectRow(1);
  SelectText(*form.ItemList(), "Systems - [SKILLS GROUP]");
  Focus(form.ItemList());
  seen = RunGroupDialog(form, cmd::kEdit, [&](CDlgMasterSkill& dialog) {
    goRemovedMeanwhile(dialog);
    dialog.NameEdit()->setText("Systems and more");
  });
  EXPECT_EQ(seen.messages.size(), 1u);
  EXPECT_EQ(Sql("SELECT string_agg(name::text, ',') FROM master_skill WHERE group_id = id"), "Systems");
  EXPECT_EQ(Members("Systems"), "Rust");
  EXPECT_EQ(Rows(*form.ItemList()).front(), "Systems - [SKILLS GROUP]");
}

// The master skill the parser finds in a resume that names the skill given.
std::vector<std::string> SkillsIn(const std::string& skill) {
  const std::string resume = "EXPERIENCE\n2001 - 2004 Developer in " + skill + " at Microsoft";
  CParserLease parser = LeaseSharedParser();
  EXPECT_EQ(parser->loadResume(Bstr(resume)), S_OK);
  SHORT count = 0;
  parser->getSkillsCount(&count);
  std::vector<std::string> names;
  for (SHORT i = 0; i < count; ++i) {
    Bstr name;
    parser->getSkillName(i, &name);
    names.push_back(name.str());
  }
  return names;
}

TEST_F(CompanyFormTest, ANewSkillSynonymIsFoundByTheParserAfterTheChange) {
  // The parser loads its skills table dated a minute back, so that the
  // change moves the date past the reload margin.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '1 minute' WHERE table_id = 1");
  EXPECT_EQ(SkillsIn("Golang"), std::vector<std::string>{});

  CFormCompany form;
  ShowPage(form, kSkillsPage);
  form.IndustryList()->SelectRow(1);
  SelectText(*form.ItemList(), "Go");
  Focus(form.SynonymList());
  Run(form, cmd::kAdd, "Golang");
  // Dated back again, the table is not reloaded by the parse: the form's
  // refresh after the change already did it.
  world_.Sql("UPDATE last_modify SET modified = modified - interval '2 minutes' WHERE table_id = 1");
  EXPECT_EQ(SkillsIn("Golang"), std::vector<std::string>{"Go"});
}

TEST_F(CompanyFormTest, OnlyAdministratorsReachTheForm) {
  for (SHORT level : {CLoginInfo::kManager, CLoginInfo::kRecruiter}) {
    SetNonPermittedCommands(level);
    for (int page : {cmd::kCompanies, cmd::kTitles, cmd::kMasterSkills})
      EXPECT_FALSE(IsCommandPermitted(page)) << level << " " << page;
    // A form reached all the same shows and changes nothing.
    CFormCompany form;
    ShowPage(form, kSkillsPage);
    EXPECT_EQ(form.IndustryList()->GetItemCount(), 0);
    bool opened = false;
    ModalScript script([&](QWidget& modal) {
      opened = true;
      modal.close();
    });
    form.ItemList()->InsertRow("Java", 1);
    form.ItemList()->SelectRow(0);
    Focus(form.ItemList());
    for (int command : {cmd::kAdd, cmd::kEdit, cmd::kRemove, CFormCompany::kAddGroup}) form.OnCommand(command);
    EXPECT_FALSE(opened) << level;
  }
  SetNonPermittedCommands(CLoginInfo::kAdministrator);
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill"), "7");
}

// The main window refreshes the form when its page is shown and once more
// after the page number changed: the first refresh runs in the mode of the
// page being left, the second in the page's own. Its commands barred to a
// manager are refused by the handler as well.
TEST_F(CompanyFormTest, TheMainWindowShowsEachPageInItsOwnMode) {
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.Command(cmd::kCompanies)->trigger();
  auto* form = qobject_cast<CFormCompany*>(frame.ViewManager().ActiveView());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Rows(*form->ItemList()), std::vector<std::string>{"Citibank"});
  EXPECT_EQ(form->ItemList()->GetColumnText(0), "Companies for Banking Industry");

  frame.SwitchPage(kTitlesPage);  // the switch alone: still the companies
  EXPECT_EQ(Rows(*form->ItemList()), std::vector<std::string>{"Citibank"});
  frame.Command(cmd::kTitles)->trigger();
  EXPECT_EQ(frame.ViewManager().ActiveView(), form);
  EXPECT_EQ(Rows(*form->ItemList()), std::vector<std::string>{"Teller"});
  EXPECT_EQ(form->ItemList()->GetColumnText(0), "Titles for Banking Industry");
  frame.Command(cmd::kMasterSkills)->trigger();
  EXPECT_EQ(Rows(*form->ItemList()), std::vector<std::string>{"Cobol"});

  SetNonPermittedCommands(CLoginInfo::kManager);
  CMainFrame managers(CLoginInfo::kManager);
  // Barred for managers: the command is disabled and does nothing.
  const std::vector<std::string> boxes = BoxesOf([&] { managers.Command(cmd::kMasterSkills)->trigger(); });
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(managers.Command(cmd::kMasterSkills)->isEnabled());
  EXPECT_EQ(qobject_cast<CFormCompany*>(managers.ViewManager().ActiveView()), nullptr);
}

// In the main window Add follows the lists' own rules on the menus, the
// toolbar and the key alike: no synonym for a skill group, no record
// without an industry row; refused, it opens and stores nothing.
TEST_F(CompanyFormTest, TheMainWindowsAddFollowsTheRulesOfTheLists) {
  CMainFrame frame(CLoginInfo::kAdministrator);
  frame.CreateStartViews();
  frame.resize(1000, 600);
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  frame.Command(cmd::kMasterSkills)->trigger();
  auto* form = qobject_cast<CFormCompany*>(frame.ViewManager().ActiveView());
  ASSERT_NE(form, nullptr);
  SelectText(*form->IndustryList(), "Software");
  QAction* add = frame.Command(cmd::kAdd);
  // The action follows once the focus change has reached the window.
  auto addEnabled = [&] {
    QApplication::processEvents();
    return std::pair{add->isEnabled(), frame.StateOf(cmd::kAdd).enabled};
  };
  const std::pair enabled{true, true};
  const std::pair disabled{false, false};

  SelectText(*form->ItemList(), "Java");
  Focus(form->SynonymList());
  EXPECT_EQ(addEnabled(), enabled);
  SelectText(*form->ItemList(), "Systems - [SKILLS GROUP]");
  Focus(form->SynonymList());
  EXPECT_EQ(addEnabled(), disabled);
  WindowSnapshots::Save(&frame, "FormCompanyGroupSynonymsInTheMainWindow");
  EXPECT_TRUE(BoxesOf([&] {
                add->trigger();
                frame.OnCommand(cmd::kAdd);
              }).empty());

  Focus(form->ItemList());
  EXPECT_EQ(addEnabled(), enabled);
  form->IndustryList()->selectionModel()->clear();
  Focus(form->ItemList());
  EXPECT_EQ(addEnabled(), disabled);
  EXPECT_TRUE(BoxesOf([&] {
                add->trigger();
                frame.OnCommand(cmd::kAdd);
              }).empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill"), "7");
  EXPECT_EQ(Sql("SELECT count(*) FROM master_skill_synonym"), "1");
}

}  // namespace
