// The settings sheet over a registry and program folder of its own: every
// page stores its fields under the registry names the engine reads and shows
// them again, the checks that keep the sheet on a page, the pages never shown
// that write nothing, passwords never shown back, the reply text, and the
// keyword list edited from the Antispam page. Then the sheet over a running
// engine: the Antispam page's choice for blacklisted letters is what its next
// session does.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QWhatsThis>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <variant>

#include "ServerWorld.h"
#include "SettingsWindowFixture.h"
#include "server/engine/ServerSettings.h"
#include "server/gui/ItemEditDlg.h"
#include "server/gui/ListEditorDlg.h"
#include "server/gui/ServerHelp.h"
#include "server/gui/SettingsSheet.h"
#include "sharedgui/HelpWindow.h"
#include "testing/DesktopOpenerStandIn.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Finds a widget by its object name on one page; T may be a base class, as QAbstractButton is for
// check boxes and radio buttons. A missing field is reported by name, but the null pointer is
// still returned, so a caller that uses it ends the test program right after the message.
template <typename T>
T* Field(CSettingsSheet& sheet, int page, const char* name) {
  T* field = sheet.PageAt(page)->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(field, nullptr) << name;
  return field;
}

// click() runs the sheet's checks and storing before it returns. When a message box is expected,
// its ModalScript has to be in place before this call, or the box would wait for a user.
void PressOk(CSettingsSheet& sheet) { sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

// engine_, folder_ and the helpers that read and write the registry and program files come from
// the fixture.
class SettingsSheetTest : public SettingsWindowFixture {};

// One field of a page: what the test puts in it and what the registry then holds.
struct FieldCase {
  int page;
  const char* field;
  // The type has to suit the widget's class, because PutValue and ExpectShown choose by the class
  // and std::get throws on another type. A number in a line edit is therefore written as text
  // ("14"), one in a spin box as an int (90).
  std::variant<bool, const char*, int> value;  // check box or radio button, text, list index or number
  const char* key;
  const char* valueName;
  // What the registry holds can differ from what the field shows: checking copySpam stores 0 under
  // "Delete Spam Emails".
  std::variant<std::uint32_t, const char*> stored;
};

// The fields of the database page are kept under a key of their own; the other pages share the
// first one.
constexpr const char* kOptions = "Software\\Zelt Software\\KVServer\\General Settings";
constexpr const char* kDatabase = "Software\\Zelt Software\\Manager\\Database";

// Values that differ from the defaults show that a page really stored them: 45 minutes instead of
// 30, port 587 instead of 25. The rows of a page are put in from top to bottom. The password
// fields are left out, since they do not show what is stored, and have a test of their own.
const FieldCase kFields[] = {
    {CSettingsSheet::kCommon, "logEnabled", false, kOptions, "LogEnabled", 0u},
    {CSettingsSheet::kCommon, "keepLogFiles", "14", kOptions, "Keep Log Files", 14u},
    {CSettingsSheet::kCommon, "errorReporting", true, kOptions, "Error Reporting Enabled", 1u},
    {CSettingsSheet::kCommon, "errorReportTo", "admin@agency.example", kOptions, "Send error report to",
     "admin@agency.example"},
    {CSettingsSheet::kCommon, "errorReportSubject", "Server fault", kOptions, "E-mail error report subject",
     "Server fault"},
    {CSettingsSheet::kCommon, "useMSWord", true, kOptions, "Use MS Word", 1u},
    {CSettingsSheet::kReparsing, "reparsingEnabled", false, kOptions, "Reparsing Enabled", 0u},
    {CSettingsSheet::kReparsing, "reparseSkills", false, kOptions, "Reparsing by skills", 0u},
    {CSettingsSheet::kReparsing, "reparseEducation", false, kOptions, "Reparsing by education", 0u},
    {CSettingsSheet::kReparsing, "reparseSubjects", false, kOptions, "Reparsing by subject", 0u},
    {CSettingsSheet::kReparsing, "reparseCompanies", false, kOptions, "Reparsing by company", 0u},
    {CSettingsSheet::kReparsing, "reparseNames", false, kOptions, "Reparsing by names", 0u},
    {CSettingsSheet::kReparsing, "reparseStates", false, kOptions, "Reparsing by states", 0u},
    {CSettingsSheet::kReparsing, "reparseTitles", false, kOptions, "Reparsing by title", 0u},
    {CSettingsSheet::kReparsing, "reparseCountries", false, kOptions, "Reparsing by country", 0u},
    {CSettingsSheet::kEmail, "deleteProjected", false, kOptions, "Delete Project Emails", 0u},
    {CSettingsSheet::kEmail, "deleteNonProjected", false, kOptions, "Delete Non-Project Emails", 0u},
    {CSettingsSheet::kEmail, "deleteCorrupted", false, kOptions, "Delete Corrupted Emails", 0u},
    {CSettingsSheet::kEmail, "copyNonProjected", false, kOptions, "Write Non-Project Emails to Inbox", 0u},
    {CSettingsSheet::kEmail, "serverTimeout", "45", kOptions, "Server timeout", 45u},
    {CSettingsSheet::kSmtp, "smtpServer", "smtp.agency.example", kOptions, "SMTP server", "smtp.agency.example"},
    {CSettingsSheet::kSmtp, "smtpPort", "587", kOptions, "SMTP port", 587u},
    {CSettingsSheet::kSmtp, "authMethod", 3, kOptions, "Authentification Method", 3u},
    {CSettingsSheet::kSmtp, "useSsl", true, kOptions, "Use SSL", 1u},
    {CSettingsSheet::kSmtp, "smtpLogin", "mailer", kOptions, "SMTP login", "mailer"},
    {CSettingsSheet::kSmtp, "smtpFrom", "Agency Jobs", kOptions, "SMTP from", "Agency Jobs"},
    {CSettingsSheet::kSmtp, "smtpAddress", "jobs@agency.example", kOptions, "SMTP address", "jobs@agency.example"},
    {CSettingsSheet::kDatabase, "dbServer", "db.agency.example", kDatabase, "SqlServer", "db.agency.example"},
    {CSettingsSheet::kDatabase, "dbName", "recruiting", kDatabase, "Database", "recruiting"},
    {CSettingsSheet::kDatabase, "windowsAuthentication", true, kDatabase, "Authentication", 1u},
    {CSettingsSheet::kDatabase, "dbLogin", "recruiter", kDatabase, "LoginSql", "recruiter"},
    {CSettingsSheet::kDatabase, "dbCommandTimeout", 90, kDatabase, "CommandTimeout", 90u},
    {CSettingsSheet::kAntispam, "keywordsEnabled", false, kOptions, "Spam Filter Keywords Enabled", 0u},
    {CSettingsSheet::kAntispam, "blacklistEnabled", false, kOptions, "Spam Filter Emails Enabled", 0u},
    {CSettingsSheet::kAntispam, "copySpam", true, kOptions, "Delete Spam Emails", 0u},
    {CSettingsSheet::kAutoReply, "autoReplyEnabled", false, kOptions, "AutoReplyEnabled", 0u},
    {CSettingsSheet::kAutoReply, "autoReplySubject", "Thank you", kOptions, "AutoReply Subject", "Thank you"},
};

// The buttons are set with setChecked, which sends Qt's toggled signal but not clicked. So the
// useSsl row leaves the 587 put in just before it, while a real click on that box would replace it
// with 465. The ASSERT leaves this helper alone; the test itself goes on.
void PutValue(CSettingsSheet& sheet, const FieldCase& c) {
  QWidget* field = sheet.PageAt(c.page)->findChild<QWidget*>(QString::fromLatin1(c.field));
  ASSERT_NE(field, nullptr) << c.field;
  if (auto* button = qobject_cast<QAbstractButton*>(field))
    button->setChecked(std::get<bool>(c.value));
  else if (auto* list = qobject_cast<QComboBox*>(field))
    list->setCurrentIndex(std::get<int>(c.value));
  else if (auto* number = qobject_cast<QSpinBox*>(field))
    number->setValue(std::get<int>(c.value));
  else
    qobject_cast<QLineEdit*>(field)->setText(QString::fromUtf8(std::get<const char*>(c.value)));
}

// Makes the same choice by widget class as PutValue, so a row needs no second expected value for
// the display.
void ExpectShown(CSettingsSheet& sheet, const FieldCase& c) {
  QWidget* field = sheet.PageAt(c.page)->findChild<QWidget*>(QString::fromLatin1(c.field));
  ASSERT_NE(field, nullptr) << c.field;
  if (auto* button = qobject_cast<QAbstractButton*>(field))
    EXPECT_EQ(button->isChecked(), std::get<bool>(c.value)) << c.field;
  else if (auto* list = qobject_cast<QComboBox*>(field))
    EXPECT_EQ(list->currentIndex(), std::get<int>(c.value)) << c.field;
  else if (auto* number = qobject_cast<QSpinBox*>(field))
    EXPECT_EQ(number->value(), std::get<int>(c.value)) << c.field;
  else
    EXPECT_EQ(qobject_cast<QLineEdit*>(field)->text().toStdString(), std::get<const char*>(c.value)) << c.field;
}

// Every page is stored by a sheet of its own, and the registry is looked at after the last one. A
// page that changed a value of an earlier page when its sheet was accepted would therefore be
// caught.
TEST_F(SettingsSheetTest, EachPageStoresItsFieldsAndShowsThemAgain) {
  for (int page = 0; page < CSettingsSheet::kPageCount; ++page) {
    CSettingsSheet sheet(engine_, "");
    sheet.show();
    ASSERT_TRUE(sheet.SelectPage(page));
    for (const FieldCase& c : kFields)
      if (c.page == page) PutValue(sheet, c);
    PressOk(sheet);
    EXPECT_EQ(sheet.result(), QDialog::Accepted) << page;
  }
  for (const FieldCase& c : kFields) {
    if (std::holds_alternative<std::uint32_t>(c.stored))
      EXPECT_EQ(StoredDword(c.key, c.valueName), std::get<std::uint32_t>(c.stored)) << c.valueName;
    else
      EXPECT_EQ(StoredString(c.key, c.valueName), std::string(std::get<const char*>(c.stored))) << c.valueName;
  }

  // A new sheet has nothing but the stored values to show, so this half tests the reading and not
  // fields left over from the typing.
  CSettingsSheet again(engine_, "");
  again.show();
  for (int page = 0; page < CSettingsSheet::kPageCount; ++page) {
    ASSERT_TRUE(again.SelectPage(page));
    WindowSnapshots::Save(&again, QStringLiteral("SettingsSheet-%1").arg(again.PageAt(page)->Caption()));
    for (const FieldCase& c : kFields)
      if (c.page == page) ExpectShown(again, c);
  }
}

TEST_F(SettingsSheetTest, FreshInstallationShowsTheDefaultsTheEngineUses) {
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  // SelectPage returns false when the page being left refuses its fields. The walk thus also shows
  // that the defaults pass the checks of every page it leaves.
  for (int page = 0; page < CSettingsSheet::kPageCount; ++page) ASSERT_TRUE(sheet.SelectPage(page));
  EXPECT_EQ(Field<QLineEdit>(sheet, CSettingsSheet::kEmail, "serverTimeout")->text(), "30");
  EXPECT_EQ(Field<QLineEdit>(sheet, CSettingsSheet::kSmtp, "smtpPort")->text(), "25");
  EXPECT_EQ(Field<QComboBox>(sheet, CSettingsSheet::kSmtp, "authMethod")->currentText(), "Auto");
  EXPECT_TRUE(Field<QRadioButton>(sheet, CSettingsSheet::kAntispam, "deleteSpam")->isChecked());
  EXPECT_TRUE(Field<QRadioButton>(sheet, CSettingsSheet::kDatabase, "sqlAuthentication")->isChecked());
  EXPECT_EQ(Field<QSpinBox>(sheet, CSettingsSheet::kDatabase, "dbCommandTimeout")->value(), 30);
  // The session replies while "AutoReplyEnabled" is absent: the page says so.
  EXPECT_TRUE(Field<QCheckBox>(sheet, CSettingsSheet::kAutoReply, "autoReplyEnabled")->isChecked());
  // The session's own getter is asked as well, so that the page and the engine cannot drift apart
  // on this default.
  EXPECT_EQ(engine_.Settings().IsAutoReplyOn(), 1);
}

// Testers' report: the settings offered Windows authentication and Microsoft
// Word, which this system does not use: they name the system's (peer)
// authentication, password authentication and LibreOffice.
TEST_F(SettingsSheetTest, TheSettingsNameWhatThisSystemUses) {
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  struct Case {
    int page;
    const char* field;
    const char* text;
  };
  // The texts the user reads are compared; the object names are just the handles by which the
  // widgets are found.
  const Case cases[] = {
      {CSettingsSheet::kDatabase, "windowsAuthentication", "Use system (peer) authentication"},
      {CSettingsSheet::kDatabase, "sqlAuthentication", "Use password authentication"},
      {CSettingsSheet::kCommon, "useMSWord", "Use LibreOffice for conversion"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(sheet.SelectPage(c.page));
    EXPECT_EQ(Field<QAbstractButton>(sheet, c.page, c.field)->text().toStdString(), c.text) << c.field;
  }
  WindowSnapshots::Save(&sheet, "ServerSettings-common");
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kDatabase));
  WindowSnapshots::Save(&sheet, "ServerSettings-database");
}

TEST_F(SettingsSheetTest, WrongFieldsKeepTheSheetOnTheirPage) {
  struct Case {
    int page;
    const char* field;
    const char* text;
    const char* message;
  };
  // The bounds are tested just outside: 0 and 10081 for 1 to 10080, 0 and 65536 for 1 to 65535.
  // Port 70000 would become 4464, a valid port, if it were cut to 16 bits before the check. An
  // empty timeout gets another message than an empty port.
  const Case cases[] = {
      {CSettingsSheet::kEmail, "serverTimeout", "0", "KVServer: Please enter an integer between 1 and 10080."},
      {CSettingsSheet::kEmail, "serverTimeout", "10081", "KVServer: Please enter an integer between 1 and 10080."},
      {CSettingsSheet::kEmail, "serverTimeout", "", "KVServer: Please enter a positive integer."},
      {CSettingsSheet::kCommon, "keepLogFiles", "1x", "KVServer: Please enter an integer."},
      {CSettingsSheet::kSmtp, "smtpPort", "", "KVServer: Please enter an integer."},
      {CSettingsSheet::kSmtp, "smtpPort", "0", "KVServer: Please enter an integer between 1 and 65535."},
      {CSettingsSheet::kSmtp, "smtpPort", "65536", "KVServer: Please enter an integer between 1 and 65535."},
      {CSettingsSheet::kSmtp, "smtpPort", "70000", "KVServer: Please enter an integer between 1 and 65535."},
  };
  for (const Case& c : cases) {
    // A marker that is neither the default 30 nor a value typed by a case: if it is still there at
    // the end, the refused sheet did not write the timeout.
    StoreDword(kOptions, "Server timeout", 20);
    CSettingsSheet sheet(engine_, "");
    sheet.show();
    ASSERT_TRUE(sheet.SelectPage(c.page));
    Field<QLineEdit>(sheet, c.page, c.field)->setText(QString::fromUtf8(c.text));
    // Set up before the first attempt to leave the page, because the message boxes are modal. The
    // cast relies on the message box being the one kind of window that opens here.
    ModalScript script([](QWidget& box) { ModalScript::Click(static_cast<QMessageBox&>(box)); });
    // The target has to be another page than the one under test, so the cases of the Common page
    // go to Reparsing instead.
    const int other = c.page == CSettingsSheet::kCommon ? CSettingsSheet::kReparsing : CSettingsSheet::kCommon;
    EXPECT_FALSE(sheet.SelectPage(other)) << c.text;
    PressOk(sheet);
    EXPECT_TRUE(sheet.isVisible()) << c.text;
    EXPECT_EQ(sheet.CurrentPage(), c.page) << c.text;
    // Two ways out are tried, another page and OK. Both have to be refused with the same message,
    // hence two boxes.
    EXPECT_EQ(script.Boxes(), std::vector<std::string>(2, c.message)) << c.text;
    EXPECT_EQ(StoredDword(kOptions, "Server timeout"), 20u) << "nothing stored: " << c.text;
  }
}

// Port 0 and method 6 are values the store would read as 25 and 0. If the SMTP page, which was not
// shown, took part in the OK, they would be corrected or the sheet refused; they have to stay as
// they are.
TEST_F(SettingsSheetTest, PagesNeverShownWriteNothing) {
  StoreDword(kOptions, "SMTP port", 0);
  StoreDword(kOptions, "Authentification Method", 6);
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kEmail));
  PressOk(sheet);
  EXPECT_EQ(StoredDword(kOptions, "SMTP port"), 0u);
  EXPECT_EQ(StoredDword(kOptions, "Authentification Method"), 6u);
  // The page that was shown does write, even unchanged: the default of 30 minutes is now a stored
  // value. The auto-reply switch, whose page was not shown, is still absent.
  EXPECT_EQ(StoredDword(kOptions, "Server timeout"), 30u);
  EXPECT_EQ(StoredDword(kOptions, "AutoReplyEnabled"), std::nullopt);
}

// click() acts as the user does, unlike setChecked. Both directions replace a port typed by hand:
// 587 becomes 465 when the box is checked, and 587 becomes 25 when it is cleared.
TEST_F(SettingsSheetTest, SslBoxOverwritesThePort) {
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kSmtp));
  auto* port = Field<QLineEdit>(sheet, CSettingsSheet::kSmtp, "smtpPort");
  auto* ssl = Field<QCheckBox>(sheet, CSettingsSheet::kSmtp, "useSsl");
  port->setText("587");
  ssl->click();
  EXPECT_EQ(port->text(), "465");
  port->setText("587");
  ssl->click();
  EXPECT_EQ(port->text(), "25");
}

// First both password pages are shown and the sheet is accepted without typing, which must keep
// the stored passwords. Then new ones are typed into a second sheet and have to replace them.
TEST_F(SettingsSheetTest, PasswordsAreNeverShownBackAndKeptUntilRetyped) {
  engine_.Settings().SetSmtpPassword("smtp-secret");
  engine_.Settings().SetDbPassword("db-secret");
  {
    // The block ends the first sheet before the passwords are read back and the second sheet
    // opens.
    CSettingsSheet sheet(engine_, "");
    sheet.show();
    ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kSmtp));
    ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kDatabase));
    auto* smtp = Field<QLineEdit>(sheet, CSettingsSheet::kSmtp, "smtpPassword");
    auto* db = Field<QLineEdit>(sheet, CSettingsSheet::kDatabase, "dbPassword");
    EXPECT_EQ(smtp->echoMode(), QLineEdit::Password);
    EXPECT_EQ(db->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(smtp->text().contains("secret"));
    EXPECT_FALSE(db->text().contains("secret"));
    EXPECT_FALSE(smtp->text().isEmpty()) << "a stored password shows as stored";
    ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kSmtp));
    WindowSnapshots::Save(&sheet, QStringLiteral("SettingsSheet-StoredPassword"));
    PressOk(sheet);
  }
  EXPECT_EQ(engine_.Settings().GetSmtpPassword(), "smtp-secret");
  EXPECT_EQ(engine_.Settings().GetDbPassword(), "db-secret");
  EXPECT_EQ(StoredString(kOptions, "SMTP password")->find("smtp-secret"), std::string::npos) << "stored scrambled";

  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kSmtp));
  sheet.activateWindow();
  // Qt gives a widget the keyboard focus only in the active window, and activation depends on the
  // window system. Without this wait setFocus might have no effect yet, and the field would not be
  // emptied.
  ASSERT_TRUE(WaitUntil([&] { return sheet.isActiveWindow(); }, 5000));
  auto* smtp = Field<QLineEdit>(sheet, CSettingsSheet::kSmtp, "smtpPassword");
  smtp->setFocus();
  ASSERT_TRUE(WaitUntil([&] { return smtp->hasFocus(); }, 5000));
  EXPECT_TRUE(smtp->text().isEmpty()) << "typing starts a new password";
  TypeInto(smtp, "new-one");
  // The SMTP page is left before OK is pressed: the password typed there has to outlast the change
  // of page.
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kDatabase));
  Field<QRadioButton>(sheet, CSettingsSheet::kDatabase, "sqlAuthentication")->click();
  TypeInto(Field<QLineEdit>(sheet, CSettingsSheet::kDatabase, "dbPassword"), "db-new");
  PressOk(sheet);
  EXPECT_EQ(engine_.Settings().GetSmtpPassword(), "new-one");
  EXPECT_EQ(engine_.Settings().GetDbPassword(), "db-new");
}

// F1 in a field, or the caption's help button and then a click on a field,
// shows the server's help pages over the sheet, at once, without asking the
// desktop for a browser.
TEST_F(SettingsSheetTest, HelpKeyAndCaptionHelpButtonOpenTheHelp) {
  struct Case {
    const char* label;
    std::function<void(QWidget*)> ask;
  };
  // The second way does by code what the caption button does: it enters the "What's This?" mode,
  // in which the next click on a widget asks for its help instead of being an ordinary click.
  const Case cases[] = {
      {"F1", [](QWidget* field) { QTest::keyClick(field, Qt::Key_F1); }},
      {"caption help button",
       [](QWidget* field) {
         QWhatsThis::enterWhatsThisMode();
         QTest::mouseClick(field, Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Stands in for the desktop's opener from before the sheet exists, so that a request for a
    // browser would be recorded in Calls().
    DesktopOpenerStandIn opener;
    CSettingsSheet sheet(engine_, "");
    // Qt shows the help button in the caption only with this flag, and the second case calls the
    // mode directly, so the flag needs a check of its own.
    EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QWidget* field = Field<QLineEdit>(sheet, CSettingsSheet::kCommon, "keepLogFiles");
    field->setFocus();
    c.ask(field);
    const CHelpWindow* help = CHelpWindow::Current();
    // ASSERT, because the pointer is used in the lines below.
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), &sheet);
    EXPECT_EQ(help->Page(), QFileInfo(QString::fromStdString(ServerHelpPath())).absoluteFilePath());
    EXPECT_EQ(opener.Calls(), "");
    // The mode has to end with the click; otherwise the next click in the program would be taken
    // as a question for help too.
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  }
}

// The button deletes the logs older than the days typed (not stored), never
// the log in use nor other files.
TEST_F(SettingsSheetTest, CleanOldLogFilesDeletesOldLogsButTheOneInUse) {
  const std::string logs = engine_.Folders().logs;
  std::filesystem::create_directories(logs);
  const auto tenDaysAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 10);
  // With 3 days typed, one file goes: KV010126.log is ten days old. KV010226.log is as old but is
  // the log in use, notes.txt is as old but no log, and KV121426.log keeps the time of its writing
  // just now.
  for (const char* name : {"KV010126.log", "KV010226.log", "notes.txt", "KV121426.log"}) {
    std::ofstream(logs + "/" + name) << "line\n";
    // The time is set after the stream of the line above has closed the file, since writing would
    // set it to the present again.
    if (std::string(name) != "KV121426.log") std::filesystem::last_write_time(logs + "/" + name, tenDaysAgo);
  }
  CSettingsSheet sheet(engine_, logs + "/KV010226.log");
  sheet.show();
  Field<QLineEdit>(sheet, CSettingsSheet::kCommon, "keepLogFiles")->setText("3");
  Field<QPushButton>(sheet, CSettingsSheet::kCommon, "cleanLogFiles")->click();

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(logs)) left.push_back(entry.path().filename());
  // A directory is listed in no fixed order. The sort goes by character code, so the names with a
  // capital K come before "notes.txt".
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"KV010226.log", "KV121426.log", "notes.txt"}));
  // The button took the 3 from the field; with no OK pressed, nothing is stored.
  EXPECT_EQ(StoredDword(kOptions, "Keep Log Files"), std::nullopt);
}

// The days typed count to the second: 0 deletes every log but the one in
// use, however recent; 1 keeps a log written a day less a minute ago.
TEST_F(SettingsSheetTest, CleanOldLogFilesCountsTheDaysToTheSecond) {
  struct Case {
    const char* days;
    std::vector<std::pair<const char*, std::chrono::seconds>> ages;
    std::vector<std::string> left;
  };
  using std::chrono::hours;
  using std::chrono::minutes;
  // The age is the file's time of last change, not a date in its name: the names of the second
  // case hold no date at all. With 1 day typed the limit is 1440 minutes, so the log of 1439
  // minutes stays and the one of 1441 goes. With 0 even the log of half an hour ago goes.
  const Case cases[] = {
      {"0",
       {{"KV121326.log", minutes(30)},
        {"KV121226.log", hours(30)},
        {"in-use.log", hours(240)},
        {"notes.txt", hours(240)}},
       {"in-use.log", "notes.txt"}},
      {"1",
       {{"a-day-less-a-minute.log", hours(24) - minutes(1)}, {"a-day-and-a-minute.log", hours(24) + minutes(1)}},
       {"a-day-less-a-minute.log"}},
  };
  const std::filesystem::path logs = engine_.Folders().logs;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    // Clears what the case before left, so that the list below holds files of this case alone.
    std::filesystem::remove_all(logs);
    std::filesystem::create_directories(logs);
    // One moment serves all files of the case. The button is pressed slightly later, which makes
    // the files a little older than the table says; the minute on either side of the limit absorbs
    // that.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& [name, age] : c.ages) {
      std::ofstream(logs / name) << "line\n";
      std::filesystem::last_write_time(logs / name, now - age);
    }
    // In the second case this path names no existing file, so no log there is spared for being in
    // use.
    CSettingsSheet sheet(engine_, (logs / "in-use.log").string());
    Field<QLineEdit>(sheet, CSettingsSheet::kCommon, "keepLogFiles")->setText(c.days);
    Field<QPushButton>(sheet, CSettingsSheet::kCommon, "cleanLogFiles")->click();

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(logs)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, c.left);
  }
}

// The text has to arrive in two places: in the file, for the next start, and in the engine's own
// copy, which ReplyText gives. The line break is stored as the editor has it, a plain "\n".
TEST_F(SettingsSheetTest, ReplyTextIsStoredAndUsedAtOnce) {
  WriteProgramFile("Responce.dat", "Old reply.");
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kAutoReply));
  auto* body = Field<QPlainTextEdit>(sheet, CSettingsSheet::kAutoReply, "autoReplyText");
  EXPECT_EQ(body->toPlainText(), "Old reply.");
  body->setPlainText("Thank you for your resume.\nWe will call you.");
  PressOk(sheet);
  EXPECT_EQ(ReadProgramFile("Responce.dat"), "Thank you for your resume.\nWe will call you.");
  EXPECT_EQ(engine_.ReplyText(), "Thank you for your resume.\nWe will call you.");
}

TEST_F(SettingsSheetTest, UnwritableReplyFileIsReportedAndTheTextInUseStays) {
  MakeUnwritable("Responce.dat");
  // Gives the engine a text known to the test, different from the one typed, so that the last
  // check can tell which of the two is in use.
  engine_.SetReplyText("The reply in use.");
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kAutoReply));
  Field<QPlainTextEdit>(sheet, CSettingsSheet::kAutoReply, "autoReplyText")->setPlainText("A new reply.");
  ModalScript script([](QWidget& box) { ModalScript::Click(static_cast<QMessageBox&>(box)); });
  PressOk(sheet);
  // One box, naming the full path of the file. The engine's copy must not change when the file
  // could not be written, or the replies sent would differ from what the next start reads.
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{"KVServer: Can't write file: " + folder_.Join("Responce.dat") +
                                                     ". The changes are not saved."});
  EXPECT_EQ(engine_.ReplyText(), "The reply in use.");
}

// The editor's changes are on disk when it closes, and the engine's keyword
// list is read again from them even though the sheet is then cancelled.
TEST_F(SettingsSheetTest, KeywordListEditedFromThePageIsUsedEvenWhenTheSheetIsCancelled) {
  WriteProgramFile("BadWords.dat", "urgent\r\n");
  // Loads the list with "urgent" alone. "CASINO" can be in the engine's list at the end only if
  // the list was read again after the edit.
  engine_.Keywords().Reload(folder_.Join("BadWords.dat"));
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kAntispam));
  std::vector<QString> titles;
  // The script meets two windows, one on top of the other: first the list editor, where it asks
  // for a new entry, then the entry dialog, where it types the word. Both are handled by the same
  // function, told apart by their class.
  ModalScript script([&](QWidget& window) {
    if (auto* editor = qobject_cast<CListEditorDlg*>(&window)) {
      titles.push_back(editor->findChild<QWidget*>("headerTitle")->property("text").toString());
      QPushButton* add = editor->findChild<QPushButton*>("addButton");
      // The click is put off until this handler has returned, because it opens the second dialog,
      // which the script has to handle in its turn.
      ModalScript::Later(add, [add] { add->click(); });
    } else if (auto* item = qobject_cast<CItemEditDlg*>(&window)) {
      TypeInto(item->findChild<QLineEdit*>("itemText"), "casino");
      // The editor is looked up before the entry dialog is accepted. Its own accept is put off, so
      // that the entry dialog can close and hand over its text before the editor saves.
      QWidget* editor = item->parentWidget();
      item->accept();
      ModalScript::Later(
          editor, [editor] { static_cast<QDialog*>(editor)->accept(); }, 50);
    }
  });
  // The editor is modal, so click() returns when it has closed and the file is written. The sheet
  // is rejected after that.
  Field<QPushButton>(sheet, CSettingsSheet::kAntispam, "editKeywords")->click();
  sheet.reject();

  EXPECT_EQ(titles, std::vector<QString>{"Keyword list"});
  // The file keeps the entries in lower case as typed, sorted and with "\r\n" after each. The
  // engine's copy is in capitals, so the check below looks for "CASINO".
  EXPECT_EQ(ReadProgramFile("BadWords.dat"), "casino\r\nurgent\r\n");
  EXPECT_TRUE(engine_.Keywords().AnyOf([](std::string_view entry) { return entry == "CASINO"; }));
}

// Two buttons on the page open the same kind of editor. The title and the description show that
// this one got the sender list, and the entries that it opened the right file.
TEST_F(SettingsSheetTest, SenderListEditorOpensOnItsFile) {
  WriteProgramFile("BlackEMails.dat", "*@spam.example\r\noffers@junk.example\r\n");
  CSettingsSheet sheet(engine_, "");
  sheet.show();
  ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kAntispam));
  QStringList shown;
  ModalScript script([&](QWidget& window) {
    auto* editor = qobject_cast<CListEditorDlg*>(&window);
    // Inside the script a failed ASSERT leaves the handler, not the test, and keeps the null
    // pointer from being used.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->findChild<QWidget*>("headerTitle")->property("text").toString(), "E-mail list");
    EXPECT_EQ(editor->findChild<QWidget*>("headerDescription")->property("text").toString(),
              "Add, edit or remove e-mails from filter");
    QListWidget* list = editor->findChild<QListWidget*>("entryList");
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    // Closing the editor lets the click() below return; the entries were copied into shown before
    // that, because the editor's widgets may be gone afterwards.
    editor->reject();
  });
  Field<QPushButton>(sheet, CSettingsSheet::kAntispam, "editSenders")->click();
  EXPECT_EQ(shown, (QStringList{"*@spam.example", "offers@junk.example"}));
}

// The Antispam page's two radio buttons over the running engine, each chosen
// while the other is shown: the value stored is the one the engine reads, the
// sheet opened again shows the choice, and the next session does with a
// blacklisted letter what the choice says: copied once to the Inbox, or not
// stored; either way it leaves the mailbox.
class SpamChoiceTest : public ServerWorld {};

TEST_F(SpamChoiceTest, TheChoiceOfTheRadioButtonsIsStoredShownAgainAndFollowedByTheSession) {
  struct Case {
    const char* chosen;
    const char* other;
    int stored;  // "Delete Spam Emails"
    int entriesOfTheLetter;
  };
  // The first choice changes the default ("Delete spam e-mails automatically").
  const Case cases[] = {
      {"copySpam", "deleteSpam", 0, 1},
      {"deleteSpam", "copySpam", 1, 0},
  };
  const std::string user = User();
  AddProject("Java developers", "jobs@agency.example", user);
  // The blacklist is written before the engine is started, so it is in place when the engine first
  // reads it. The first session, run by StartEngine, finds an empty mailbox.
  WriteProgramFile(CServerSettings::kSenderFile, "*@spam.example\r\n");
  auto engine = StartEngine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    {
      CSettingsSheet sheet(engine->Context(), "");
      sheet.show();
      ASSERT_TRUE(sheet.SelectPage(CSettingsSheet::kAntispam));
      // Makes sure the click below is a real change; choosing a button that is already checked
      // would prove nothing.
      ASSERT_TRUE(Field<QRadioButton>(sheet, CSettingsSheet::kAntispam, c.other)->isChecked());
      Field<QRadioButton>(sheet, CSettingsSheet::kAntispam, c.chosen)->click();
      PressOk(sheet);
    }
    EXPECT_EQ(engine->Context().Settings().GetDeleteSpamEmails(), c.stored);
    // Opened after the first sheet is gone, so it shows what was stored. It stays open during the
    // session but is not accepted, so it stores nothing.
    CSettingsSheet again(engine->Context(), "");
    again.show();
    ASSERT_TRUE(again.SelectPage(CSettingsSheet::kAntispam));
    EXPECT_TRUE(Field<QRadioButton>(again, CSettingsSheet::kAntispam, c.chosen)->isChecked());
    EXPECT_FALSE(Field<QRadioButton>(again, CSettingsSheet::kAntispam, c.other)->isChecked());

    // The sender's address matches the entry "*@spam.example". The subject carries the choice
    // ("offer after copySpam"), so the count below finds the letter of this case and not that of
    // the other.
    TestMessage letter;
    letter.from = "\"Offers\" <offers@spam.example>";
    letter.subject = std::string("offer after ") + c.chosen;
    Deliver(user, {letter});
    // Returns when the session has ended, so the database and the mailbox can be looked at without
    // further waiting.
    RunSession(*engine);
    EXPECT_EQ(Count("SELECT count(*) FROM inbox WHERE subject = '" + letter.subject + "'"), c.entriesOfTheLetter)
        << sink_.Dump();
    // The letter is gone whichever button was chosen. This also leaves the mailbox empty for the
    // next case, which Deliver requires.
    EXPECT_TRUE(SubjectsLeft(user).empty());
  }
  // Lets the engine reach its exit point before it is destroyed, instead of leaving a running
  // engine to the end of the scope.
  Exit(engine);
}

}  // namespace
