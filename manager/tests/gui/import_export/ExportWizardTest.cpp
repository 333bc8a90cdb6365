// The export wizard against the test database: ten candidates with values
// that need quoting or would run as spreadsheet formulas, written to
// "Hirobe<N>.csv" in the documents folder of a home of the test's own, read
// back as CSV; the fields' choice and order kept per user; the separator kept
// in the options and an empty "Other" refused; a file that cannot be made; an
// error while reading the candidates; and the result form's Export command.
// xdg-open is a stand-in that records what it was asked to open.

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "com/CollectionItem.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/export/ExportDelim.h"
#include "manager/export/ExportFields.h"
#include "manager/export/MasterExportDlg.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResultScreen.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/CheckTreeCtrl.h"

namespace {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
using Strings = std::vector<std::string>;

// One candidate as stored, and the fifteen values the export writes for it
// with every field included in the stored order (date, first name, last
// name, e-mail, state and location, phone, experience, tenure, salary, work
// status, states, education, education type, status, recruiter), worked out
// by hand: dates "mm.dd.yyyy", years as years.months, a leading "'" on a
// value a spreadsheet would run.
struct Exported {
  const char* first;
  const char* last;
  const char* email;
  // State and location are written as one value, location first: "San Jose" and "CA" give "San
  // Jose, CA". If one is empty the other stands alone without a comma, and two empty ones give an
  // empty value.
  const char* state;
  const char* location;
  const char* phone;
  // Held in years as a decimal but written as years and two-digit months: 2.5 becomes "2.06", 0.75
  // becomes "0.09" and 5.0 / 12 becomes "0.05". Tenure follows the same rule.
  double experience;
  double tenure;
  double salary;
  // The rows use each code from 0 to 6, so every one of these work status names is checked: 0 is
  // "Unknown", 1 "US Experience", 2 "Foreign", 3 "US/Foreign", 4 "US citizen", 5 "Permanent
  // resident" and 6 "H-1".
  int workStatus;
  // Free text that is written as stored: "CA, NY" keeps its space and "TX,CA" gains none.
  const char* states;
  const char* education;
  // Codes 0 to 3 stand for "Unknown", "US Education", "Foreign Education" and "US/Foreign"; the
  // rows use all four.
  int educationType;
  bool interviewed;  // status "Interviewed", else none
  bool recruited;    // taken by the tester, else by nobody
  Row written;
};

// The order matters: InsertTen dates the first row March 10 and each later one a day earlier, so a
// newest-first query returns the rows in table order. Between them the values hold separators,
// quotes, a line break and non-ASCII letters, and the four leading characters "=", "+", "@" and
// "-" that get an apostrophe.
const Exported kTen[] = {
    {"Ann",
     "Smith",
     "ann@example.com",
     "CA",
     "San Jose",
     "(650) 555-0101",
     2.5,
     1.0,
     85000,
     6,
     "CA, NY",
     "Master",
     1,
     true,
     true,
     {"03.10.2026", "Ann", "Smith", "ann@example.com", "San Jose, CA", "(650) 555-0101", "2.06", "1.00", "85000.00",
      "H-1", "CA, NY", "Master", "US Education", "Interviewed", "Terry Tester"}},
    {"Bob \"Bobby\"",
     "Jones; Jr.",
     "bob@example.com",
     "NY",
     "",
     "555-0102",
     10,
     2.25,
     120000.5,
     1,
     "NY",
     "Bachelor",
     2,
     false,
     false,
     {"03.09.2026", "Bob \"Bobby\"", "Jones; Jr.", "bob@example.com", "NY", "555-0102", "10.00", "2.03", "120000.50",
      "US Experience", "NY", "Bachelor", "Foreign Education", "", ""}},
    {"=HYPERLINK(\"http://example.com\")",
     "Formula",
     "eve@example.com",
     "",
     "Austin",
     "+1 512 555 0103",
     0,
     0,
     0,
     0,
     "",
     "",
     0,
     false,
     false,
     {"03.08.2026", "'=HYPERLINK(\"http://example.com\")", "Formula", "eve@example.com", "Austin", "'+1 512 555 0103",
      "0.00", "0.00", "0.00", "Unknown", "", "", "Unknown", "", ""}},
    {"Carl",
     "O'Neil",
     "@carl",
     "TX",
     "Dallas",
     "",
     5.0 / 12,
     1.5,
     -5,
     4,
     "TX,CA",
     "PhD",
     3,
     true,
     false,
     {"03.07.2026", "Carl", "O'Neil", "'@carl", "Dallas, TX", "", "0.05", "1.06", "'-5.00", "US citizen", "TX,CA",
      "PhD", "US/Foreign", "Interviewed", ""}},
    {"Dana",
     "Lee",
     "dana@example.com",
     "WA",
     "Main St\nApt 5",
     "555-0105",
     3,
     3,
     70000,
     2,
     "",
     "",
     0,
     false,
     true,
     {"03.06.2026", "Dana", "Lee", "dana@example.com", "Main St\nApt 5, WA", "555-0105", "3.00", "3.00", "70000.00",
      "Foreign", "", "", "Unknown", "", "Terry Tester"}},
    {"José",
     "Zoë",
     "jose@example.com",
     "FL",
     "Miami",
     "555-0106",
     1.25,
     0.5,
     50000,
     5,
     "FL",
     "Associate",
     1,
     false,
     false,
     {"03.05.2026", "José", "Zoë", "jose@example.com", "Miami, FL", "555-0106", "1.03", "0.06", "50000.00",
      "Permanent resident", "FL", "Associate", "US Education", "", ""}},
    {"Ed",
     "Stone|Pipe",
     "ed@example.com",
     "OR",
     "Salem",
     "555-0107",
     7,
     7,
     99999.99,
     3,
     "OR",
     "Master",
     3,
     false,
     false,
     {"03.04.2026", "Ed", "Stone|Pipe", "ed@example.com", "Salem, OR", "555-0107", "7.00", "7.00", "99999.99",
      "US/Foreign", "OR", "Master", "US/Foreign", "", ""}},
    {"Fay",
     "Amp & Co",
     "fay@example.com",
     "NV",
     "Reno",
     "555-0108",
     0.75,
     0.25,
     1,
     0,
     "NV",
     "",
     0,
     false,
     false,
     {"03.03.2026", "Fay", "Amp & Co", "fay@example.com", "Reno, NV", "555-0108", "0.09", "0.03", "1.00", "Unknown",
      "NV", "", "Unknown", "", ""}},
    {"Gus",
     "Dollar$",
     "gus@example.com",
     "AZ",
     "",
     "555-0109",
     20,
     4,
     250000,
     1,
     "AZ, NM",
     "Bachelor",
     1,
     true,
     true,
     {"03.02.2026", "Gus", "Dollar$", "gus@example.com", "AZ", "555-0109", "20.00", "4.00", "250000.00",
      "US Experience", "AZ, NM", "Bachelor", "US Education", "Interviewed", "Terry Tester"}},
    {"Hal",
     "Plain",
     "",
     "",
     "",
     "",
     0,
     0,
     0,
     0,
     "",
     "",
     0,
     false,
     false,
     {"03.01.2026", "Hal", "Plain", "", "", "", "0.00", "0.00", "0.00", "Unknown", "", "", "Unknown", "", ""}},
};

// A control of a page, by its id.
template <class Widget>
Widget& Named(QWidget& page, int id) {
  // Controls carry their id as a decimal object name. Ids repeat between the wizard's pages, so
  // the search has to start from the right page.
  auto* child = page.findChild<Widget*>(QString::number(id));
  // Throwing names the missing control and ends the test, where a null pointer would crash at the
  // first use.
  if (!child) throw std::runtime_error("no control " + std::to_string(id));
  return *child;
}

// PostgreSQL's dollar quoting takes the text as it is, so the apostrophe in "O'Neil" needs no
// escaping. The text itself must not contain the "$q$" mark.
std::string Quoted(const std::string& text) { return "$q$" + text + "$q$"; }

// Reads a whole file as RFC 4180 records: fields split at the one-character
// separator, records ended by CR LF, quoted fields with doubled quotes.
Rows ParseCsv(const std::string& text, char separator) {
  Rows rows;
  Row row;
  std::string field;
  // While this is set, separators and line ends are plain data, which is what lets "Jones; Jr."
  // and the two-line location come back whole.
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // The doubled quote has to be tested before the closing one, or the first of the pair would
      // end the field. In a field ending with three quotes, the first two add one quote to the
      // text and the third closes it.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        // Closing the quotes does not store the field; the separator or line end that follows does
        // that.
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && field.empty()) {
      // A quote opens a quoted field only as the first character; later in an unquoted field it is
      // kept as data.
      quoted = true;
    } else if (c == separator) {
      row.push_back(field);
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // The last field of a record has no separator of its own, so the line end stores it. After a
      // trailing separator that is an empty field, and an empty line reads as a record with one
      // empty field.
      row.push_back(field);
      rows.push_back(row);
      row.clear();
      field.clear();
      // Steps over the LF, which would otherwise become the first character of the next record.
      ++i;
    } else {
      field += c;
    }
  }
  // Anything left over means the text ended inside a record or inside quotes; such a remainder is
  // not in the returned rows.
  EXPECT_TRUE(field.empty() && row.empty() && !quoted) << "the file does not end with a whole record";
  return rows;
}

std::string ReadFile(const QString& path) {
  QFile file(path);
  // A missing file reads as empty text, which lets Opened() be asked before anything has been
  // opened. The file is read without text mode, so CR LF arrives unchanged.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// Every included field is followed by the separator: a record read back has
// one empty field more.
Rows WithoutTrailingField(Rows rows) {
  for (Row& row : rows) {
    EXPECT_TRUE(!row.empty() && row.back().empty());
    // The expectation above reports a bad record but does not stop, so an empty one must not reach
    // pop_back.
    if (!row.empty()) row.pop_back();
  }
  return rows;
}

Rows AllWritten() {
  Rows rows;
  for (const Exported& c : kTen) rows.push_back(c.written);
  return rows;
}

// Each test runs as a logged-on user with ten candidates already in the database and loaded into
// candidates_. BuildWizard puts a new two-page wizard over that collection, the helpers press its
// controls, and CloseWizard lets the pages store their settings before the test looks at them.
class ExportWizardTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    // The documents folder is $HOME/Documents while no user-dirs.dirs says otherwise.
    std::ofstream(bin_.Join("xdg-open")) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$KV_FAKE_OPEN_LOG\"\n";
    // The shell runs the script only if it is marked executable. It adds one line per argument to
    // the log, so several exports in a test leave their paths in order.
    chmod(bin_.Join("xdg-open").c_str(), 0755);
    InsertTen();
    // The rows must be in the database first, since the collection is filled by a query.
    Reload();
  }
  void TearDown() override {
    // The frame holds plain pointers to both pages, so it goes before them.
    frame_.reset();
    fields_.reset();
    delim_.reset();
    // These rights are held outside the fixture; setting them back keeps the result form test from
    // affecting tests that run after it.
    SetNonPermittedCommands(0);
    ReleaseSharedParser();
  }

  void InsertTen() {
    // Id 90 is the status given to interviewed candidates below; the others get 0, which is
    // written as an empty status.
    world_.Sql("INSERT INTO candidate_status (id, status_name) VALUES (90, 'Interviewed')");
    const std::string tester = std::to_string(CurrentUserId());
    // Counts down from 10 to 1 over the ten rows, giving the expected "03.10.2026" to
    // "03.01.2026". The time of day, 09:30, does not show in the export.
    int day = 10;
    for (const Exported& c : kTen) {
      // std::to_string keeps six decimals, so 5.0 / 12 is stored as 0.416667. That is 5.000004
      // months, which still has to come out as "0.05".
      world_.Sql(
          "INSERT INTO candidate (first_name, last_name, email, r_state, location, phone, total_experience, "
          "average_job_tenure, salary, employment_location, employment_states, education_level, education_location, "
          "status, recruter, receive_date) VALUES (" +
          Quoted(c.first) + ", " + Quoted(c.last) + ", " + Quoted(c.email) + ", " + Quoted(c.state) + ", " +
          Quoted(c.location) + ", " + Quoted(c.phone) + ", " + std::to_string(c.experience) + ", " +
          std::to_string(c.tenure) + ", " + std::to_string(c.salary) + ", " + std::to_string(c.workStatus) + ", " +
          Quoted(c.states) + ", " + Quoted(c.education) + ", " + std::to_string(c.educationType) + ", " +
          (c.interviewed ? "90" : "0") + ", " + (c.recruited ? tester : "0") + ", '2026-03-" + std::to_string(day--) +
          " 09:30'" + ")");
    }
  }

  // The latest resumes, newest first: the ten in table order.
  void Reload() {
    // Lets go of the earlier collection, so a reload starts from a new object and not from one a
    // test has changed.
    candidates_.Reset();
    ASSERT_EQ(CreateInstance(CLSID_CandidatesObj, &candidates_), S_OK);
    ASSERT_EQ(candidates_->InitLastResume(0), S_OK);
  }

  // Changes the user in the shared gc_user, so a wizard built afterwards works with that user's
  // settings. A failed assertion ends only this helper; the test itself goes on.
  void LogOn(const char* login, const char* password) {
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(login), Bstr(password), error)) << error;
  }

  void BuildWizard() {
    // An earlier wizard's frame still points to its pages, so it must be gone before the next two
    // lines replace them.
    frame_.reset();
    fields_ = std::make_unique<CExportFields>("Export Wizard - Step 1 of 2");
    delim_ = std::make_unique<CExportDelim>("Export Wizard - Step 2 of 2");
    frame_ = std::make_unique<CMasterExportDlg>(candidates_);
    frame_->AddPage(fields_.get(), CExportFields::kPageId);
    frame_->AddPage(delim_.get(), CExportDelim::kPageId);
    // The dialog is shown without a modal run, so the test starts it by hand, once both pages have
    // been added.
    frame_->OnInitDialog();
    frame_->show();
    // Lets the pending show and layout events run, since tests go on to ask about visibility and
    // column widths.
    QApplication::processEvents();
  }
  // As the modal run ends: the pages store what they keep.
  void CloseWizard() {
    // The frame and pages stay alive after this, until the next BuildWizard or TearDown, so their
    // state can still be read.
    frame_->OnDestroy();
    frame_->hide();
  }

  void Click(int id) { frame_->GetButton(id)->click(); }
  void Next() { Click(CWizardDialog::kIdNext); }
  void Back() { Click(CWizardDialog::kIdBack); }
  void Export() { Click(CWizardDialog::kIdFinish); }
  void Choose(int radioId) { Named<QRadioButton>(*delim_, radioId).click(); }

  CCheckTreeCtrl& Tree() { return fields_->Tree(); }
  // Lists the fields from top to bottom whether they are checked or not, so an unchecked field
  // still shows its place.
  Strings TreeTexts() {
    Strings texts;
    for (int i = 0; i < Tree().topLevelItemCount(); ++i) texts.push_back(Tree().topLevelItem(i)->text(0).toStdString());
    return texts;
  }
  QTreeWidgetItem* Item(const char* name) {
    const QList<QTreeWidgetItem*> found = Tree().findItems(name, Qt::MatchExactly);
    // This does not stop the test: without a match the caller gets a null pointer, and with
    // several the first one.
    EXPECT_EQ(found.size(), 1) << name;
    return found.isEmpty() ? nullptr : found.front();
  }
  // The move buttons act on the current item, so a field has to be selected before MoveUp or
  // MoveDown.
  void Select(const char* name) { Tree().SelectAndShow(Item(name)); }
  void Uncheck(const char* name) { CCheckTreeCtrl::SetCheck(Item(name), false); }
  void MoveUp(int times) {
    for (int i = 0; i < times; ++i) Named<QPushButton>(*fields_, 1182).click();
  }
  void MoveDown(int times) {
    // 1183 is the down button on this page but the "Other" radio button on the separator page.
    for (int i = 0; i < times; ++i) Named<QPushButton>(*fields_, 1183).click();
  }

  QString Documents() const { return QString::fromStdString(home_.Join("Documents")); }
  QStringList ExportFiles() const { return QDir(Documents()).entryList({"Hirobe*.csv"}, QDir::Files, QDir::Name); }
  std::string Opened() const { return ReadFile(QString::fromStdString(bin_.Join("opened.log"))); }
  // The stand-in runs beside the client: its log is read once it holds
  // `expected`, or after a time limit.
  std::string OpenedOnceLogged(const std::string& expected) const {
    (void)QTest::qWaitFor([&] { return Opened() == expected; }, 10000);
    // After a timeout this returns what the log does hold, so the caller's comparison shows the
    // difference.
    return Opened();
  }
  std::string StoredOrder(const std::string& login) {
    // Joins the user's fields by their stored position and marks the excluded ones, for example
    // "E-mail,Date(off),First Name".
    return world_.Scalar(
        "SELECT string_agg(f.field_name || CASE WHEN s.include THEN '' ELSE '(off)' END, ',' ORDER BY s.order_tab) "
        "FROM export_setting s JOIN export_field f ON f.id = s.export_id "
        "WHERE s.user_id = (SELECT id FROM app_user WHERE login = '" +
        login + "')");
  }

  // The two folders are declared before the environment scopes because the scopes are built from
  // their paths. Destruction runs the other way, so the variables are restored before the folders
  // go.
  TemporaryFolder home_{"kvexporthome"};
  TemporaryFolder bin_{"kvexportbin"};
  EnvironmentScope homeVariable_{"HOME", home_.path()};
  // Points the desktop's folder settings into the test's home, so the user-dirs.dirs of whoever
  // runs the tests has no say in where files go.
  EnvironmentScope configVariable_{"XDG_CONFIG_HOME", home_.Join(".config")};
  // The test's folder comes first so that its xdg-open is found before an installed one; the rest
  // of the path stays for the programs the script needs.
  EnvironmentScope pathVariable_{"PATH", bin_.path() + ":" + std::getenv("PATH")};
  EnvironmentScope openLog_{"KV_FAKE_OPEN_LOG", bin_.Join("opened.log")};
  ComPtr<ICandidates> candidates_;
  std::unique_ptr<CExportFields> fields_;
  std::unique_ptr<CExportDelim> delim_;
  // Declared after the pages and so destroyed before them, the same order TearDown keeps.
  std::unique_ptr<CMasterExportDlg> frame_;
};

TEST_F(ExportWizardTest, TenCandidatesAreWrittenAndReadBackWithTheSameValues) {
  BuildWizard();
  EXPECT_EQ(frame_->windowTitle(), "Export Wizard - Step 1 of 2");
  EXPECT_EQ(TreeTexts(), (Strings{"Date", "First Name", "Last Name", "E-mail", "Location", "Phone", "Total Experience",
                                  "Average Job Tenure", "Salary", "Work Status", "States", "Education",
                                  "Education Type", "Status", "Recruiter"}));
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdBack)->isEnabled());
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isVisible());
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdFinish)->isVisible());
  WindowSnapshots::Save(frame_.get(), "ExportWizard-fields");

  Next();
  EXPECT_EQ(frame_->windowTitle(), "Export Wizard - Step 2 of 2");
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isVisible());
  EXPECT_EQ(frame_->GetButton(CWizardDialog::kIdFinish)->text(), "Export");
  EXPECT_TRUE(Named<QRadioButton>(*delim_, 1056).isChecked());  // ";" when nothing is stored
  WindowSnapshots::Save(frame_.get(), "ExportWizard-separator");

  Export();
  const QString first = frame_->LastExportPath();
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(QFileInfo(first).dir().path(), Documents());
  const std::string bytes = ReadFile(first);
  EXPECT_EQ(bytes.substr(0, 34), "03.10.2026;Ann;Smith;ann@example.c");  // no byte-order mark, no header
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  // Comparing whole rows checks the order of the candidates and the quoting together: this file
  // has "Jones; Jr." with the separator inside the value.
  EXPECT_EQ(WithoutTrailingField(ParseCsv(bytes, ';')), AllWritten());
  EXPECT_EQ(OpenedOnceLogged(first.toStdString() + "\n"), first.toStdString() + "\n");
  EXPECT_TRUE(frame_->isVisible());  // the wizard stays open for another export

  // Another separator typed as Other: the next file, the same values.
  Choose(1183);
  // With a comma as the separator other values need quotes, such as "San Jose, CA" and "CA, NY",
  // while "Jones; Jr." no longer does.
  Named<QLineEdit>(*delim_, 1184).setText(",");
  Export();
  const QString second = frame_->LastExportPath();
  // Takes the number out of the first name and adds one: "Hirobe1.csv" loses its first six
  // characters and its last four, leaving "1", so "Hirobe2.csv" is expected.
  EXPECT_EQ(QFileInfo(second).fileName(),
            QString("Hirobe%1.csv").arg(QFileInfo(first).fileName().mid(6).chopped(4).toInt() + 1));
  EXPECT_EQ(WithoutTrailingField(ParseCsv(ReadFile(second), ',')), AllWritten());
  // The second export must leave the first file as it was.
  EXPECT_EQ(ReadFile(first), bytes);
  EXPECT_EQ(OpenedOnceLogged(first.toStdString() + "\n" + second.toStdString() + "\n"),
            first.toStdString() + "\n" + second.toStdString() + "\n");
  CloseWizard();
}

TEST_F(ExportWizardTest, TheFieldsChoiceAndOrderAreKeptForEachUser) {
  // Stores the password as a bcrypt hash made by the database; the clear text has to match the one
  // given to LogOn below.
  world_.Sql(
      "INSERT INTO app_user (login, password_hash, first_name, last_name, access_level) VALUES"
      " ('rita', crypt('Rita secret 2', gen_salt('bf', 4)), 'Rita', 'Recruiter', 2)");
  BuildWizard();
  EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(0));  // the first field is selected
  Select("E-mail");
  MoveUp(3);  // to the top; a fourth press does nothing
  MoveUp(1);
  // Unchecking does not need the field to be selected; "E-mail" stays current here.
  Uncheck("Date");
  Select("Phone");
  // "Phone" is at index 5 of 15 at this point, so nine presses take it to the bottom and the other
  // eleven must do nothing.
  MoveDown(20);  // to the bottom
  EXPECT_EQ(TreeTexts(), (Strings{"E-mail", "Date", "First Name", "Last Name", "Location", "Total Experience",
                                  "Average Job Tenure", "Salary", "Work Status", "States", "Education",
                                  "Education Type", "Status", "Recruiter", "Phone"}));
  EXPECT_EQ(Tree().currentItem()->text(0), "Phone");
  Next();
  // The sample follows the new order: e-mail, first and last name, then "...".
  EXPECT_EQ(delim_->Sample().GetItemText(0, 0), "ann@example.com");
  // "Date" stands second in the tree but is unchecked, so the next column is already the first
  // name.
  EXPECT_EQ(delim_->Sample().GetItemText(0, 1), "Ann");
  Export();
  const Rows rows = WithoutTrailingField(ParseCsv(ReadFile(frame_->LastExportPath()), ';'));
  ASSERT_EQ(rows.size(), 10u);
  // Fourteen values instead of fifteen: the unchecked date is left out altogether, not written as
  // an empty field.
  EXPECT_EQ(rows[0], (Row{"ann@example.com", "Ann", "Smith", "San Jose, CA", "2.06", "1.00", "85000.00", "H-1",
                          "CA, NY", "Master", "US Education", "Interviewed", "Terry Tester", "(650) 555-0101"}));
  CloseWizard();
  // An unchecked field keeps its stored position, so it can come back in the same place.
  EXPECT_EQ(StoredOrder(kLogin),
            "E-mail,Date(off),First Name,Last Name,Location,Total Experience,Average Job Tenure,Salary,Work Status,"
            "States,Education,Education Type,Status,Recruiter,Phone");

  // Another user starts from the stored default and keeps an order of their own.
  LogOn("rita", "Rita secret 2");
  BuildWizard();
  // The tester moved and unchecked "Date" just before, so finding it first and checked shows that
  // the change did not reach the default.
  EXPECT_EQ(TreeTexts().front(), "Date");
  EXPECT_TRUE(CCheckTreeCtrl::GetCheckState(Item("Date")));
  Select("Recruiter");
  // "Recruiter" is last, at index 14, so it takes exactly 14 presses to reach the top.
  MoveUp(14);
  Next();
  CloseWizard();
  EXPECT_EQ(StoredOrder("rita").substr(0, 15), "Recruiter,Date,");

  // The tester's own order comes back unchanged.
  LogOn(kLogin, kPassword);
  BuildWizard();
  EXPECT_EQ(TreeTexts().front(), "E-mail");
  EXPECT_FALSE(CCheckTreeCtrl::GetCheckState(Item("Date")));
  EXPECT_EQ(TreeTexts().back(), "Phone");
  CloseWizard();

  // A removed account's settings go with it.
  world_.Sql("DELETE FROM app_user WHERE login = 'rita'");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM export_setting WHERE user_id NOT IN (SELECT id FROM app_user)"), "0");
  // Only the tester's rows are left, one for each of the fifteen fields, the unchecked one
  // included.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM export_setting"), "15");
}

TEST_F(ExportWizardTest, FieldsLeftWithoutNextAreNotStored) {
  BuildWizard();
  Select("Salary");
  MoveUp(2);
  Uncheck("Phone");
  CloseWizard();
  // The first page stores nothing unless Next is pressed. Not even the default order is written,
  // so the table stays empty.
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM export_setting"), "0");
}

TEST_F(ExportWizardTest, TheSeparatorIsKeptAndAnEmptyOtherIsRefused) {
  CRegistrySettings options(settings::kKeyOptions);
  // The setter takes the value first and the name second. Index 2 is the "|" button, as checked
  // below.
  options.SetDword(2, settings::kDelim);
  options.SetString("#", settings::kDelimOther);
  // Closing on the first page leaves the stored separator alone.
  BuildWizard();
  CloseWizard();
  // The separator page was part of this wizard but was never shown, and closing must not write its
  // default over the stored 2.
  EXPECT_EQ(options.GetDword(settings::kDelim), 2u);

  BuildWizard();
  Next();
  EXPECT_TRUE(Named<QRadioButton>(*delim_, 1069).isChecked());  // "|"
  EXPECT_EQ(Named<QLineEdit>(*delim_, 1184).text(), "#");
  EXPECT_EQ(Named<QLineEdit>(*delim_, 1184).maxLength(), 1);
  Choose(1183);
  Named<QLineEdit>(*delim_, 1184).clear();
  // The script answers modal windows for as long as it lives, so it also covers the later exports.
  // Accepting the box returns control to Export.
  ModalScript script([](QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) box->accept();
  });
  Export();
  EXPECT_EQ(
      script.Boxes(),
      Strings{"Hirobe 3.4: Type the separator in the box beside \"Other\", or choose one of the separators above."});
  // The refusal comes before any work: there is no path, no file, and nothing for xdg-open to
  // open.
  EXPECT_TRUE(frame_->LastExportPath().isEmpty());
  EXPECT_TRUE(ExportFiles().isEmpty());
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(frame_->focusWidget(), &Named<QLineEdit>(*delim_, 1184));  // where the separator is typed

  // A quote cannot serve as the separator because it already marks quoted fields, so a second box
  // appears and still no file.
  Named<QLineEdit>(*delim_, 1184).setText("\"");
  Export();
  EXPECT_EQ(script.Boxes().size(), 2u);
  EXPECT_TRUE(ExportFiles().isEmpty());

  Named<QLineEdit>(*delim_, 1184).setText("!");
  Export();
  ASSERT_EQ(ExportFiles().size(), 1);
  EXPECT_EQ(WithoutTrailingField(ParseCsv(ReadFile(frame_->LastExportPath()), '!')), AllWritten());
  CloseWizard();
  // Index 4 stands for "Other", after the fixed separators, and the character itself is kept under
  // its own name.
  EXPECT_EQ(options.GetDword(settings::kDelim), 4u);
  EXPECT_EQ(std::string(options.GetString(settings::kDelimOther)), "!");

  // A stored index past the fixed separators reads as Other.
  options.SetDword(7, settings::kDelim);
  BuildWizard();
  Next();
  // The stored 7 lies beyond index 4, so the page falls back to "Other" together with the "!" kept
  // from the last run.
  EXPECT_TRUE(Named<QRadioButton>(*delim_, 1183).isChecked());
  EXPECT_EQ(Named<QLineEdit>(*delim_, 1184).text(), "!");
  CloseWizard();
}

TEST_F(ExportWizardTest, TheSampleShowsFourRowsAndAtMostThreeFields) {
  // A candidate removed from the result is neither shown nor written.
  ASSERT_EQ(ItemOf<ICandidate>(*candidates_.Get(), 1)->put_Del(1), S_OK);
  BuildWizard();
  Next();
  CRecordListCtrl& sample = delim_->Sample();
  // Three fields and one column of dots that stands for the twelve checked fields not shown.
  ASSERT_EQ(sample.GetColumnCount(), 4);
  ASSERT_EQ(sample.GetItemCount(), 5);
  // Index 1, the March 9 candidate, was removed, so the sample goes from March 10 straight to
  // March 8. The sample shows the formula as stored; the apostrophe is added only in the file.
  const Rows expected = {{"03.10.2026", "Ann", "Smith", "..."},
                         {"03.08.2026", "=HYPERLINK(\"http://example.com\")", "Formula", "..."},
                         {"03.07.2026", "Carl", "O'Neil", "..."},
                         {"03.06.2026", "Dana", "Lee", "..."},
                         {"...", "...", "...", "..."}};
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_EQ(sample.GetItemText(row, column), expected[row][column]) << row << "," << column;
  EXPECT_EQ(sample.columnWidth(3), 20);
  EXPECT_EQ(sample.GetSelectionMark(), -1);

  // Two fields checked: two columns of half the width each.
  Back();
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isVisible());
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdFinish)->isVisible());
  // Index 2 is "Last Name" and index 5 is "Phone"; every other field is unchecked.
  for (int i = 0; i < Tree().topLevelItemCount(); ++i)
    CCheckTreeCtrl::SetCheck(Tree().topLevelItem(i), i == 2 || i == 5);
  Next();
  // No checked field is left out of the sample now, so the column of dots is gone.
  ASSERT_EQ(sample.GetColumnCount(), 2);
  EXPECT_EQ(sample.GetItemText(0, 0), "Smith");
  EXPECT_EQ(sample.GetItemText(0, 1), "(650) 555-0101");
  EXPECT_EQ(sample.GetItemText(4, 1), "...");
  EXPECT_EQ(sample.columnWidth(0), sample.viewport()->width() / 2);
  WindowSnapshots::Save(frame_.get(), "ExportWizard-two-fields");

  Export();
  const Rows rows = WithoutTrailingField(ParseCsv(ReadFile(frame_->LastExportPath()), ';'));
  // Ten candidates less the removed one. The second record is therefore the formula candidate,
  // whose phone gets the apostrophe for its leading "+".
  EXPECT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[1], (Row{"Formula", "'+1 512 555 0103"}));

  // No field checked: an empty sample, and empty lines.
  Back();
  for (int i = 0; i < Tree().topLevelItemCount(); ++i) CCheckTreeCtrl::SetCheck(Tree().topLevelItem(i), false);
  Next();
  EXPECT_EQ(sample.GetColumnCount(), 0);
  EXPECT_EQ(sample.GetItemCount(), 0);
  Export();
  // Separators are written only after included fields, so with none included each of the nine
  // candidates leaves a bare CR LF.
  std::string nineEmptyLines;
  for (int i = 0; i < 9; ++i) nineEmptyLines += "\r\n";
  EXPECT_EQ(ReadFile(frame_->LastExportPath()), nineEmptyLines);
  CloseWizard();
}

TEST_F(ExportWizardTest, AFileThatCannotBeMadeIsReportedAndNotOpened) {
  // The documents folder named in the user's folders cannot be made.
  QDir().mkpath(QString::fromStdString(home_.Join(".config")));
  std::ofstream(home_.Join(".config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"/proc/kv-no-documents\"\n";
  Strings errors;
  // This error comes in the client's own dialog, not a message box, so its text is read through
  // GetText. Closing every window lets the modal call return.
  ModalScript script([&](QWidget& window) {
    if (auto* dialog = qobject_cast<CErrorMessageDlg*>(&window)) errors.push_back(dialog->GetText());
    window.close();
  });
  BuildWizard();
  Next();
  Export();
  EXPECT_EQ(errors,
            Strings{"The export file could not be made: the folder \"/proc/kv-no-documents\" cannot be created."});
  EXPECT_TRUE(frame_->LastExportPath().isEmpty());
  EXPECT_TRUE(Opened().empty());
  CloseWizard();
}

// The script is written over in place, so it keeps the executable mode set in SetUp. It prints its
// complaint and exits with 3, which has to reach the user as a message.
TEST_F(ExportWizardTest, AFileNoProgramOpensIsNamedWithItsPlace) {
  // xdg-open's answer when the desktop has no program for the file.
  std::ofstream(bin_.Join("xdg-open")) << "#!/bin/sh\necho \"xdg-open: no method available\" >&2\nexit 3\n";
  ModalScript script([](QWidget& window) { window.close(); });
  BuildWizard();
  Next();
  Export();
  const QString written = frame_->LastExportPath();
  // The export itself succeeded; only the opening failed, so the path must be kept.
  ASSERT_FALSE(written.isEmpty());
  // The script runs as a separate process, so its failure can be known only some time after Export
  // returns.
  ASSERT_TRUE(WaitUntil([&] { return !script.Boxes().empty(); }, 10000));
  EXPECT_EQ(script.Boxes(), Strings{"Hirobe 3.4: No program on this computer could open the file. It is at:\n" +
                                    written.toStdString()});
  EXPECT_TRUE(frame_->isVisible());
  CloseWizard();
}

TEST_F(ExportWizardTest, AnErrorWhileReadingCandidatesIsReportedAndTheLinesBeforeItAreKept) {
  // The seventh record of the collection is no candidate: reading it fails with E_NOINTERFACE.
  ComPtr<ICandidates> notACandidate;
  // An empty collection serves as the odd record: it is a valid object but does not offer
  // ICandidate.
  ASSERT_EQ(CreateInstance(CLSID_CandidatesObj, &notACandidate), S_OK);
  ASSERT_EQ(candidates_->Add(notACandidate.Get()), S_OK);
  // Add put the odd record at the end, index 10. The swap brings it to index 6 and sends the
  // seventh candidate to the end, leaving six good records in front.
  ASSERT_EQ(candidates_->Swap(10, 6), S_OK);
  Strings boxes;
  ModalScript script([&](QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) boxes.push_back(box->text().toStdString());
    window.close();
  });
  BuildWizard();
  Next();
  Export();
  // The one box comes from Export: the sample built by Next needs only the first few records and
  // stops short of index 6.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].substr(0, 16), "Code = 80004002.");
  const QString written = frame_->LastExportPath();
  ASSERT_FALSE(written.isEmpty());
  const Rows all = AllWritten();
  // Reading stops at the bad record, so the four good candidates behind it are not written, and
  // the sixth line must be whole.
  EXPECT_EQ(WithoutTrailingField(ParseCsv(ReadFile(written), ';')), Rows(all.begin(), all.begin() + 6));
  EXPECT_EQ(OpenedOnceLogged(written.toStdString() + "\n"), written.toStdString() + "\n");
  CloseWizard();
}

TEST_F(ExportWizardTest, TheResultFormsExportCommandRunsTheWizardOverItsCandidates) {
  // Sets the command rights for this user before the main window is made; the Export command is
  // expected to be enabled further down.
  SetNonPermittedCommands(gc_user.GetAccessLevel());
  auto mainFrame = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
  mainFrame->CreateStartViews();
  mainFrame->show();
  // Views are looked up by slot, so the page table first turns page number 18 into its slot.
  auto* search = qobject_cast<CUdfForm*>(mainFrame->ViewManager().View(CPageTable::Find(18)->slot));
  ASSERT_TRUE(search);
  CFormResult* form = CFormResult::Of(*mainFrame);
  // The spy is in place before the search starts, so the signal cannot be missed however early it
  // comes.
  QSignalSpy finished(search, &CUdfForm::SearchFinished);
  ASSERT_TRUE(search->Search(1));  // the latest resumes
  ASSERT_TRUE(finished.wait(20000));
  ASSERT_EQ(form->ResultPage().RowCount(), 10);
  EXPECT_TRUE(form->IsCommandEnabled(cmd::toolbar::kExport));

  QString written;
  Strings titles;
  // Runs while OnCommand is still inside the wizard's modal loop and drives the wizard from first
  // page to last. The final Close is what lets OnCommand return.
  ModalScript script([&](QWidget& window) {
    auto* wizard = qobject_cast<CMasterExportDlg*>(&window);
    if (!wizard) {
      // Any other modal window fails the test and is closed, so the run does not hang on it.
      ADD_FAILURE() << "unexpected window " << window.metaObject()->className();
      window.close();
      return;
    }
    titles.push_back(wizard->windowTitle().toStdString());
    wizard->GetButton(CWizardDialog::kIdNext)->click();
    wizard->GetButton(CWizardDialog::kIdFinish)->click();
    // The path is copied out before Close, because the test has no hold on the wizard once the
    // command has ended.
    written = wizard->LastExportPath();
    wizard->GetButton(CWizardDialog::kIdClose)->click();
  });
  mainFrame->OnCommand(cmd::toolbar::kExport);
  // One title shows that the command opened a single wizard, and that it began on the first page.
  EXPECT_EQ(titles, Strings{"Export Wizard - Step 1 of 2"});
  ASSERT_FALSE(written.isEmpty());
  EXPECT_EQ(WithoutTrailingField(ParseCsv(ReadFile(written), ';')), AllWritten());
  EXPECT_EQ(OpenedOnceLogged(written.toStdString() + "\n"), written.toStdString() + "\n");
  // Destroyed here while the script is still in place, so a modal window appearing as the main
  // window goes down would fail the test.
  mainFrame.reset();
}

}  // namespace
