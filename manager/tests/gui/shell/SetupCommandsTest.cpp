// The setup sheet and the frame's dialog commands against a test database:
// the options read back after OK, the refusals that keep the sheet open, the
// clean-up of old logs after the days on the page, the report-date dialog
// and the help pages (the statistics reports are tested with the other HTML
// reports).

#include <sys/stat.h>
#include <utime.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ErrorReportDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/results/PageResume.h"
#include "manager/search/PageOther.h"
#include "manager/shell/DisplayOptions.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageCommon.h"
#include "manager/shell/PageSetupSelection.h"
#include "manager/shell/PageTableColor.h"
#include "manager/shell/ReportDateDlg.h"
#include "manager/shell/SetupSheet.h"
#include "manager/tests/gui/FrameTestFixture.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserRecord.h"
#include "registry/Registry.h"
#include "sharedgui/HelpWindow.h"
#include "testing/DesktopOpenerStandIn.h"
#include "testing/EnvironmentScope.h"
#include "testing/RegistryScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/ColorButton.h"
#include "ui/HighlightRichEdit.h"
#include "ui/Label.h"

namespace {

// The options are split over two keys of the current user: the days logs are kept, the delete
// question and the salary and years limits are here, while colours, resume marking and report
// dates are under Options. A value looked up under the wrong one reads as never stored.
constexpr const char* kDatabaseKey = "Software\\Zelt Software\\Manager\\Database";
constexpr const char* kOptionsKey = "Software\\Zelt Software\\Manager\\Options";

// Create also opens a key that exists already: values set through one call are read back through
// the next, so tests can call this for each access. A value that was never stored comes back as an
// empty optional, not as 0.
registry::Key Key(const char* path) { return registry::Key::Create(registry::Root::CurrentUser, path); }

// Finds a widget by its Qt object name and its class, so both must match. A miss is reported with
// the name but does not end the test, and callers use the pointer at once.
template <class T>
T* Child(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Type(QWidget& window, const char* name, const QString& text) { Child<QLineEdit>(window, name)->setText(text); }

// The message box texts the script saw, without their titles.
std::vector<std::string> Texts(const ModalScript& script) {
  // Cuts each box text after its first ": ". With "Title: Please enter" the find gives 5, and the
  // text starts at 7. A later ": " inside the message stays in the text.
  std::vector<std::string> texts;
  for (const std::string& box : script.Boxes()) texts.push_back(box.substr(box.find(": ") + 2));
  return texts;
}

// The tests check that values are absent as well as present, so they depend on registry_ being set
// up before each test body and starting without the manager's options.
class SetupSheetTest : public ::testing::Test {
 protected:
  RegistryScope registry_;
};

// The values lie just outside the limits, such as 0 and 3651 for 1 to 3650. A Qt spin box clamps
// setValue to its own range, so the boxes on the page must accept wider values than the setup
// does; otherwise the bad value would never reach the check in accept().
TEST_F(SetupSheetTest, OutOfRangeValuesAreRefusedAndNothingIsStored) {
  struct Case {
    const char* field;
    double value;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"keepDays", 0, "Please enter an integer between 1 and 3650."},
      {"keepDays", 3651, "Please enter an integer between 1 and 3650."},
      {"yearsStep", 0, "Please enter a number between 0.1 and 100."},
      {"yearsMax", 101, "Please enter a number between 0.1 and 100."},
      {"salaryStep", 10001, "Please enter an integer between 1 and 10000."},
      {"salaryMax", 1000001, "Please enter an integer between 1 and 1000000."},
  };
  for (const Case& c : cases) {
    // A new sheet for each case, so that the bad value of the case before is gone and only one
    // field is wrong.
    CSetupSheet sheet("Hirobe Setup");
    sheet.show();
    QWidget* field = Child<QWidget>(*sheet.CommonPage(), c.field);
    // The salary and day fields are whole numbers, the years have decimals. For a given field just
    // one of the two casts gives a pointer, so just one setValue runs.
    if (auto* spin = qobject_cast<QSpinBox*>(field)) spin->setValue(static_cast<int>(c.value));
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(field)) spin->setValue(c.value);
    // Leaves the page with the bad field first. Finding the common page active after accept() then
    // proves that the refusal brought the user back to it.
    sheet.SetActivePage(CSetupSheet::kTableColorPage);
    // The script has to exist before accept(), because the message box runs its own event loop and
    // accept() does not return until something closes it.
    ModalScript script([](QWidget& modal) { modal.close(); }, 10000);
    sheet.accept();
    EXPECT_EQ(Texts(script), std::vector<std::string>{c.message}) << c.field;
    EXPECT_TRUE(sheet.isVisible()) << c.field;
    EXPECT_EQ(sheet.ActivePage(), CSetupSheet::kCommonPage) << c.field;
    EXPECT_FALSE(sheet.CommonPage()->WasApplied());
    // Both values are looked up whichever field was wrong: one bad field must also keep the valid
    // ones from being stored.
    EXPECT_FALSE(Key(kDatabaseKey).GetDword("Keep log").has_value()) << c.field;
    EXPECT_FALSE(Key(kDatabaseKey).GetDword("MaxSalary").has_value()) << c.field;
  }
}

// The mail page is visited and then left, so the check has to cover a page that is not in front
// when OK is pressed. The common page is valid here, yet it must not be applied either, as the
// sheet is stored as a whole or not at all.
TEST_F(SetupSheetTest, AShownMailAccountWithAnEmptyRequiredFieldKeepsTheSheetOnIt) {
  CSetupSheet sheet("Hirobe Setup");
  UserMailValues mail;
  mail.emailAddress = "ann@example.com";
  mail.smtpLogin = "ann";
  mail.smtpServer = "   ";  // blanks only: empty once trimmed
  sheet.MailPage()->SetValues(mail, true);
  sheet.show();
  sheet.SetActivePage(CSetupSheet::kMailPage);
  sheet.SetActivePage(CSetupSheet::kCommonPage);
  sheet.accept();
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(sheet.ActivePage(), CSetupSheet::kMailPage);
  EXPECT_FALSE(sheet.CommonPage()->WasApplied());
  // This refusal needs no ModalScript, as it does not come as a message box. The balloon is taken
  // down before the sheet goes out of scope.
  sheet.MailPage()->HideBalloon();
}

// Testers' report: the conversion choice offered Microsoft Word, which this
// system does not use; it converts with LibreOffice.
TEST_F(SetupSheetTest, TheConversionChoiceNamesLibreOffice) {
  CSetupSheet sheet("Hirobe Setup");
  sheet.show();
  // The child's name and its registry value speak of Word; the label is what the user reads, so
  // only the label is compared here.
  EXPECT_EQ(Child<QCheckBox>(*sheet.CommonPage(), "useWord")->text(), "Use LibreOffice for conversion");
  // Without a database behind it, the password cannot be changed.
  EXPECT_FALSE(Child<QPushButton>(*sheet.CommonPage(), "changePassword")->isEnabled());
  WindowSnapshots::Save(&sheet, "setup-general-conversion");
}

// Years are stored as text with six decimals. 0.25 shows that the box keeps two decimals, since
// rounding to one would change it. Pressing OK on an untouched sheet must write the same text
// back, and it also stores the 7 days that were shown only as a default.
TEST_F(SetupSheetTest, YearsKeepTheirDecimalsAndNeverStoredDaysShowSeven) {
  Key(kDatabaseKey).SetString("MaxYear", "0.500000");
  Key(kDatabaseKey).SetString("StepYear", "0.250000");
  CSetupSheet sheet("Hirobe Setup");
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(*sheet.CommonPage(), "yearsMax")->value(), 0.5);
  EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(*sheet.CommonPage(), "yearsStep")->value(), 0.25);
  EXPECT_EQ(Child<QSpinBox>(*sheet.CommonPage(), "keepDays")->value(), 7);
  sheet.show();
  sheet.accept();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(Key(kDatabaseKey).GetString("MaxYear"), "0.500000");
  EXPECT_EQ(Key(kDatabaseKey).GetString("StepYear"), "0.250000");
  EXPECT_EQ(Key(kDatabaseKey).GetDword("Keep log"), 7u);
}

TEST_F(SetupSheetTest, CleaningTheLogUsesTheDaysOnThePage) {
  TemporaryFolder folder("kvlogs");
  CLogFile log("Manager", folder.path());
  ASSERT_TRUE(log.Open());
  // The global log pointer is borrowed for this test. The ASSERT comes before the swap, so a log
  // that fails to open leaves the global as it was.
  CLogFile* before = g_pLogFile;
  g_pLogFile = &log;
  // Writes a file into the log folder and sets its modification time back. Both names carry dates
  // of 1999, yet one file has to survive, so the clean-up must go by the file time and not by the
  // name.
  const auto age = [&](const std::string& name, int days) {
    const std::string path = folder.Join(name);
    std::ofstream(path) << "old\n";
    // One hour is added to the full days to keep the age clear of the day boundary: 10 days give
    // 10 * 86400 + 3600 = 867600 seconds.
    const std::time_t when = std::time(nullptr) - days * 24 * 3600 - 3600;
    utimbuf times{when, when};
    utime(path.c_str(), &times);
    return path;
  };
  const std::string tenDays = age("KV01011999.log", 10);
  const std::string threeDays = age("KV01021999.log", 3);
  Key(kDatabaseKey).SetDword("Keep log", 30);  // stored before: must not count

  CPageCommon page;
  page.show();
  EXPECT_EQ(Child<QSpinBox>(page, "keepDays")->value(), 30);
  // With 5 days the ten-day file goes and the three-day file stays. With the stored 30 both would
  // stay, so the missing file proves that the value on the page was used without pressing OK.
  Child<QSpinBox>(page, "keepDays")->setValue(5);
  Child<QPushButton>(page, "cleanLog")->click();
  EXPECT_FALSE(std::filesystem::exists(tenDays));
  EXPECT_TRUE(std::filesystem::exists(threeDays));
  // The log that is open now lies in the same folder and must survive the clean-up.
  EXPECT_TRUE(std::filesystem::exists(log.GetFilePath()));

  // Days outside the range clean nothing and say so.
  Child<QSpinBox>(page, "keepDays")->setValue(0);
  ModalScript script([](QWidget& modal) { modal.close(); }, 10000);
  Child<QPushButton>(page, "cleanLog")->click();
  EXPECT_EQ(Texts(script), std::vector<std::string>{"Please enter an integer between 1 and 3650."});
  EXPECT_TRUE(std::filesystem::exists(threeDays));
  // Put back before log is destroyed at the end of the test, or the global would point to a dead
  // object.
  g_pLogFile = before;
}

// Colours are COLORREF values, with blue in the high byte and red in the low one: 0x2580 is red
// 128, green 37, blue 0. Text and back of the same colour cannot be read, so the odd pair falls
// back to its defaults, while the readable even pair is kept as chosen.
TEST_F(SetupSheetTest, TableColoursShowAtOnceAndAnUnreadablePairFallsBack) {
  CSetupSheet sheet("Hirobe Setup");
  CPageTableColor& page = *sheet.TableColorPage();
  Child<ColorButton>(page, "oddText")->SetColor(QColor(10, 20, 30));
  Child<ColorButton>(page, "oddBack")->SetColor(QColor(10, 20, 30));
  Child<ColorButton>(page, "evenText")->SetColor(QColor(255, 0, 0));
  Child<ColorButton>(page, "evenBack")->SetColor(QColor(0, 0, 255));
  const ListColors chosen = page.Colors();
  EXPECT_EQ(chosen.oddText, 0x2580u);
  EXPECT_EQ(chosen.oddBack, 0xCEF9F4u);
  EXPECT_EQ(chosen.evenText, 0x0000FFu);  // red as COLORREF
  EXPECT_EQ(chosen.evenBack, 0xFF0000u);  // blue as COLORREF

  // Reset reaches the sample without OK and restores both pairs, also the even one that was
  // readable: black on 0xDEE0E0, which is red 224, green 224, blue 222.
  Child<QPushButton>(page, "reset")->click();
  EXPECT_EQ(page.Sample().m_clrOddText, 0x2580u);
  EXPECT_EQ(page.Sample().m_clrOddBack, 0xCEF9F4u);
  EXPECT_EQ(page.Sample().m_clrEvenText, 0u);
  EXPECT_EQ(page.Sample().m_clrEvenBack, 0xDEE0E0u);
  EXPECT_FALSE(Key(kOptionsKey).GetDword("Color odd text").has_value());  // stored only by the setup command
}

TEST_F(SetupSheetTest, TheSelectionSamplesShowThePairsAndAnUnreadablePairIsRedOnYellow) {
  CPageSetupSelection page;
  DisplayOptionValues values;
  // The same green for text and back makes the key pair unreadable, while the skill pair stays
  // readable. The two pairs are judged apart, so only the key pair is replaced.
  values.keyText = values.keyBack = 0x00AA00;
  values.skillText = 0xFF0000;  // blue
  values.skillBack = 0x00FFFF;  // yellow
  page.SetValues(values);
  EXPECT_EQ(page.KeySample().TextColor(), QColor(255, 0, 0));
  EXPECT_EQ(page.SkillSample().TextColor(), QColor(0, 0, 255));
  // The replacement is not just shown in the sample but also returned for storing: red text on
  // 0x31F6FF, which is red 255, green 246, blue 49.
  const DisplayOptionValues back = page.Values({});
  EXPECT_EQ(back.keyText, 0x0000FFu);
  EXPECT_EQ(back.keyBack, 0x31F6FFu);
  EXPECT_EQ(back.skillText, 0xFF0000u);
  EXPECT_EQ(back.skillBack, 0x00FFFFu);
}

TEST_F(SetupSheetTest, TheReportDatesStartFromTheStoredDaysAndStoreTheChosenOnes) {
  // Dates are stored as day counts in which day 0 is 30 December 1899. Thus 45000 is 15 March
  // 2023, and 45016 is 16 days later, 31 March.
  const DWORD today = CReportDateDlg::DayNumber(QDate::currentDate());
  {
    CReportDateDlg dialog;  // nothing stored: today
    EXPECT_EQ(Child<QDateEdit>(dialog, "dateFrom")->date(), QDate::currentDate());
    EXPECT_EQ(Child<QDateEdit>(dialog, "dateTo")->date(), QDate::currentDate());
    EXPECT_FALSE(dialog.AnyDate());
    // OK stores all three values even though nothing was changed, so today's date becomes the
    // stored one.
    dialog.accept();
  }
  EXPECT_EQ(Key(kOptionsKey).GetDword("Report date from"), today);
  EXPECT_EQ(Key(kOptionsKey).GetDword("Report date to"), today);
  EXPECT_EQ(Key(kOptionsKey).GetDword("Report any date"), 0u);

  Key(kOptionsKey).SetDword("Report date from", 45000);  // 15 March 2023
  Key(kOptionsKey).SetDword("Report date to", 45016);    // 31 March 2023
  Key(kOptionsKey).SetDword("Report any date", 1);
  CReportDateDlg dialog;
  EXPECT_EQ(dialog.DateFrom(), QDate(2023, 3, 15));
  EXPECT_EQ(dialog.DateTo(), QDate(2023, 3, 31));
  EXPECT_TRUE(dialog.AnyDate());
  // Both changes differ from what is stored, so the read after reject() would show a dialog that
  // writes its fields as they are edited.
  Child<QDateEdit>(dialog, "dateFrom")->setDate(QDate(2000, 1, 1));  // day 36526
  Child<QCheckBox>(dialog, "anyDate")->setChecked(false);
  dialog.reject();
  EXPECT_EQ(Key(kOptionsKey).GetDword("Report date from"), 45000u);  // Cancel stores nothing
  // A second dialog starts from the stored values again, and the same two changes are now
  // accepted. 1 January 2000 has to come back as day 36526.
  CReportDateDlg again;
  Child<QDateEdit>(again, "dateFrom")->setDate(QDate(2000, 1, 1));
  Child<QCheckBox>(again, "anyDate")->setChecked(false);
  again.accept();
  EXPECT_EQ(Key(kOptionsKey).GetDword("Report date from"), 36526u);
  EXPECT_EQ(Key(kOptionsKey).GetDword("Report any date"), 0u);
}

class FrameDisplayOptionsTest : public FrameTest {
 protected:
  // Text and back colour of the character at `position` of the resume text.
  static std::pair<QColor, QColor> ColoursAt(CHighlightRichEdit& text, int position) {
    QTextCursor cursor(text.document());
    // QTextCursor::charFormat() gives the format of the character before the cursor, so the cursor
    // must stand one behind the character asked for: position 0 needs the cursor at 1.
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return {format.foreground().color(), format.background().color()};
  }
};

// The key word comes from the search page and the marking rules from the registry;
// HighlightResume() brings them together on the resume text. "java" is tried against a word with
// another case, an exact word and a longer word that begins with it.
TEST_F(FrameDisplayOptionsTest, TheResumeMarksTheKeyWordsAsTheOptionsSay) {
  auto frame = MakeFrame(kAdministrator);
  CPageResume* resume = frame->findChild<CPageResume*>();
  CPageOther* other = frame->findChild<CPageOther*>();
  ASSERT_TRUE(resume && other);
  OtherPageValues keys;
  keys.keyWords[1] = "java";
  other->SetValues(keys);
  CHighlightRichEdit& text = resume->ResumeEdit();
  text.setPlainText("Java java javascript");  // 0..3, 5..8, 10..19
  const QColor red(255, 0, 0), yellow(255, 255, 0);
  const std::pair<QColor, QColor> mark{red, yellow};
  struct Case {
    DWORD selectKey;
    DWORD matchCase;
    DWORD wholeWord;
    bool first, second, third;
  };
  // Ignoring case, whole words only, marks the first two words. Matching case drops "Java".
  // Without whole words the start of "javascript" is marked too. The row with marking off must
  // come last, after the row that marked all three, as it shows that old marks are removed.
  const std::vector<Case> cases = {
      {1, 0, 1, true, true, false},
      {1, 1, 1, false, true, false},
      {1, 0, 0, true, true, true},
      {0, 0, 1, false, false, false},  // key words off: the old marks are only cleared
  };
  // CRegistrySettings::SetDword takes the value first and then the name, the other way round from
  // registry::Key.
  CRegistrySettings options(kOptionsKey);
  options.SetDword(0x0000FF, "Key Text color");
  options.SetDword(0x00FFFF, "Key Back color");
  for (const Case& c : cases) {
    options.SetDword(c.selectKey, "Select resume key");
    options.SetDword(c.matchCase, "Select resume match case");
    options.SetDword(c.wholeWord, "Select resume whole word");
    frame->HighlightResume();
    const std::string name = std::to_string(c.selectKey) + std::to_string(c.matchCase) + std::to_string(c.wholeWord);
    // Position 0 is the first character of "Java", 8 the last of "java", and 12 lies in the "java"
    // part of "javascript" (10 to 13). Testing first and last characters catches marks that are
    // one off.
    EXPECT_EQ(ColoursAt(text, 0) == mark, c.first) << name;
    EXPECT_EQ(ColoursAt(text, 8) == mark, c.second) << name;
    EXPECT_EQ(ColoursAt(text, 12) == mark, c.third) << name;
    EXPECT_NE(ColoursAt(text, 4), mark) << name;  // the blank between
    // The marking must not leave the user's cursor moved or a selection end somewhere in the text.
    EXPECT_EQ(text.textCursor().position(), 0) << name;
  }
}

// The four colours all differ, so a mix-up of odd and even or of text and back would show. The
// frame is open before they are stored, hence ApplyListColors() has to reach lists that already
// exist.
TEST_F(FrameDisplayOptionsTest, ListColoursReachTheColouredListsOfTheOpenPages) {
  auto frame = MakeFrame(kAdministrator);
  CRegistrySettings options(kOptionsKey);
  options.SetDword(0x112233, "Color odd text");
  options.SetDword(0x445566, "Color odd back");
  options.SetDword(0x778899, "Color even text");
  options.SetDword(0xAABBCC, "Color even back");
  frame->ApplyListColors();
  int coloured = 0;
  for (CRecordListCtrl* list : frame->findChildren<CRecordListCtrl*>()) {
    // Lists that do not colour their rows are passed over.
    if (!list->m_bColorRows) continue;
    ++coloured;
    EXPECT_EQ(list->m_clrOddText, 0x112233u);
    EXPECT_EQ(list->m_clrOddBack, 0x445566u);
    EXPECT_EQ(list->m_clrEvenText, 0x778899u);
    EXPECT_EQ(list->m_clrEvenBack, 0xAABBCCu);
  }
  // Without this count the test would also pass if the loop found no coloured list to check.
  EXPECT_GT(coloured, 0);
}

// Runs the commands in a real main frame for a logged-on administrator. The mail account lives
// twice: in the user's database record, read by StoredMail(), and in the global gc_user, which the
// commands use.
class SetupCommandsTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    std::string error;
    // The order matters: the log-on comes first, then the global user is filled from the test's
    // login, then the rights are set, and only then is the frame built. A failed Init ends SetUp,
    // and the test body does not run.
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
    frame_ = std::make_unique<CMainFrame>(CLoginInfo::kAdministrator);
  }
  void TearDown() override {
    // The frame goes first, while the user data is still in place. gc_user outlives the test, so
    // the SMTP values set by a test are emptied here, or the next one would start with a mail
    // account.
    frame_.reset();
    gc_user.SetSmtpLogin("");
    gc_user.SetSmtpServer("");
    gc_user.SetSmtpPort(0);
    gc_user.SetAuthType(0);
  }

  // Reads the record through a new users object instead of gc_user, so a comparison shows what was
  // really saved and not what the program holds in memory.
  UserMailValues StoredMail() {
    ComPtr<IUsers> users;
    EXPECT_EQ(CreateInstance(CLSID_UsersObj, &users), S_OK);
    EXPECT_EQ(users->SelectCurrent(CurrentUserId()), S_OK);
    return CUserRecord::MailOf(*ItemOf<IUser>(*users.Get(), 0).Get());
  }

  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(SetupCommandsTest, OptionsReadBackAfterOk) {
  // The sheet is modal, so trigger() returns only once it is closed; all input and the press on OK
  // must happen in this script. Any other window is closed, so that the test cannot hang on it.
  ModalScript script([&](QWidget& modal) {
    auto* sheet = qobject_cast<CSetupSheet*>(&modal);
    if (!sheet) {
      modal.close();
      return;
    }
    EXPECT_EQ(sheet->windowTitle(), "Hirobe Setup");
    QWidget& common = *sheet->CommonPage();
    Child<QCheckBox>(common, "searchByDefault")->setChecked(true);
    Child<QCheckBox>(common, "confirmDelete")->setChecked(false);
    Child<QCheckBox>(common, "autoClean")->setChecked(true);
    Child<QCheckBox>(common, "internalMessages")->setChecked(false);
    Child<QCheckBox>(common, "useWord")->setChecked(true);
    Child<QSpinBox>(common, "keepDays")->setValue(45);
    Child<QSpinBox>(common, "salaryMax")->setValue(300000);
    Child<QSpinBox>(common, "salaryStep")->setValue(2500);
    Child<QDoubleSpinBox>(common, "yearsMax")->setValue(40.5);
    Child<QDoubleSpinBox>(common, "yearsStep")->setValue(0.5);
    WindowSnapshots::Save(sheet, "setup-general");

    sheet->SetActivePage(CSetupSheet::kMailPage);
    QWidget& mail = *sheet->MailPage();
    Type(mail, "emailAddress", "terry@example.com");
    Type(mail, "accountName", "terry");
    Type(mail, "server", "smtp.example.com");
    Child<QSpinBox>(mail, "port")->setValue(587);
    Child<QComboBox>(mail, "authType")->setCurrentIndex(1);  // NONE
    WindowSnapshots::Save(sheet, "setup-mail-account");

    sheet->SetActivePage(CSetupSheet::kSelectionPage);
    QWidget& selection = *sheet->SelectionPage();
    Child<QCheckBox>(selection, "caseSensitive")->setChecked(true);
    Child<QCheckBox>(selection, "wholeWord")->setChecked(false);
    Child<QCheckBox>(selection, "keywordsSelection")->setChecked(false);
    Child<ColorButton>(selection, "keyText")->Choose(QColor(0, 0, 128));
    Child<ColorButton>(selection, "keyBack")->Choose(QColor(200, 255, 200));
    EXPECT_EQ(sheet->SelectionPage()->KeySample().TextColor(), QColor(0, 0, 128));
    WindowSnapshots::Save(sheet, "setup-resume-selection");

    sheet->SetActivePage(CSetupSheet::kTableColorPage);
    Child<ColorButton>(*sheet->TableColorPage(), "evenBack")->Choose(QColor(240, 240, 255));
    EXPECT_EQ(sheet->TableColorPage()->Sample().m_clrEvenBack, 0xFFF0F0u);  // shown at once
    WindowSnapshots::Save(sheet, "setup-table-colors");
    Child<QPushButton>(*sheet, "ok")->click();
  });
  frame_->Command(cmd::kSetup)->trigger();
  EXPECT_TRUE(script.Boxes().empty());

  struct Stored {
    const char* key;
    const char* name;
    DWORD value;
  };
  // OK writes every option listed, also those the script left alone, such as the skill colours and
  // the odd rows, which get their defaults. Chosen colours arrive as COLORREF: QColor(0, 0, 128)
  // becomes 0x800000 and QColor(240, 240, 255) becomes 0xFFF0F0.
  const std::vector<Stored> dwords = {
      {kOptionsKey, "Search form by default", 1},
      {kDatabaseKey, "Confirm remove", 0},
      {kDatabaseKey, "Auto clean log", 1},
      {kOptionsKey, "Display internal msg", 0},
      {kOptionsKey, "Use MS Word for conversion", 1},
      {kDatabaseKey, "Keep log", 45},
      {kOptionsKey, "Select resume match case", 1},
      {kOptionsKey, "Select resume whole word", 0},
      {kOptionsKey, "Select resume key", 0},
      {kOptionsKey, "Select resume skill", 1},
      {kOptionsKey, "Key Text color", 0x800000},
      {kOptionsKey, "Key Back color", 0xC8FFC8},
      {kOptionsKey, "Skill Text color", 0x0000FF},
      {kOptionsKey, "Skill Back color", 0x31F6FF},
      {kOptionsKey, "Color odd text", 0x2580},
      {kOptionsKey, "Color odd back", 0xCEF9F4},
      {kOptionsKey, "Color even text", 0},
      {kOptionsKey, "Color even back", 0xFFF0F0},
  };
  for (const Stored& s : dwords) EXPECT_EQ(Key(s.key).GetDword(s.name), s.value) << s.name;
  EXPECT_EQ(Key(kDatabaseKey).GetDword("MaxSalary"), 300000u);
  EXPECT_EQ(Key(kDatabaseKey).GetDword("StepSalary"), 2500u);
  EXPECT_EQ(Key(kDatabaseKey).GetString("MaxYear"), "40.500000");
  EXPECT_EQ(Key(kDatabaseKey).GetString("StepYear"), "0.500000");

  const UserMailValues stored = StoredMail();
  EXPECT_EQ(stored.emailAddress, "terry@example.com");
  EXPECT_EQ(stored.smtpLogin, "terry");
  EXPECT_EQ(stored.smtpServer, "smtp.example.com");
  EXPECT_EQ(stored.smtpPort, 587u);
  EXPECT_EQ(stored.authType, 1);
  // The running program must know the new account as well as the database does, so that Send Email
  // is enabled without logging on again.
  EXPECT_EQ(gc_user.GetEmailAddress(), "terry@example.com");
  EXPECT_EQ(gc_user.GetSmtpServer(), "smtp.example.com");
  EXPECT_EQ(gc_user.GetSmtpPort(), 587);
  EXPECT_EQ(gc_user.GetAuthType(), 1);
  EXPECT_TRUE(frame_->Command(cmd::kSendEmail)->isEnabled());
}

// Changes are made on a page stored in the registry and on one stored in the database, since
// Cancel has to hold for both. The colours are looked up too: merely opening the sheet must not
// store its defaults.
TEST_F(SetupCommandsTest, CancellingTheSheetChangesNothing) {
  const UserMailValues before = StoredMail();
  ModalScript script([&](QWidget& modal) {
    if (auto* sheet = qobject_cast<CSetupSheet*>(&modal)) {
      Child<QSpinBox>(*sheet->CommonPage(), "keepDays")->setValue(99);
      sheet->SetActivePage(CSetupSheet::kMailPage);
      Type(*sheet->MailPage(), "server", "other.example.com");
      Child<QPushButton>(*sheet, "cancel")->click();
    } else {
      modal.close();
    }
  });
  frame_->Command(cmd::kSetup)->trigger();
  EXPECT_FALSE(Key(kDatabaseKey).GetDword("Keep log").has_value());
  EXPECT_FALSE(Key(kOptionsKey).GetDword("Color odd text").has_value());
  EXPECT_EQ(StoredMail().smtpServer, before.smtpServer);
  EXPECT_EQ(gc_user.GetSmtpServer(), before.smtpServer);
}

// Setup needs the user's own record. A user another client deleted has no
// logon any more: the box says so and no sheet opens. Without the users
// object the command only logs.
TEST_F(SetupCommandsTest, WithoutTheUserRecordOrTheUsersObjectNoSheetOpens) {
  TemporaryFolder logs("kvlogs");
  CLogFile log("Manager", logs.path());
  ASSERT_TRUE(log.Open());
  CLogFile* before = g_pLogFile;
  g_pLogFile = &log;
  // Records the class of each window that opens, so a setup sheet cannot pass for the message box.
  std::vector<std::string> windows;
  ModalScript script([&](QWidget& modal) {
    windows.push_back(modal.metaObject()->className());
    modal.close();
  });

  // Another administrator, as the last one cannot be deleted.
  world_.Sql("INSERT INTO app_user (login, first_name, last_name, access_level) VALUES ('other', 'O', 'A', 0)");
  world_.Sql(std::string("DELETE FROM app_user WHERE login = '") + kLogin + "'");
  frame_->Command(cmd::kSetup)->trigger();
  EXPECT_EQ(windows, std::vector<std::string>{"QMessageBox"}) << "no sheet";
  // A run without any box gives an empty text, so the check fails with a message instead of
  // reading past the end of the list.
  const std::string box = script.Boxes().empty() ? "" : script.Boxes()[0];
  EXPECT_NE(box.find("Description = You are not logged on."), std::string::npos) << box;

  windows.clear();
  // With its class registration gone, the users object can no longer be created, which takes the
  // command down its other path: a line in the log and no window.
  registry::DeleteTree(registry::Root::ClassesRoot, "CLSID\\{4F9E00AE-0DED-420C-9E18-9C2DE6EE66C8}");  // UsersObj
  frame_->Command(cmd::kSetup)->trigger();
  // Lets events that are still queued run, so that a window opened late would also be recorded
  // before the check.
  QApplication::processEvents();
  // Given back before log is destroyed; the lines are then read from the file itself.
  g_pLogFile = before;
  EXPECT_TRUE(windows.empty());
  std::ifstream file(log.GetFilePath());
  std::stringstream lines;
  lines << file.rdbuf();
  const std::string text = lines.str();
  EXPECT_NE(text.find(", Error m_pIUsers.CreateInstance(__uuidof(UsersObj)), 0\n"), std::string::npos) << text;
}

TEST_F(SetupCommandsTest, SendEmailFollowsTheAccount) {
  struct Case {
    const char* login;
    const char* server;
    SHORT port;
    int auth;
    bool enabled;
  };
  // With authentication type 0 the command needs a login, a server and a port other than 0. Type
  // 1, no authentication, does without the login, as the last two rows show.
  const std::vector<Case> cases = {
      {"terry", "smtp.example.com", 25, 0, true},
      {"terry", "smtp.example.com", 0, 0, false},
      {"", "smtp.example.com", 25, 0, false},
      {"", "smtp.example.com", 25, 1, true},
  };
  for (const Case& c : cases) {
    gc_user.SetSmtpLogin(c.login);
    gc_user.SetSmtpServer(c.server);
    gc_user.SetSmtpPort(c.port);
    gc_user.SetAuthType(c.auth);
    frame_->Command(cmd::kCaptionBar)->trigger();  // any command updates the commands' states
    EXPECT_EQ(frame_->Command(cmd::kSendEmail)->isEnabled(), c.enabled) << c.login << " " << c.port << " " << c.auth;
  }
  QString caption;
  ModalScript script([&](QWidget& modal) {
    caption = modal.windowTitle();
    modal.close();
  });
  // The last row left a usable account in gc_user, so the command can open the mail window here.
  frame_->OnCommand(cmd::kSendEmail);
  EXPECT_EQ(caption, "New Message");
}

TEST_F(SetupCommandsTest, FeedbackGoesToSupportAndABugReportNeedsNoMailAccount) {
  // No SMTP account: the bug report opens all the same.
  QString header, errorText;
  {
    // The fields are read while the dialog is open, as the strings must outlive it. The block ends
    // this script before the next one is set up.
    ModalScript script(
        [&](QWidget& modal) {
          if (modal.objectName() == "ErrorReportDlg") {
            header = Child<QLabel>(modal, "header")->text();
            errorText = Child<QPlainTextEdit>(modal, "errorText")->toPlainText();
          }
          if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
        },
        15000);
    frame_->OnCommand(cmd::kBugReport);
  }
  EXPECT_EQ(header, "Use this form to report suspected bugs.");
  // Only the start and the end are compared; whatever the program puts between them is left open.
  EXPECT_TRUE(errorText.startsWith("Hi, Hirobe Support Team,\n\nI'm using Hirobe v.3.4,\n\n"))
      << errorText.toStdString();
  EXPECT_TRUE(errorText.endsWith("and would like to report a bug\n\nThe bug description:\n\n"))
      << errorText.toStdString();

  // The information request needs the account.
  gc_user.SetSmtpLogin("terry");
  gc_user.SetSmtpServer("smtp.example.com");
  gc_user.SetSmtpPort(25);
  QString to, subject, letter;
  bool feedbackShown = false;
  {
    ModalScript script(
        [&](QWidget& modal) {
          if (modal.objectName() == "Mail") {
            to = Child<QLineEdit>(modal, "to")->text();
            subject = Child<QLineEdit>(modal, "subject")->text();
            letter = Child<QPlainTextEdit>(modal, "letter")->toPlainText();
            feedbackShown = Child<QLabel>(modal, "feedback")->isVisible();
          }
          modal.hide();  // closing a written mail would ask first
        },
        15000);
    // Unlike the bug report, this opens the normal mail window, already filled with the support
    // address, a subject and a letter. That is why the account had to be set first.
    frame_->OnCommand(cmd::kInformationRequest);
  }
  EXPECT_EQ(to.toStdString(), kSupportAddress);
  EXPECT_EQ(subject, "Information request");
  EXPECT_TRUE(feedbackShown);
  EXPECT_TRUE(letter.startsWith("Hi, Hirobe Support Team,\n\nI'm using Hirobe v.3.4,\n")) << letter.toStdString();
  EXPECT_TRUE(letter.endsWith(" and would like to obtain some more information about your program"))
      << letter.toStdString();
}

// Help Topics and F1 show their help page at once, in the help window over
// the main window, without asking the desktop for a browser: Help Topics
// the contents, F1 the help of the page shown.
TEST_F(SetupCommandsTest, HelpTopicsAndF1ShowTheirHelpPageAtOnce) {
  // Takes the place of the desktop's opener and records what it is asked to open; the empty list
  // at the end shows that no browser was called.
  DesktopOpenerStandIn desktop;
  const std::string folder = CAppPaths().GetResourcesFolder() + "help/";
  // The page counts as shown only if the help window is visible, belongs to this frame and has the
  // right file. Page() holds an absolute path, so the expected one is made absolute before the
  // comparison.
  const auto shown = [&](const std::string& file) {
    const CHelpWindow* help = CHelpWindow::Current();
    return help && help->isVisible() && help->parentWidget() == frame_.get() &&
           help->Page() == QFileInfo(QString::fromStdString(folder + file)).absoluteFilePath();
  };
  frame_->CreateStartViews();
  frame_->show();
  frame_->OnCommand(cmd::kHelpTopics);
  EXPECT_TRUE(shown("index.html"));
  EXPECT_EQ(CHelpWindow::Current()->windowTitle(), "Hirobe Help - Contents");

  const struct {
    int page;
    // Page 11 leads to the contents. It comes after the mail page, so the help window really has
    // to change back to index.html to pass.
    const char* help;
  } cases[] = {{18, "search.html"}, {4, "results.html"}, {21, "mail.html"}, {11, "index.html"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    frame_->SwitchPage(c.page);
    // The help window took the front; the key goes to the main window again.
    frame_->activateWindow();
    // The window system activates a window in its own time, so the test waits for it before
    // sending F1.
    ASSERT_TRUE(WaitUntil([&] { return frame_->isActiveWindow(); }, 10000));
    QTest::keyClick(frame_.get(), Qt::Key_F1);
    EXPECT_TRUE(shown(c.help));
  }
  EXPECT_EQ(desktop.Calls(), "");
}

// Every help page shows its links to the other pages one to a line, as the
// help window draws them (it knows no floating side bar).
TEST_F(SetupCommandsTest, EveryHelpPageListsTheOtherPagesOneToALine) {
  // Each page must have all eight titles as lines, its own included.
  const QStringList titles = {"Contents",     "How to start",      "Searching candidates",    "Results and resumes",
                              "Sending mail", "Setup and options", "Statistics and feedback", "The mail server"};
  const QDir folder(QString::fromStdString(CAppPaths().GetResourcesFolder() + "help/"));
  frame_->show();
  for (const QString& file : folder.entryList({"*.html"}, QDir::Files)) {
    SCOPED_TRACE(file.toStdString());
    const CHelpWindow& help = CHelpWindow::Show(folder.filePath(file).toStdString(), *frame_);
    QStringList lines;
    // A text block is one paragraph of the laid-out page. contains() compares whole entries, so
    // two links in one paragraph, "Contents How to start", would match neither title.
    for (QTextBlock block = help.Browser().document()->begin(); block.isValid(); block = block.next())
      lines << block.text();
    for (const QString& title : titles) EXPECT_TRUE(lines.contains(title)) << title.toStdString();
  }
}

}  // namespace
