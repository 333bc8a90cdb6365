// The import wizard against the test database: a folder of resumes written
// here (plain text, HTML, and Word, RTF and PDF saved by LibreOffice), some
// in subfolders, with two resumes sent again and one document that is no
// resume; the run page's log, each answer of the question for that
// document, and Stop in the middle of a run. The ODBC import reads tables of
// the ODBC library's test world: a PostgreSQL database of the test cluster
// and a SQLite file, through the real drivers. Things that only look like
// resume files (links, a FIFO, a socket, a device) are neither listed nor
// read, and Stop ends a run that waits.

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>

#include "OdbcTestWorld.h"
#include "com/CollectionItem.h"
#include "com/ComObject.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/testing/CandidateStoreHold.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/controls/RecordValue.h"
#include "manager/import/DlgCondition.h"
#include "manager/import/FileIconDelegate.h"
#include "manager/import/FilePreparer.h"
#include "manager/import/ImportAnswers.h"
#include "manager/import/ImportQuestionDlg.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/import/WizFiles.h"
#include "manager/import/WizOdbc.h"
#include "manager/import/WizProject.h"
#include "manager/import/WizSource.h"
#include "manager/results/FormResult.h"
#include "manager/tests/SpecialFiles.h"
#include "testing/EnvironmentScope.h"
#include "testing/LibraryRegistration.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

struct Person {
  const char* first;
  const char* last;
};

// Thirty people, one resume each.
constexpr Person kPeople[] = {
    {"John", "Archer"},   {"Mary", "Baker"},   {"Peter", "Carter"}, {"Anna", "Dawson"},    {"Paul", "Ellis"},
    {"Linda", "Fisher"},  {"Mark", "Gordon"},  {"Susan", "Harper"}, {"David", "Irwin"},    {"Karen", "Jordan"},
    {"Steven", "Keller"}, {"Nancy", "Lawson"}, {"Brian", "Mercer"}, {"Helen", "Norton"},   {"Kevin", "Osborne"},
    {"Laura", "Parker"},  {"Gary", "Quinn"},   {"Diane", "Reed"},   {"Frank", "Sutton"},   {"Ruth", "Turner"},
    {"Henry", "Upton"},   {"Alice", "Vaughn"}, {"Roger", "Walker"}, {"Carol", "Xavier"},   {"Simon", "Young"},
    {"Grace", "Zimmer"},  {"Oscar", "Abbott"}, {"Emily", "Brooks"}, {"Victor", "Collins"}, {"Irene", "Dixon"},
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Email(const Person& p) { return Lower(p.first) + "." + Lower(p.last) + "@example.com"; }
std::string Name(const Person& p) { return std::string(p.first) + " " + p.last; }

std::vector<std::string> ResumeLines(const Person& p, int number) {
  return {Name(p),
          "Phone: (650) 555-" + std::to_string(1000 + number),
          "E-mail: <" + Email(p) + ">",
          "",
          "PROFESSIONAL EXPERIENCE",
          "Jan 2001 - Present",
          "Software Engineer, Acme Solutions Inc., Palo Alto, CA",
          "Designed order processing in Java and SQL Server on Linux.",
          "",
          "EDUCATION",
          "Bachelor of Computer Science"};
}

void Write(const QString& path, const std::string& text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.data(), static_cast<qint64>(text.size()));
}

std::string AsText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string AsHtml(const std::vector<std::string>& lines) {
  std::string html = "<html><head><meta charset=\"utf-8\"><title>Resume</title></head><body>\n";
  for (std::string line : lines) {
    for (std::size_t at = 0; (at = line.find_first_of("<>", at)) != std::string::npos;)
      line.replace(at, 1, line[at] == '<' ? "&lt;" : "&gt;");
    html += "<p>" + line + "</p>\n";
  }
  return html + "</body></html>\n";
}

// Saves every .htm of `from` in the format (a LibreOffice filter) into `to`.
void Save(const QString& from, const QString& filter, const QString& extension, const QString& to) {
  QTemporaryDir profile;
  QStringList sources;
  for (const QString& name : QDir(from).entryList({"*.htm"}, QDir::Files)) sources << from + "/" + name;
  QProcess soffice;
  soffice.start("soffice", QStringList{"--headless", "--norestore", "--nologo", "--nodefault",
                                       "-env:UserInstallation=file://" + profile.path(), "--convert-to",
                                       extension + ":" + filter, "--outdir", to} +
                               sources);
  ASSERT_TRUE(soffice.waitForFinished(120000)) << "soffice did not finish";
}

// The folder of the full import, made once for the suite:
//   a01..a08.txt, b09..b14.htm, b15.html    (top folder)
//   sub/c16..c19.doc, sub/d20..d23.rtf      (a subfolder)
//   sub/deep/e24..e27.pdf                   (a subfolder of it)
//   notes.txt                               (no resume)
//   zz-again-a01.txt, zz-again-b09.htm      (resumes of a01 and b09 sent again)
class ResumeFolder {
 public:
  ResumeFolder() {
    const QString root = dir_.path();
    for (int i = 1; i <= 8; ++i) Write(Path(root, "a", i, "txt"), AsText(ResumeLines(kPeople[i - 1], i)));
    for (int i = 9; i <= 14; ++i) Write(Path(root, "b", i, "htm"), AsHtml(ResumeLines(kPeople[i - 1], i)));
    Write(Path(root, "b", 15, "html"), AsHtml(ResumeLines(kPeople[14], 15)));
    QTemporaryDir sources;
    for (int i = 16; i <= 19; ++i)
      Write(Path(sources.path() + "/c", "c", i, "htm"), AsHtml(ResumeLines(kPeople[i - 1], i)));
    for (int i = 20; i <= 23; ++i)
      Write(Path(sources.path() + "/d", "d", i, "htm"), AsHtml(ResumeLines(kPeople[i - 1], i)));
    for (int i = 24; i <= 27; ++i)
      Write(Path(sources.path() + "/e", "e", i, "htm"), AsHtml(ResumeLines(kPeople[i - 1], i)));
    QDir().mkpath(root + "/sub/deep");
    Save(sources.path() + "/c", "MS Word 97", "doc", root + "/sub");
    Save(sources.path() + "/d", "Rich Text Format", "rtf", root + "/sub");
    Save(sources.path() + "/e", "writer_web_pdf_Export", "pdf", root + "/sub/deep");
    Write(root + "/notes.txt", "Shopping list\nmilk\nbread\napples\n");
    Write(root + "/zz-again-a01.txt", AsText(ResumeLines(kPeople[0], 1)));
    Write(root + "/zz-again-b09.htm", AsHtml(ResumeLines(kPeople[8], 9)));
  }

  QString Root() const { return dir_.path() + "/"; }
  static QString Path(const QString& folder, const char* prefix, int number, const char* extension) {
    return QString("%1/%2%3.%4").arg(folder, prefix).arg(number, 2, 10, QChar('0')).arg(extension);
  }

 private:
  QTemporaryDir dir_;
};

class ImportWizardTest : public LoggedOnTest {
 protected:
  static void SetUpTestSuite() { folder_ = new ResumeFolder; }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    LoggedOnTest::SetUp();
    for (const char* library : {KVPARSING_PATH, KVCONVERT_PATH}) RegisterLibrary(library);
    world_.Sql("INSERT INTO master_skill (name) VALUES ('Java'), ('SQL Server'), ('Linux')");
    std::string names;
    for (const Person& p : kPeople) names += std::string(names.empty() ? "" : ", ") + "('" + p.first + "')";
    world_.Sql("INSERT INTO first_name (name) VALUES " + names);
    world_.Sql("UPDATE last_modify SET modified = modified + interval '1 hour'");
    world_.Sql("INSERT INTO project (name, start_date) VALUES ('Import target', '2026-01-05')");
    projectId_ = std::stol(world_.Scalar("SELECT id FROM project WHERE name = 'Import target'"));
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    CRegistrySettings(settings::kKeyOptions).SetDword(1, settings::kIncludeSubfolders);
    ASSERT_EQ(CreateInstance(CLSID_CandidatesObj, &candidates_), S_OK);
    for (int column = 0; column < 9; ++column) resultList_.InsertColumn(column, "", Qt::AlignLeft, 60);
    BuildWizard();
  }
  void TearDown() override {
    frame_.reset();
    ReleaseSharedParser();
  }

  void BuildWizard() {
    const QString caption = "Import Resumes Wizard - ";
    frame_ = std::make_unique<CMasterImportDlg>();
    project_ = std::make_unique<CWizProject>(caption + " 1 of 4");
    source_ = std::make_unique<CWizSource>(caption + " 2 of 4");
    files_ = std::make_unique<CWizFiles>(caption + " 3 of 4");
    odbc_ = std::make_unique<CWizOdbc>(caption + " 3 of 4");
    run_ = std::make_unique<CDlgCondition>(caption + " 4 of 4", candidates_, &resultList_, "");
    frame_->AddPage(project_.get(), CWizProject::kPageId);
    frame_->AddPage(source_.get(), CWizSource::kPageId);
    frame_->AddPage(files_.get(), CWizFiles::kPageId);
    frame_->AddPage(odbc_.get(), CWizOdbc::kPageId);
    frame_->AddPage(run_.get(), CDlgCondition::kPageId);
    frame_->OnInitDialog();
    frame_->show();
  }

  void Next() { frame_->GetButton(CWizardDialog::kIdNext)->click(); }

  // Project, source (files), the files page.
  void GoToFiles() {
    ASSERT_EQ(frame_->GetActivePage(), project_.get());
    Next();
    ASSERT_EQ(frame_->GetActivePage(), source_.get());
    source_->findChild<QRadioButton*>("1098")->click();
    Next();
    ASSERT_EQ(frame_->GetActivePage(), files_.get());
  }

  // Run Import, and the wait for the run's end.
  void RunImport() {
    ASSERT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
    Next();
    ASSERT_TRUE(WaitUntil([&] { return !run_->IsIdle(); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 240000)) << "the import did not end";
  }

  // Whether a store of this test's database waits for the candidate table.
  // The cluster's lock list holds every database's, and the test databases,
  // made from one template, give the table one number in all of them.
  bool StoreWaits() {
    return world_.Scalar(
               "SELECT count(*) FROM pg_locks WHERE relation = 'candidate'::regclass AND NOT granted "
               "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())") != "0";
  }

  // The files imported by a new wizard; the lines the run added to the log.
  QStringList ImportFiles(const QStringList& files) {
    frame_.reset();
    BuildWizard();
    GoToFiles();
    files_->AddFiles(files);
    const qsizetype before = LogLines().size();
    RunImport();
    return LogLines().mid(before);
  }

  void WriteFolder(const QString& folder, const std::vector<std::pair<QString, std::string>>& files) {
    for (const auto& [name, text] : files) Write(folder + name, text);
  }

  QStringList LogLines() const { return run_->LogText().split('\n', Qt::SkipEmptyParts); }

  // Runs the import of the listed files and presses Stop Import as soon as
  // `waiting` says the run waits (or once the run is over by itself); true
  // when the run then ended. `release` ends the wait afterwards whatever
  // happened, so that a run Stop could not end does not hang the test.
  bool StopWhileWaiting(const std::function<bool()>& waiting, const std::function<void()>& release) {
    std::vector<QString> asked;
    ModalScript script(NoToEveryQuestion(asked), 600000);
    auto* stopImport = frame_->findChild<QPushButton*>(QString::number(CMasterImportDlg::kIdStopImport));
    Next();
    const auto offered = [&] { return stopImport->isVisible() && stopImport->isEnabled(); };
    EXPECT_TRUE(WaitUntil([&] { return (offered() && waiting()) || run_->IsIdle(); }, 60000));
    if (offered()) stopImport->click();
    // A generous guard against a run that Stop leaves waiting for ever.
    const bool ended = WaitUntil([&] { return run_->IsIdle(); }, 60000);
    release();
    return ended;
  }

  // Answers No to the question for a document that is no resume, noting the
  // file; an error box fails the test.
  static ModalScript::Handler NoToEveryQuestion(std::vector<QString>& asked) {
    return [&asked](QWidget& modal) {
      if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal)) {
        asked.push_back(question->File());
        question->done(CImportAnswers::kNo);
      } else if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) {
        ADD_FAILURE() << "error box: " << error->GetText();
        error->accept();
      }
    };
  }

  // Waits for the end of the run, letting go on any reader that waits on the
  // FIFO meanwhile; false when the run did not end.
  bool WaitReleasingFifo(const QString& fifo) {
    return WaitUntil(
        [&] {
          special_files::ReleaseFifoReader(fifo.toStdString());
          return run_->IsIdle();
        },
        240000);
  }

  std::string Stored() {
    return world_.Scalar("SELECT count(*) FROM candidate WHERE project_id = " + std::to_string(projectId_));
  }

  static ResumeFolder* folder_;
  LONG projectId_ = -1;
  ComPtr<ICandidates> candidates_;
  CRecordListCtrl resultList_;
  std::unique_ptr<CMasterImportDlg> frame_;
  std::unique_ptr<CWizProject> project_;
  std::unique_ptr<CWizSource> source_;
  std::unique_ptr<CWizFiles> files_;
  std::unique_ptr<CWizOdbc> odbc_;
  std::unique_ptr<CDlgCondition> run_;
};

ResumeFolder* ImportWizardTest::folder_ = nullptr;

bool HasLine(const QStringList& lines, const QString& line) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.trimmed() == line; });
}
bool HasLineStarting(const QStringList& lines, const QString& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); });
}

TEST_F(ImportWizardTest, ImportsAFolderWithItsSubfoldersIntoTheChosenProject) {
  ASSERT_EQ(frame_->windowTitle(), "Import Resumes Wizard -  1 of 4");
  ASSERT_EQ(project_->List().GetItemText(0, 0), "Import target");
  WindowSnapshots::Save(frame_.get(), "import-1-project");
  Next();
  WindowSnapshots::Save(frame_.get(), "import-2-source");
  source_->findChild<QRadioButton*>("1098")->click();
  Next();
  ASSERT_EQ(frame_->GetActivePage(), files_.get());
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled()) << "Run Import with no file";
  EXPECT_EQ(frame_->GetButton(CWizardDialog::kIdNext)->text(), "Run Import");

  files_->ScanFolder(folder_->Root());
  ASSERT_EQ(files_->FileCount(), 30);
  WindowSnapshots::Save(frame_.get(), "import-3-files");

  std::vector<QString> asked;
  std::vector<QString> named;  // the file name the question shows
  ModalScript script([&](QWidget& modal) {
    if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal)) {
      asked.push_back(question->File());
      const auto* file = question->findChild<QLabel*>("file");
      named.push_back(file && file->isVisible() ? file->text() : QString());
      WindowSnapshots::Save(question, "import-question");
      question->done(CImportAnswers::kYes);
    }
  });
  RunImport();
  WindowSnapshots::Save(frame_.get(), "import-4-run");

  const QStringList log = LogLines();
  const QString root = folder_->Root();
  EXPECT_TRUE(log.first().endsWith(" - Start import files")) << log.first().toStdString();
  EXPECT_TRUE(HasLine(log, "Using TextExtractor for conversion"));
  // Each folder is named once, as its first file comes.
  EXPECT_EQ(log.filter("Current folder: ").size(), 4);
  EXPECT_TRUE(HasLine(log, "Current folder: " + root));
  EXPECT_TRUE(HasLine(log, "Current folder: " + root + "sub/"));
  EXPECT_TRUE(HasLine(log, "Current folder: " + root + "sub/deep/"));
  for (const char* file : {"a01.txt", "b09.htm", "b15.html", "c16.doc", "d23.rtf", "e27.pdf", "notes.txt"})
    EXPECT_TRUE(HasLineStarting(log, QString(file) + " - added (")) << file;
  EXPECT_TRUE(HasLine(
      log, "Record for John Archer exists in database and was updated from this file (File: zz-again-a01.txt)"));
  EXPECT_TRUE(HasLine(
      log, "Record for David Irwin exists in database and was updated from this file (File: zz-again-b09.htm)"));
  // 27 resumes and the document the user let in; the two sent again are no
  // new ones, but updates, and counted as such.
  EXPECT_EQ(log.last().trimmed(), "Imported 28 resumes, updated 2");
  EXPECT_EQ(Stored(), "28");
  EXPECT_EQ(asked, std::vector<QString>{root + "notes.txt"});
  EXPECT_EQ(named, std::vector<QString>{"notes.txt"});
  EXPECT_EQ(resultList_.GetItemCount(), 28);
  EXPECT_EQ(resultList_.GetItemText(0, 0), "John Archer");
  EXPECT_EQ(ValueOf(*candidates_.Get(), &ICandidates::get_Count), 30)
      << "every stored candidate stays in the collection";
  // After the run: Back and Close again, Stop Import off, Next hidden.
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdBack)->isEnabled());
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdClose)->isEnabled());
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isVisible());
  // Nothing of the conversion is left beside the user's files.
  EXPECT_TRUE(QDir(root).entryList({"*.txt.txt", "*.htm.txt", "*.doc.txt"}, QDir::Files).isEmpty());
}

struct QuestionCase {
  const char* name;
  std::vector<int> answers;  // given in turn to the questions asked
  int questions;             // how many are asked
  std::vector<const char*> lines;
  const char* stored;
};

// A folder of a document that is no resume, a resume, and another document
// that is no resume.
TEST_F(ImportWizardTest, EachAnswerOfTheQuestionForADocumentThatIsNoResume) {
  const QuestionCase cases[] = {
      {"No, then Yes",
       {CImportAnswers::kNo, CImportAnswers::kYes},
       2,
       {"n1.txt - skipped", "r2.txt - added (", "n3.txt - added (", "Imported 2 resumes"},
       "2"},
      {"Yes to All",
       {CImportAnswers::kYesToAll},
       1,
       {"n1.txt - added (", "r2.txt - added (", "n3.txt - added (", "Imported 3 resumes"},
       "3"},
      {"No to All",
       {CImportAnswers::kNoToAll},
       1,
       {"n1.txt - skipped", "r2.txt - added (", "n3.txt - skipped", "Imported 1 resume"},
       "1"},
      {"Stop Import", {CImportAnswers::kStopImport}, 1, {"Imported 0 resumes"}, "0"},
  };
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"n1.txt", "Shopping list\nmilk\n"},
                       {"r2.txt", AsText(ResumeLines(kPeople[1], 2))},
                       {"n3.txt", "Garden plan\nroses\n"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  files_->ScanFolder(folder);
  ASSERT_EQ(files_->FileCount(), 3);
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    world_.Sql("DELETE FROM candidate");
    std::size_t asked = 0;
    ModalScript script([&](QWidget& modal) {
      if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal))
        question->done(asked < c.answers.size() ? c.answers[asked++] : CImportAnswers::kNo);
    });
    const qsizetype before = LogLines().size();
    RunImport();
    const QStringList log = LogLines().mid(before);
    EXPECT_EQ(asked, static_cast<std::size_t>(c.questions));
    for (const char* line : c.lines) EXPECT_TRUE(HasLineStarting(log, line)) << line;
    EXPECT_EQ(log.last().trimmed().toStdString(), c.lines[c.lines.size() - 1]);
    EXPECT_EQ(Stored(), c.stored);
    // Back to the list, which is kept, for the next run into the same log.
    frame_->GetButton(CWizardDialog::kIdBack)->click();
    ASSERT_EQ(frame_->GetActivePage(), files_.get());
    ASSERT_EQ(files_->FileCount(), 3);
  }
}

// Stop pressed while the fourth file is under way (its question is open):
// that file is finished, no later one is begun.
TEST_F(ImportWizardTest, StopKeepsWhatWasStoredAndEndsBeforeTheNextFile) {
  QTemporaryDir dir;
  for (int i = 1; i <= 10; ++i)
    Write(ResumeFolder::Path(dir.path(), "r", i, "txt"),
          i == 4 ? std::string("Shopping list\nmilk\n") : AsText(ResumeLines(kPeople[i - 1], i)));
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  files_->ScanFolder(dir.path());
  ASSERT_EQ(files_->FileCount(), 10);
  bool closeWasOff = false;
  bool stayedOpen = false;
  ModalScript script([&](QWidget& modal) {
    if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal)) {
      closeWasOff = !frame_->GetButton(CWizardDialog::kIdClose)->isEnabled();
      // The close box does not take the wizard away from a running import.
      frame_->close();
      stayedOpen = frame_->isVisible();
      run_->findChild<QPushButton*>("stop")->click();
      question->done(CImportAnswers::kYes);
    }
  });
  RunImport();
  EXPECT_TRUE(closeWasOff) << "Close was offered while the import ran";
  EXPECT_TRUE(stayedOpen) << "the close box closed the wizard during the import";
  const QStringList log = LogLines();
  EXPECT_EQ(log.filter(" - added (").size(), 4);
  EXPECT_TRUE(HasLineStarting(log, "r04.txt - added ("));
  EXPECT_FALSE(HasLineStarting(log, "r05.txt")) << "a file begun after the stop";
  EXPECT_EQ(log.last().trimmed(), "Imported 4 resumes");
  EXPECT_EQ(Stored(), "4");
  EXPECT_TRUE(run_->IsCompleted());
}

// A resume imported again updates its candidate but leaves alone what a
// recruiter corrected by hand (the phone, marked 0x8); what no one corrected
// is taken from the new resume.
TEST_F(ImportWizardTest, AResumeImportedAgainKeepsTheHandCorrections) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/cv.txt";
  Write(file, AsText(ResumeLines(kPeople[0], 1)));
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  auto importFolder = [&] {
    GoToFiles();
    files_->ScanFolder(dir.path());
    ASSERT_EQ(files_->FileCount(), 1);
    RunImport();
  };
  importFolder();
  ASSERT_EQ(Stored(), "1");
  world_.Sql("UPDATE candidate SET phone = '404-555-9999', manual = 8, first_name = 'Jon', last_name = 'Arch'");

  frame_.reset();
  BuildWizard();
  importFolder();
  EXPECT_EQ(world_.Scalar("SELECT concat_ws('|', phone, manual, first_name, last_name) FROM candidate"),
            "404-555-9999|8|John|Archer");
}

// A candidate the import adds is listed with its project's manager (the
// project's owner) and without a recruiter, as a search lists it.
TEST_F(ImportWizardTest, AnAddedRowNamesTheProjectsManager) {
  world_.Sql("UPDATE project SET owner_id = " + std::to_string(CurrentUserId()) +
             " WHERE id = " + std::to_string(projectId_));
  QTemporaryDir dir;
  Write(dir.path() + "/cv.txt", AsText(ResumeLines(kPeople[2], 3)));
  GoToFiles();
  files_->ScanFolder(dir.path());
  ASSERT_EQ(files_->FileCount(), 1);
  RunImport();
  ASSERT_EQ(resultList_.GetItemCount(), 1);
  EXPECT_EQ(resultList_.GetItemText(0, 0), "Peter Carter");
  EXPECT_EQ(resultList_.GetItemText(0, 7), "");
  EXPECT_EQ(resultList_.GetItemText(0, 8), "Terry Tester");
}

// The wizard opens with the focus in its project list: the arrow keys pick
// a project at once.
TEST_F(ImportWizardTest, TheWizardOpensWithTheFocusInTheProjectList) {
  EXPECT_EQ(frame_->focusWidget(), project_->findChild<CRecordListCtrl*>("1058"));
}

// A row the import adds reads as a search lists the candidate: the location
// before its state, the job title (none here) in the job title column, not
// the work status.
TEST_F(ImportWizardTest, AnAddedRowShowsTheColumnsASearchShows) {
  QTemporaryDir dir;
  Write(dir.path() + "/cv.txt", AsText({"Kenji Nakamura", "1200 Ala Moana Blvd, Honolulu, HI 96814",
                                        "kenji.nakamura@example.com", "", "Skills: Java, SQL, Linux"}));
  GoToFiles();
  files_->ScanFolder(dir.path());
  RunImport();
  ASSERT_EQ(resultList_.GetItemCount(), 1);
  EXPECT_EQ(resultList_.GetItemText(0, 0), "Kenji Nakamura");
  EXPECT_EQ(resultList_.GetItemText(0, 2), "Honolulu, HI");
  EXPECT_EQ(resultList_.GetItemText(0, 4), "");
  EXPECT_EQ(resultList_.GetItemText(0, 6), "Undefined");
}

// An OpenDocument text in the folder is listed with the Word formats. When
// LibreOffice converts the documents it is imported; when the text extractor
// does, the run names it as skipped.
TEST_F(ImportWizardTest, AnOdtFileIsImportedByLibreOfficeOrNamedAsSkipped) {
  QTemporaryDir dir, source;
  Write(dir.path() + "/r1.txt", AsText(ResumeLines(kPeople[3], 4)));
  Write(source.path() + "/cv.txt", AsText(ResumeLines(kPeople[4], 5)));
  {
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start("soffice", {"--headless", "--norestore", "--nologo", "--nodefault",
                              "-env:UserInstallation=file://" + profile.path(), "--convert-to", "odt:writer8",
                              "--outdir", dir.path(), source.path() + "/cv.txt"});
    ASSERT_TRUE(soffice.waitForFinished(120000)) << "soffice did not finish";
  }
  ASSERT_TRUE(QFile::exists(dir.path() + "/cv.odt"));
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kUseMsWordForConversion);
  GoToFiles();
  files_->ScanFolder(dir.path());
  ASSERT_EQ(files_->Files(),
            (std::vector<std::string>{(dir.path() + "/cv.odt").toStdString(), (dir.path() + "/r1.txt").toStdString()}));

  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  QStringList log = LogLines();
  EXPECT_TRUE(HasLine(log, "cv.odt - skipped (.odt needs LibreOffice for conversion)"));
  EXPECT_TRUE(HasLineStarting(log, "r1.txt - added ("));
  EXPECT_EQ(Stored(), "1");

  // Back to the source page, LibreOffice chosen, and the same files again.
  frame_->GetButton(CWizardDialog::kIdBack)->click();
  frame_->GetButton(CWizardDialog::kIdBack)->click();
  ASSERT_EQ(frame_->GetActivePage(), source_.get());
  source_->findChild<QCheckBox*>("1271")->setChecked(true);
  Next();
  ASSERT_EQ(frame_->GetActivePage(), files_.get());
  const qsizetype before = LogLines().size();
  RunImport();
  log = LogLines().mid(before);
  EXPECT_TRUE(HasLineStarting(log, "cv.odt - added (")) << log.join('\n').toStdString();
  EXPECT_EQ(Stored(), "2");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate WHERE email = 'paul.ellis@example.com'"), "1");
  EXPECT_TRUE(asked.empty());
}

// Word mode: the word processor converts a .doc resume and an .odt that is
// no resume, whose question is answered No; the log names the mode.
TEST_F(ImportWizardTest, WordModeConvertsWordDocumentsAndAsksOfOneThatIsNoResume) {
  QTemporaryDir dir, sources;
  Write(sources.path() + "/cv.htm", AsHtml(ResumeLines(kPeople[5], 6)));
  Write(sources.path() + "/notes.htm", "<html><body><p>Shopping list</p><p>milk</p></body></html>\n");
  Save(sources.path(), "MS Word 97", "doc", dir.path());
  QFile::remove(dir.path() + "/notes.doc");
  {
    QTemporaryDir profile;
    QProcess soffice;
    soffice.start("soffice", {"--headless", "--norestore", "--nologo", "--nodefault",
                              "-env:UserInstallation=file://" + profile.path(), "--convert-to", "odt:writer8",
                              "--outdir", dir.path(), sources.path() + "/notes.htm"});
    ASSERT_TRUE(soffice.waitForFinished(120000)) << "soffice did not finish";
  }
  ASSERT_TRUE(QFile::exists(dir.path() + "/cv.doc"));
  ASSERT_TRUE(QFile::exists(dir.path() + "/notes.odt"));
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kUseMsWordForConversion);
  Next();
  ASSERT_EQ(frame_->GetActivePage(), source_.get());
  source_->findChild<QRadioButton*>("1098")->click();
  source_->findChild<QCheckBox*>("1271")->setChecked(true);
  Next();
  ASSERT_EQ(frame_->GetActivePage(), files_.get());
  EXPECT_EQ(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kUseMsWordForConversion), 1u);
  files_->ScanFolder(dir.path());
  ASSERT_EQ(files_->Files(), (std::vector<std::string>{(dir.path() + "/cv.doc").toStdString(),
                                                       (dir.path() + "/notes.odt").toStdString()}));

  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  const QStringList log = LogLines();
  EXPECT_TRUE(HasLine(log, "Using LibreOffice (MS Word mode) for conversion")) << log.join('\n').toStdString();
  EXPECT_TRUE(HasLineStarting(log, "cv.doc - added (")) << log.join('\n').toStdString();
  EXPECT_TRUE(HasLine(log, "notes.odt - skipped")) << log.join('\n').toStdString();
  EXPECT_EQ(asked, std::vector<QString>{dir.path() + "/notes.odt"});
  EXPECT_EQ(Stored(), "1");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate WHERE email = 'linda.fisher@example.com'"), "1");
}

// Add Folder: the folder chooser, its Include Subfolders box stored when
// clicked, and the chosen folder's files listed; Cancel lists nothing.
TEST_F(ImportWizardTest, AddFolderListsTheChosenFoldersFiles) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"a.txt", "x"}, {"sub/b.htm", "<p>x</p>"}, {"sub/c.txt", "x"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  QString title;
  QString opened;
  {
    ModalScript script([&](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      ASSERT_TRUE(dialog) << modal.metaObject()->className();
      title = dialog->windowTitle();
      opened = dialog->directory().absolutePath();
      auto* subfolders = dialog->findChild<QCheckBox*>("IncludeSubfolders");
      ASSERT_TRUE(subfolders);
      EXPECT_FALSE(subfolders->isChecked());
      subfolders->click();
      dialog->setDirectory(folder);
      // The chooser's own OK, which takes the folder shown.
      QMetaObject::invokeMethod(dialog, "accept");
    });
    files_->OnAddFolder();
  }
  EXPECT_EQ(title, "Select Folder for Import ");
  // No folder chosen before: the chooser opens in the user's home folder.
  EXPECT_EQ(opened, QDir::homePath());
  EXPECT_EQ(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kIncludeSubfolders), 1u);
  EXPECT_EQ(files_->Files(),
            (std::vector<std::string>{(folder + "a.txt").toStdString(), (folder + "sub/b.htm").toStdString(),
                                      (folder + "sub/c.txt").toStdString()}));
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());

  // Cancelled after a click on the box: the click is kept, the list is not touched.
  {
    ModalScript script([&](QWidget& modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
        opened = dialog->directory().absolutePath() + "/";
        dialog->findChild<QCheckBox*>("IncludeSubfolders")->click();
        dialog->setDirectory(folder + "sub");
        dialog->reject();
      }
    });
    files_->OnAddFolder();
  }
  EXPECT_EQ(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kIncludeSubfolders), 0u);
  EXPECT_EQ(files_->FileCount(), 3);
  EXPECT_EQ(opened, folder) << "the folder chosen last";
}

// No project chosen when the run page is shown (the project list left
// without a selection): the run says so and stores nothing.
TEST_F(ImportWizardTest, WithoutAChosenProjectTheRunSaysSoAndStoresNothing) {
  QTemporaryDir dir;
  WriteFolder(dir.path() + "/", {{"r1.txt", AsText(ResumeLines(kPeople[1], 2))}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  project_->List().setCurrentIndex(QModelIndex());
  GoToFiles();
  EXPECT_EQ(frame_->ProjectId(), -1);
  files_->ScanFolder(dir.path());
  ASSERT_EQ(files_->FileCount(), 1);
  RunImport();
  EXPECT_EQ(LogLines().join('\n').toStdString(), "To start import you should specify project");
  EXPECT_EQ(Stored(), "0");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate"), "0");
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdBack)->isEnabled());
}

// A folder holding a resume beside things that only look like resume files.
// The scan lists the resume alone; the others, listed one by one as Add File
// may, are skipped by the run and named in its log. Only the resume reaches
// the database: the resume of another person that a link leads to stays out.
TEST_F(ImportWizardTest, OnlyRegularFilesInsideTheFolderAreImported) {
  QTemporaryDir dir;
  QTemporaryDir outside;
  const QString folder = dir.path() + "/";
  Write(folder + "a-resume.txt", AsText(ResumeLines(kPeople[1], 2)));
  Write(outside.path() + "/elsewhere.txt", AsText(ResumeLines(kPeople[0], 1)));
  const auto linkTo = [](QString target) {
    return [target](const std::string& path) { return ::symlink(target.toUtf8().constData(), path.c_str()) == 0; };
  };
  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // false: this system cannot make it
    const char* kind;
  };
  const Case cases[] = {
      {"b-link-out.txt", linkTo(outside.path() + "/elsewhere.txt"), "symbolic link"},
      {"c-fifo.txt", special_files::MakeFifo, "FIFO"},
      {"d-link-fifo.txt", linkTo(folder + "c-fifo.txt"), "symbolic link"},
      {"e-socket.txt", special_files::MakeSocket, "socket"},
      {"f-device.txt", special_files::MakeDevice, "device"},
  };
  std::vector<const Case*> made;
  for (const Case& c : cases)
    if (c.make((folder + c.name).toStdString())) made.push_back(&c);
  ASSERT_GE(made.size(), 4u) << "only the device may be missing";
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  files_->ScanFolder(folder);
  EXPECT_EQ(files_->Files(), std::vector<std::string>{(folder + "a-resume.txt").toStdString()});
  for (const Case* c : made) files_->AddFile(folder + c->name);
  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  Next();
  ASSERT_TRUE(WaitReleasingFifo(folder + "c-fifo.txt")) << "the import did not end";

  const QStringList log = LogLines();
  for (const Case* c : made) EXPECT_TRUE(HasLine(log, QString("%1 - skipped (%2)").arg(c->name, c->kind))) << c->name;
  EXPECT_TRUE(HasLineStarting(log, "a-resume.txt - added ("));
  EXPECT_EQ(asked, std::vector<QString>{}) << "something else than the resume was read";
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume");
  EXPECT_EQ(Stored(), "1");
  EXPECT_EQ(world_.Scalar("SELECT first_name || ' ' || last_name FROM candidate"), "Mary Baker");
}

// A folder scan passes over a link and a FIFO under resume names and a link
// to a folder (subfolders are scanned): none is listed, and the run's log
// names each with what it is, though none was ever in the list. A FIFO
// whose name asks for no format switched on is not named.
TEST_F(ImportWizardTest, AFolderScanNamesTheLinksAndFifosItPassedOver) {
  QTemporaryDir dir;
  QTemporaryDir outside;
  const QString folder = dir.path() + "/";
  Write(folder + "a-resume.txt", AsText(ResumeLines(kPeople[1], 2)));
  Write(outside.path() + "/elsewhere.txt", AsText(ResumeLines(kPeople[0], 1)));
  const auto link = [](const QString& target, const QString& path) {
    return ::symlink(target.toUtf8().constData(), path.toUtf8().constData()) == 0;
  };
  ASSERT_TRUE(link(outside.path() + "/elsewhere.txt", folder + "b-link.txt"));
  ASSERT_TRUE(special_files::MakeFifo((folder + "c-fifo.txt").toStdString()));
  ASSERT_TRUE(link(outside.path(), folder + "d-linked-folder"));
  ASSERT_TRUE(special_files::MakeFifo((folder + "e-pipe").toStdString()));
  CRegistrySettings(settings::kKeyOptions).SetDword(1, settings::kIncludeSubfolders);
  GoToFiles();
  files_->ScanFolder(folder);
  ASSERT_EQ(files_->Files(), std::vector<std::string>{(folder + "a-resume.txt").toStdString()});

  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  const QStringList log = LogLines();
  EXPECT_TRUE(HasLine(log, "b-link.txt - skipped (symbolic link)")) << log.join('\n').toStdString();
  EXPECT_TRUE(HasLine(log, "c-fifo.txt - skipped (FIFO)"));
  EXPECT_TRUE(HasLine(log, "d-linked-folder - skipped (symbolic link)"));
  EXPECT_FALSE(log.join('\n').contains("e-pipe"));
  EXPECT_TRUE(HasLineStarting(log, "a-resume.txt - added ("));
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume");
  EXPECT_EQ(Stored(), "1");
}

// Every file of the chosen folder that the import will not read is named in
// the log with why: a format the import does not read (with what to do for
// a .docx), a format switched off on the page, and an .odt while the text
// extractor converts.
TEST_F(ImportWizardTest, EveryFileOfTheFolderThatIsNotImportedIsNamedWithWhy) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"a-resume.txt", AsText(ResumeLines(kPeople[1], 2))},
                       {"b-cv.docx", "PK not read"},
                       {"c-cv.odt", "PK not read"},
                       {"d-photo.jpg", "JFIF"},
                       {"e-report.pdf", "%PDF-1.4"},
                       {"README", "notes"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kUseMsWordForConversion);
  GoToFiles();
  files_->findChild<QCheckBox*>("1098")->setChecked(false);
  files_->ScanFolder(folder);
  ASSERT_EQ(files_->Files(),
            (std::vector<std::string>{(folder + "a-resume.txt").toStdString(), (folder + "c-cv.odt").toStdString()}));

  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  WindowSnapshots::Save(frame_.get(), "import-files-not-read");
  const QStringList log = LogLines();
  for (const char* line :
       {"b-cv.docx - skipped (.docx is not read: save it as .doc or .rtf)",
        "c-cv.odt - skipped (.odt needs LibreOffice for conversion)", "d-photo.jpg - skipped (.jpg is not read)",
        "e-report.pdf - skipped (.pdf is not among the chosen formats)",
        "README - skipped (a file without an extension is not read)"})
    EXPECT_TRUE(HasLine(log, line)) << line << "\n" << log.join('\n').toStdString();
  EXPECT_TRUE(HasLineStarting(log, "a-resume.txt - added ("));
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume");
}

// A folder whose files are none the import reads lists nothing: the page
// says so, with the first file passed over and why, instead of leaving the
// recruiter before an empty list and a Run Import that stays off.
TEST_F(ImportWizardTest, AFolderOfNoFileTheImportReadsSaysSo) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"a-cv.docx", "PK not read"}, {"b-cv.docx", "PK not read"}, {"c-photo.jpg", "JFIF"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  const QSize size = frame_->size();
  files_->ScanFolder(folder);
  ASSERT_EQ(files_->FileCount(), 0);
  QCoreApplication::processEvents();
  WindowSnapshots::Save(frame_.get(), "import-folder-of-nothing-read");
  const QLabel& status = *frame_->StatusLine();
  EXPECT_EQ(status.text().toStdString(),
            "Nothing to import in this folder: a-cv.docx - skipped (.docx is not read: save it as .doc or .rtf), "
            "and 2 more files");
  // The line wraps within the wizard rather than widening it, and shows whole.
  EXPECT_EQ(frame_->width(), size.width());
  EXPECT_GE(status.height(), status.heightForWidth(status.width()));

  // A folder with a resume in it lists it, and the line is cleared.
  QTemporaryDir other;
  Write(other.path() + "/a-resume.txt", AsText(ResumeLines(kPeople[1], 2)));
  files_->ScanFolder(other.path());
  EXPECT_EQ(files_->FileCount(), 1);
  EXPECT_TRUE(frame_->StatusLine()->text().isEmpty()) << frame_->StatusLine()->text().toStdString();
}

// Each folder scan keeps its own list of what it passed over: scanning a
// folder again names its link once, and a scan of another folder names only
// what that folder holds, in the list and in the run's log.
TEST_F(ImportWizardTest, EachFolderScanNamesOnlyWhatItPassedOver) {
  QTemporaryDir first;
  QTemporaryDir second;
  QTemporaryDir outside;
  Write(first.path() + "/a-resume.txt", AsText(ResumeLines(kPeople[1], 2)));
  Write(second.path() + "/c-resume.txt", AsText(ResumeLines(kPeople[2], 3)));
  Write(outside.path() + "/elsewhere.txt", AsText(ResumeLines(kPeople[0], 1)));
  ASSERT_EQ(::symlink((outside.path() + "/elsewhere.txt").toUtf8().constData(),
                      (first.path() + "/b-link.txt").toUtf8().constData()),
            0);
  const std::string fifo = (second.path() + "/d-fifo.txt").toStdString();
  ASSERT_TRUE(special_files::MakeFifo(fifo));
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  const auto skipped = [&] {
    std::vector<std::string> paths;
    for (const SkippedFile& file : files_->Skipped()) paths.push_back(file.path);
    return paths;
  };
  files_->ScanFolder(first.path());
  files_->ScanFolder(first.path());
  EXPECT_EQ(skipped(), std::vector<std::string>{(first.path() + "/b-link.txt").toStdString()});
  files_->ScanFolder(second.path());
  EXPECT_EQ(skipped(), std::vector<std::string>{fifo});
  ASSERT_EQ(files_->FileCount(), 2);

  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  const QStringList log = LogLines();
  EXPECT_EQ(log.filter("d-fifo.txt - skipped (FIFO)").size(), 1) << log.join('\n').toStdString();
  EXPECT_FALSE(log.join('\n').contains("b-link.txt"));
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 2 resumes");
}

// The folder scan lists three resumes; then, before the run, the subfolder
// is swapped for a link to a folder elsewhere holding a resume of the same
// name, and one listed file is replaced by another. The run reads neither:
// only the resume still found where the scan found it is imported.
TEST_F(ImportWizardTest, ASubfolderSwappedForALinkAfterTheScanLeadsNowhereOutside) {
  QTemporaryDir dir;
  QTemporaryDir outside;
  const QString folder = dir.path() + "/";
  ASSERT_TRUE(QDir().mkpath(folder + "sub"));
  Write(folder + "a-resume.txt", AsText(ResumeLines(kPeople[1], 2)));
  Write(folder + "b-replaced.txt", AsText(ResumeLines(kPeople[2], 3)));
  Write(folder + "sub/c-swapped.txt", AsText(ResumeLines(kPeople[3], 4)));
  Write(outside.path() + "/c-swapped.txt", AsText(ResumeLines(kPeople[0], 1)));
  GoToFiles();
  files_->ScanFolder(folder);
  ASSERT_EQ(files_->Files(), (std::vector<std::string>{(folder + "a-resume.txt").toStdString(),
                                                       (folder + "b-replaced.txt").toStdString(),
                                                       (folder + "sub/c-swapped.txt").toStdString()}));
  ASSERT_TRUE(QDir().rename(folder + "sub", folder + "moved"));
  ASSERT_EQ(::symlink(outside.path().toUtf8().constData(), (folder + "sub").toUtf8().constData()), 0);
  Write(folder + "new.txt", AsText(ResumeLines(kPeople[0], 1)));
  ASSERT_EQ(::rename((folder + "new.txt").toUtf8().constData(), (folder + "b-replaced.txt").toUtf8().constData()), 0);

  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  const QStringList log = LogLines();
  EXPECT_TRUE(HasLineStarting(log, "a-resume.txt - added ("));
  EXPECT_TRUE(HasLine(log, "b-replaced.txt - skipped (file replaced since the scan)"));
  EXPECT_TRUE(HasLine(log, "c-swapped.txt - skipped (symbolic link)"));
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume");
  EXPECT_EQ(world_.Scalar("SELECT string_agg(first_name || ' ' || last_name, ', ') FROM candidate"), "Mary Baker");
}

// A resume followed by three megabytes of Windows-1252 bytes that are twice
// as long in UTF-8: its text is cut at 4 MiB, the log says so, and the rest is
// stored as for any resume.
TEST_F(ImportWizardTest, ATextCutAtItsLengthLimitIsNamedInTheLog) {
  QTemporaryDir dir;
  std::string text = AsText(ResumeLines(kPeople[1], 2));
  for (int i = 0; i < 1'500'000; ++i) text += "\x80 ";
  Write(dir.path() + "/long.txt", text);
  GoToFiles();
  files_->AddFile(dir.path() + "/long.txt");
  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  RunImport();
  const QStringList log = LogLines();
  EXPECT_TRUE(HasLine(log, "long.txt - Text cut at 4 MiB")) << log.join('\n').toStdString();
  EXPECT_TRUE(HasLineStarting(log, "long.txt - added ("));
  EXPECT_EQ(Stored(), "1");
  EXPECT_LE(std::stol(world_.Scalar("SELECT octet_length(resume_text) FROM candidate")), 4L << 20);
}

// A file whose name holds line breaks and other control characters: the list
// and the log show them escaped, so the name cannot forge a line of the log.
TEST_F(ImportWizardTest, ControlCharactersOfAFileNameAreShownEscaped) {
  QTemporaryDir dir;
  const QString name = "cv\nImported 9 resumes\r\x1B[2J.txt";
  Write(dir.path() + "/" + name, AsText(ResumeLines(kPeople[1], 2)));
  GoToFiles();
  files_->ScanFolder(dir.path());
  ASSERT_EQ(files_->FileCount(), 1);
  const QString shown = "cv\\nImported 9 resumes\\r\\x1B[2J.txt";
  EXPECT_EQ(QString::fromStdString(files_->List().GetItemText(0, 0)), dir.path() + "/" + shown);
  EXPECT_EQ(files_->Files(), std::vector<std::string>{(dir.path() + "/" + name).toStdString()});
  RunImport();
  const QStringList log = LogLines();
  EXPECT_TRUE(HasLineStarting(log, shown + " - added (")) << log.join('\n').toStdString();
  EXPECT_EQ(log.filter(QRegularExpression("^Imported")).size(), 1) << log.join('\n').toStdString();
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume");
  EXPECT_EQ(Stored(), "1");
}

// Stop Import while the run would wait for a writer of a FIFO named like a
// resume: the run ends.
TEST_F(ImportWizardTest, StopEndsARunAtAFifo) {
  QTemporaryDir dir;
  const QString fifo = dir.path() + "/fifo.txt";
  ASSERT_TRUE(special_files::MakeFifo(fifo.toStdString()));
  GoToFiles();
  files_->AddFile(fifo);
  // Stop once the worker has come to the file (it shows its number).
  const auto atTheFile = [&] { return run_->StatusText().startsWith("Import process"); };
  EXPECT_TRUE(StopWhileWaiting(atTheFile, [&] { WaitReleasingFifo(fifo); })) << "Stop did not end the run";
  EXPECT_EQ(LogLines().last().trimmed().toStdString(), "Imported 0 resumes");
  EXPECT_EQ(Stored(), "0");
}

// Stop Import while the store of a resume waits on the database (another
// session holds the candidates' table): the store is broken off, the log
// names the file, and nothing of it is stored.
TEST_F(ImportWizardTest, StopEndsARunWhoseStoreWaitsOnTheDatabase) {
  QTemporaryDir dir;
  Write(dir.path() + "/r2.txt", AsText(ResumeLines(kPeople[1], 2)));
  GoToFiles();
  files_->AddFile(dir.path() + "/r2.txt");
  world_.Sql("BEGIN; LOCK TABLE candidate IN EXCLUSIVE MODE");
  const auto storeWaits = [&] { return StoreWaits(); };
  const bool ended = StopWhileWaiting(storeWaits, [&] {
    world_.Sql("ROLLBACK");
    WaitUntil([&] { return run_->IsIdle(); }, 240000);
  });
  ASSERT_TRUE(ended) << "Stop did not end the run";
  const QStringList log = LogLines();
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log[log.size() - 2].trimmed().toStdString(), "r2.txt - not stored (import stopped)");
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 0 resumes");
  EXPECT_EQ(Stored(), "0");
}

// A store that waited on the database for a while when Stop was pressed, and
// gets its answer just after: it is kept, since its grace counts from Stop.
TEST_F(ImportWizardTest, AStoreUnderWayWhenStopIsPressedEndsWithinItsGrace) {
  QTemporaryDir dir;
  Write(dir.path() + "/r2.txt", AsText(ResumeLines(kPeople[1], 2)));
  GoToFiles();
  files_->AddFile(dir.path() + "/r2.txt");
  world_.Sql("BEGIN; LOCK TABLE candidate IN EXCLUSIVE MODE");
  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked), 600000);
  auto* stopImport = frame_->findChild<QPushButton*>(QString::number(CMasterImportDlg::kIdStopImport));
  Next();
  ASSERT_TRUE(WaitUntil([&] { return StoreWaits(); }, 60000));
  QTest::qWait(1000);
  stopImport->click();
  QTest::qWait(300);
  world_.Sql("ROLLBACK");
  ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 60000));
  const QStringList log = LogLines();
  EXPECT_TRUE(HasLineStarting(log, "r2.txt - added (")) << log.join("\n").toStdString();
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume");
  EXPECT_EQ(Stored(), "1");
}

// Testers' report: a file of a stored applicant updated his record while the
// log said only that it existed, under the name the file gave. The log says
// that the record was updated from the file, under the name the database
// keeps; the name corrected by hand stays, the rest comes from the file.
TEST_F(ImportWizardTest, AFileOfAStoredApplicantUpdatesHimAndTheLogSaysSoUnderTheStoredName) {
  world_.Sql(
      "INSERT INTO candidate (first_name, last_name, email, phone, manual, receive_date) VALUES ('Jonathan', "
      "'Archer', '" +
      Email(kPeople[0]) + "', '(650) 555-9999', 1, '2020-01-02 10:00')");
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"older.txt", AsText(ResumeLines(kPeople[0], 3))}});
  GoToFiles();
  files_->AddFiles({folder + "older.txt"});
  RunImport();
  EXPECT_TRUE(HasLine(LogLines(),
                      "Record for Jonathan Archer exists in database and was updated from this file (File: older.txt)"))
      << run_->LogText().toStdString();
  // The closing count does not say that nothing was imported.
  EXPECT_EQ(LogLines().last().trimmed().toStdString(), "Imported 0 resumes, updated 1");
  EXPECT_EQ(world_.Column("SELECT first_name || ' ' || last_name || '|' || phone FROM candidate"),
            std::vector<std::string>{"Jonathan Archer|(650) 555-1003"});
}

// Seen in a real window: of two files of one applicant in one run, the
// second updated him, but his row (and the record it opens) still showed the
// first file's name. The row shows, and opens, his stored record.
TEST_F(ImportWizardTest, AnApplicantListedInTheRunAndUpdatedByALaterFileShowsHisStoredRecord) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  std::vector<std::string> later = ResumeLines(kPeople[0], 2);
  later[0] = "Jonathan Archer";
  later[10] = "Master of Science in Computer Science";
  WriteFolder(folder, {{"a.txt", AsText(ResumeLines(kPeople[0], 1))}, {"b.txt", AsText(later)}});
  const QStringList log = ImportFiles({folder + "a.txt", folder + "b.txt"});
  ASSERT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume, updated 1") << log.join('\n').toStdString();
  WindowSnapshots::Save(frame_.get(), "import-updated-in-run");

  ASSERT_EQ(resultList_.GetItemCount(), 1);
  EXPECT_EQ(resultList_.GetItemText(0, 0), "Jonathan Archer");
  EXPECT_EQ(resultList_.GetItemText(0, 3), "Master's");
  const auto shown = ItemOf<ICandidate>(*candidates_.Get(), static_cast<LONG>(resultList_.GetItemData(0)));
  EXPECT_EQ(TextOf(*shown.Get(), &ICandidate::get_FirstName), "Jonathan");
  EXPECT_EQ(TextOf(*shown.Get(), &ICandidate::get_Phone), "(650) 555-1002");
}

// Gives the file the time it was last written, to the second.
void SetWritten(const QString& path, const QDateTime& written) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::Append));
  ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
}

// An applicant's older resume file never replaces what his newer one
// stored: not his phone, his skills, his sender, his receive date nor the
// stored file; the log names the file and counts it. A newer file after an
// older one updates him as before, and his receive date is the newer file's.
TEST_F(ImportWizardTest, AnOlderFileDoesNotReplaceTheStoredNewerResume) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  std::vector<std::string> older = ResumeLines(kPeople[0], 1);
  older[7] = "Designed order processing in Java and SQL Server.";
  const QDateTime newWritten = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 2 * 86400);
  const QDateTime oldWritten = newWritten.addDays(-60);
  WriteFolder(folder, {{"new.txt", AsText(ResumeLines(kPeople[0], 2))}, {"old.txt", AsText(older)}});
  SetWritten(folder + "new.txt", newWritten);
  SetWritten(folder + "old.txt", oldWritten);
  const std::string newDate = newWritten.toString("yyyy-MM-dd HH:mm:ss").toStdString();
  const auto stored = [&] {
    return world_.Scalar(
        "SELECT concat_ws('|', c.phone, coalesce(c.from1, ''), to_char(c.receive_date, 'YYYY-MM-DD HH24:MI:SS'), "
        "f.file_name, "
        "(SELECT count(*) FROM candidate_skill WHERE candidate_id = c.id AND skill = 'Linux')) "
        "FROM candidate c LEFT JOIN candidate_file f ON f.candidate_id = c.id");
  };

  // The newer resume came first (by mail, its sender stored), then the older file.
  ImportFiles({folder + "new.txt"});
  world_.Sql("UPDATE candidate SET from1 = 'John Archer <john.archer@example.com>'");
  QStringList log = ImportFiles({folder + "old.txt"});
  WindowSnapshots::Save(frame_.get(), "import-older-file");
  EXPECT_TRUE(HasLine(log, "old.txt is older than the stored resume of John Archer; not imported"))
      << log.join('\n').toStdString();
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log[log.size() - 2].trimmed().toStdString(), "Imported 0 resumes");
  EXPECT_EQ(log.last().trimmed().toStdString(), "Not imported 1 older resume");
  EXPECT_EQ(stored(), "(650) 555-1002|John Archer <john.archer@example.com>|" + newDate + "|new.txt|1");

  // The older file first, then the newer one, in one run.
  world_.Sql("DELETE FROM candidate");
  log = ImportFiles({folder + "old.txt", folder + "new.txt"});
  EXPECT_TRUE(HasLine(log, "Record for John Archer exists in database and was updated from this file (File: new.txt)"))
      << log.join('\n').toStdString();
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported 1 resume, updated 1");
  EXPECT_EQ(stored(), "(650) 555-1002||" + newDate + "|new.txt|1");

  // A file dated years ahead (a wrong clock) is taken as written now: it does
  // not keep the candidate first in every list, nor refuse every later resume.
  world_.Sql("DELETE FROM candidate");
  SetWritten(folder + "new.txt", QDateTime::currentDateTime().addYears(5));
  ImportFiles({folder + "new.txt"});
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate WHERE receive_date <= localtimestamp"), "1");
}

// A resume that says when it was written is as old as it says, whatever its
// file's time (a copy made today of an old resume): it does not replace the
// stored newer resume of its applicant, and stored alone it was received on
// the day it states.
TEST_F(ImportWizardTest, AResumeStatingAnOlderDateDoesNotReplaceTheStoredNewerOne) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  std::vector<std::string> copied = ResumeLines(kPeople[0], 1);
  copied.insert(copied.begin() + 3, "Last updated: March 3, 2019");
  WriteFolder(folder, {{"new.txt", AsText(ResumeLines(kPeople[0], 2))}, {"copied.txt", AsText(copied)}});
  SetWritten(folder + "new.txt", QDateTime::currentDateTime().addDays(-2));

  ImportFiles({folder + "new.txt"});
  const QStringList log = ImportFiles({folder + "copied.txt"});
  EXPECT_TRUE(HasLine(log, "copied.txt is older than the stored resume of John Archer; not imported"))
      << log.join('\n').toStdString();
  EXPECT_EQ(world_.Scalar("SELECT phone FROM candidate"), "(650) 555-1002");

  world_.Sql("DELETE FROM candidate");
  ImportFiles({folder + "copied.txt"});
  EXPECT_EQ(world_.Scalar("SELECT phone || ' ' || to_char(receive_date, 'YYYY-MM-DD HH24:MI') FROM candidate"),
            "(650) 555-1001 2019-03-03 00:00");
}

// Stores run a few at once: a store held in the database does not hold the
// next applicant's, but the same applicant's later resume waits for it; the
// log, the rows and the candidate follow the list's order.
TEST_F(ImportWizardTest, StoresRunAtOnceButEveryFileIsToldInListOrder) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"r1.txt", AsText(ResumeLines(kPeople[0], 1))},
                       {"r2.txt", AsText(ResumeLines(kPeople[1], 2))},
                       {"r3.txt", AsText(ResumeLines(kPeople[0], 7))}});
  GoToFiles();
  files_->AddFiles({folder + "r1.txt", folder + "r2.txt", folder + "r3.txt"});
  CandidateStoreHold hold(world_, Email(kPeople[0]));
  Next();
  const bool otherStored = WaitUntil(
      [&] { return world_.Scalar("SELECT count(*) FROM candidate WHERE email = '" + Email(kPeople[1]) + "'") == "1"; },
      60000);
  // A later store of the same applicant, begun too early, would wait on the lock as well.
  WaitUntil([&] { return hold.Waiting() == 2; }, 2000);
  hold.Release();
  ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 240000)) << "the import did not end";
  EXPECT_TRUE(otherStored) << "the next applicant's store waited for the held one";

  // The files' lines, an added one without its time.
  std::vector<std::string> told;
  for (const QString& line : LogLines()) {
    if (!line.contains(".txt")) continue;
    const qsizetype added = line.indexOf(" - added (");
    told.push_back((added < 0 ? line.trimmed() : line.left(added + 10)).toStdString());
  }
  EXPECT_EQ(told, (std::vector<std::string>{"r1.txt - added (", "r2.txt - added (",
                                            "Record for John Archer exists in database and was updated from this file "
                                            "(File: r3.txt)"}));
  EXPECT_EQ(LogLines().last().trimmed(), "Imported 2 resumes, updated 1");
  EXPECT_EQ(world_.Column("SELECT phone FROM candidate WHERE email = '" + Email(kPeople[0]) + "'"),
            std::vector<std::string>{"(650) 555-1007"});
  ASSERT_EQ(resultList_.GetItemCount(), 2);
  EXPECT_EQ(resultList_.GetItemText(0, 0), "John Archer");
  EXPECT_EQ(resultList_.GetItemText(1, 0), "Mary Baker");
}

// A file skipped for its kind between two resumes holds up neither the
// store after it nor its own line's place: it is told after the store
// before it, which the database holds meanwhile.
TEST_F(ImportWizardTest, AFileSkippedWhileAStoreIsHeldIsToldInItsPlaceAndHoldsNothingUp) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"r1.txt", AsText(ResumeLines(kPeople[0], 1))},
                       {"r2.odt", "an OpenDocument text"},
                       {"r3.txt", AsText(ResumeLines(kPeople[1], 3))}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kUseMsWordForConversion);
  GoToFiles();
  files_->AddFiles({folder + "r1.txt", folder + "r2.odt", folder + "r3.txt"});
  CandidateStoreHold hold(world_, Email(kPeople[0]));
  Next();
  const bool laterStored = WaitUntil(
      [&] { return world_.Scalar("SELECT count(*) FROM candidate WHERE email = '" + Email(kPeople[1]) + "'") == "1"; },
      20000);  // well within the held statement's time-out
  hold.Release();
  ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 240000)) << "the import did not end";
  EXPECT_TRUE(laterStored) << "the store after the skipped file waited for the held one";

  std::vector<std::string> told;
  for (const QString& line : LogLines()) {
    if (!line.contains(".txt") && !line.contains(".odt")) continue;
    const qsizetype added = line.indexOf(" - added (");
    told.push_back((added < 0 ? line.trimmed() : line.left(added + 10)).toStdString());
  }
  EXPECT_EQ(told,
            (std::vector<std::string>{"r1.txt - added (", "r2.odt - skipped (.odt needs LibreOffice for conversion)",
                                      "r3.txt - added ("}));
  EXPECT_EQ(LogLines().last().trimmed(), "Imported 2 resumes");
  WindowSnapshots::Save(frame_.get(), "ImportWizard-skipped-in-place");
}

// The daily log of the client in a folder of the test's own, for as long as
// the object lives.
class DailyLog {
 public:
  DailyLog() : log_("Manager", dir_.path().toStdString()) {
    EXPECT_TRUE(log_.Open());
    g_pLogFile = &log_;
  }
  ~DailyLog() { g_pLogFile = nullptr; }

  QString Text() const {
    QString text;
    for (QDirIterator files(dir_.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
      QFile file(files.next());
      if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
    }
    return text;
  }

 private:
  QTemporaryDir dir_;
  CLogFile log_;
};

// A document the converter cannot read: the converter's text shows once in
// the run's log, the daily log has it and then the file's name as errors,
// and the run goes on with the next file.
TEST_F(ImportWizardTest, AFileThatFailsToConvertIsLoggedOnce) {
  DailyLog daily;
  QTemporaryDir dir;
  const QString bad = dir.path() + "/bad.doc";
  Write(bad, "");
  Write(dir.path() + "/r2.txt", AsText(ResumeLines(kPeople[1], 2)));
  GoToFiles();
  files_->AddFiles({bad, dir.path() + "/r2.txt"});
  std::vector<QString> asked;
  ModalScript script(NoToEveryQuestion(asked));
  RunImport();
  const QStringList log = LogLines();
  EXPECT_EQ(log.filter("FAILED TextExtractor method").size(), 1) << run_->LogText().toStdString();
  EXPECT_EQ(log.filter("Failed m_IConvert->Process").size(), 0) << "the file's failure logged twice";
  EXPECT_TRUE(HasLineStarting(log, "r2.txt - added ("));
  EXPECT_EQ(log.last().trimmed(), "Imported 1 resume");
  const QString text = daily.Text();
  EXPECT_EQ(text.count("FAILED TextExtractor method"), 1) << text.toStdString();
  EXPECT_EQ(text.count("Failed m_IConvert->Process with " + bad + " file, "), 1) << text.toStdString();
  EXPECT_LT(text.indexOf("FAILED TextExtractor method"), text.indexOf("Failed m_IConvert->Process"));
}

Qt::CursorShape ProgramCursor() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// The wait cursor shows while a run works (here while its store waits on the
// database), not over the question the user must answer, and goes with the
// run's end.
TEST_F(ImportWizardTest, TheWaitCursorShowsWhileTheRunWorks) {
  QTemporaryDir dir;
  Write(dir.path() + "/n1.txt", "Shopping list\nmilk\n");
  Write(dir.path() + "/r2.txt", AsText(ResumeLines(kPeople[1], 2)));
  GoToFiles();
  files_->AddFiles({dir.path() + "/n1.txt", dir.path() + "/r2.txt"});
  std::vector<Qt::CursorShape> atQuestion;
  ModalScript script([&](QWidget& modal) {
    if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal)) {
      atQuestion.push_back(ProgramCursor());
      question->done(CImportAnswers::kNo);
    }
  });
  EXPECT_EQ(ProgramCursor(), Qt::ArrowCursor);
  world_.Sql("BEGIN; LOCK TABLE candidate IN EXCLUSIVE MODE");
  Next();
  const bool waited = WaitUntil([&] { return StoreWaits(); }, 60000);
  const Qt::CursorShape whileWaiting = ProgramCursor();
  world_.Sql("ROLLBACK");
  ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 240000)) << "the import did not end";
  ASSERT_TRUE(waited) << "the store did not wait";
  EXPECT_EQ(whileWaiting, Qt::WaitCursor);
  EXPECT_EQ(atQuestion, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor stayed after the run";
  EXPECT_EQ(Stored(), "1");
}

// Each listed file shows the icon of its type, whatever the letter case:
// .htm and .html share one, the five known types each have their own, and
// any other file shows one plain file icon.
TEST_F(ImportWizardTest, EachListedFileShowsTheIconOfItsType) {
  GoToFiles();
  const QString folder = "/home/recruiter/resumes/";
  files_->AddFiles({folder + "a.doc", folder + "b.RTF", folder + "c.htm", folder + "d.HTML", folder + "e.txt",
                    folder + "f.pdf", folder + "g.odt", folder + "h"});
  const CRecordListCtrl& list = files_->List();
  ASSERT_EQ(list.GetItemCount(), 8);
  const auto picture = [&](int row) {
    const QModelIndex index = list.model()->index(row, 0);
    const auto* icons = qobject_cast<const CFileIconDelegate*>(list.itemDelegateForIndex(index));
    return icons ? icons->IconOf(index).pixmap(16, 16).toImage() : QImage();
  };
  for (int row = 0; row < 8; ++row) EXPECT_FALSE(picture(row).isNull()) << "row " << row << " has no icon";
  EXPECT_EQ(picture(2), picture(3)) << ".htm and .html";
  EXPECT_EQ(picture(6), picture(7)) << "two files of no known type";
  const int distinct[] = {0, 1, 2, 4, 5, 6};
  for (int a : distinct)
    for (int b : distinct)
      if (a < b) {
        EXPECT_NE(picture(a), picture(b)) << "rows " << a << " and " << b;
      }
  WindowSnapshots::Save(frame_.get(), "import-files-icons");
}

// A database failure while a resume is stored ends the whole run: the
// error's code, source and description in the log and a box, no later file
// begun, no closing count, the run not completed, and the wizard's buttons
// as after any run.
TEST_F(ImportWizardTest, AStoreTheDatabaseRefusesEndsTheRun) {
  QTemporaryDir dir;
  Write(dir.path() + "/one/r2.txt", AsText(ResumeLines(kPeople[1], 2)));
  Write(dir.path() + "/two/r3.txt", AsText(ResumeLines(kPeople[2], 3)));
  GoToFiles();
  files_->AddFiles({dir.path() + "/one/r2.txt", dir.path() + "/two/r3.txt"});
  world_.Sql("ALTER FUNCTION kv_iu_candidates RENAME TO kv_iu_candidates_gone");
  std::vector<std::string> boxes;
  ModalScript script([&](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      boxes.push_back(box->text().toStdString());
      box->accept();
    } else if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) {
      ADD_FAILURE() << "error dialog: " << error->GetText();
      error->accept();
    }
  });
  RunImport();
  world_.Sql("ALTER FUNCTION kv_iu_candidates_gone RENAME TO kv_iu_candidates");
  const QStringList log = LogLines();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Code = ", 0), 0u) << boxes[0];
  EXPECT_NE(Lower(boxes[0]).find("kv_iu_candidates"), std::string::npos) << boxes[0];
  EXPECT_TRUE(HasLineStarting(log, "Code = ")) << run_->LogText().toStdString();
  EXPECT_FALSE(HasLine(log, "Current folder: " + dir.path() + "/two/")) << "a file begun after the failure";
  EXPECT_TRUE(log.filter("Imported ").isEmpty()) << "a count after a failed run";
  EXPECT_FALSE(run_->IsCompleted());
  EXPECT_EQ(Stored(), "0");
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdBack)->isEnabled());
  EXPECT_FALSE(frame_->findChild<QPushButton*>(QString::number(CMasterImportDlg::kIdStopImport))->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Add File offers the switched-on formats and lists the files chosen; with
// no format on it says so instead. Closing the wizard keeps the switches and
// the last folder scanned, and the next wizard starts with them.
TEST_F(ImportWizardTest, AddFileAndTheSettingsKeptOnClose) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"a.txt", "x"}, {"b.htm", "<p>x</p>"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  const auto box = [&](const char* id) { return files_->findChild<QCheckBox*>(id); };
  box("1098")->setChecked(false);  // PDF
  QStringList offered;
  {
    ModalScript script([&](QWidget& modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) {
        offered = dialog->nameFilters();
        dialog->setDirectory(folder);
        // The names typed as a user types them: selectFile() picks only
        // files the dialog's model shows, and its filter shows one kind.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("\"a.txt\" \"b.htm\"");
        static_cast<QDialog*>(dialog)->accept();
      }
    });
    files_->OnAddFile();
  }
  EXPECT_EQ(offered, (QStringList{"Microsoft Word (*.doc *.rtf *.odt)", "HTML (*.htm *.html)", "Plain text (*.txt)"}));
  EXPECT_EQ(files_->Files(),
            (std::vector<std::string>{(folder + "a.txt").toStdString(), (folder + "b.htm").toStdString()}));
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
  for (const char* id : {"1095", "1096", "1097"}) box(id)->setChecked(false);
  {
    ModalScript script([](QWidget& modal) {
      if (auto* message = qobject_cast<QMessageBox*>(&modal)) message->accept();
      if (auto* dialog = qobject_cast<QFileDialog*>(&modal)) static_cast<QDialog*>(dialog)->reject();
    });
    files_->OnAddFile();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(script.Boxes()[0]).endsWith(": Select format files")) << script.Boxes()[0];
  }
  EXPECT_EQ(files_->FileCount(), 2);

  box("1095")->setChecked(true);  // Word
  box("1097")->setChecked(true);  // HTML
  files_->ScanFolder(folder);
  {
    ModalScript script([](QWidget& modal) {
      if (auto* message = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*message, "&Yes");
    });
    frame_->GetButton(CWizardDialog::kIdClose)->click();
  }
  ASSERT_FALSE(frame_->isVisible());
  // The end of the wizard's modal run takes its pages down.
  frame_->OnDestroy();
  CRegistrySettings options(settings::kKeyOptions);
  EXPECT_EQ(options.GetDword(settings::kImportWord), 1u);
  EXPECT_EQ(options.GetDword(settings::kImportPdf), 0u);
  EXPECT_EQ(options.GetDword(settings::kImportText), 0u);
  EXPECT_EQ(options.GetDword(settings::kImportHtml), 1u);
  EXPECT_EQ(QString::fromUtf8(options.GetString(settings::kLastBrowseFolder)), folder);
  BuildWizard();
  GoToFiles();
  EXPECT_TRUE(box("1095")->isChecked());
  EXPECT_FALSE(box("1098")->isChecked());
  EXPECT_FALSE(box("1096")->isChecked());
  EXPECT_TRUE(box("1097")->isChecked());
}

TEST_F(ImportWizardTest, ListsAPathOnceAndOnlyTheChosenFormats) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  WriteFolder(folder, {{"cv.html", "<p>x</p>"},
                       {"cv.htm", "<p>x</p>"},
                       {"CV.HTM", "<p>x</p>"},
                       {"cv.txt", "x"},
                       {"cv.doc", "x"},
                       {"cv.odt", "x"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  for (const char* id : {"1095", "1098", "1096"}) files_->findChild<QCheckBox*>(id)->setChecked(false);
  files_->ScanFolder(folder);
  // HTML alone, in any letter case; cv.htm is listed beside cv.html.
  EXPECT_EQ(files_->Files(),
            (std::vector<std::string>{(folder + "CV.HTM").toStdString(), (folder + "cv.htm").toStdString(),
                                      (folder + "cv.html").toStdString()}));
  files_->AddFile(folder + "cv.htm");
  EXPECT_EQ(files_->FileCount(), 3) << "a path listed twice";
  // Listed files no import has taken: Close asks first, and No keeps the wizard.
  {
    ModalScript script([](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&No");
    });
    frame_->GetButton(CWizardDialog::kIdClose)->click();
    EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Confirmation: Are you sure you want to exit the wizard?"});
    EXPECT_TRUE(frame_->isVisible());
  }
  // Removing the first row selects the new first; removing the last disables Run Import.
  files_->List().SelectRow(0);
  files_->OnRemove();
  EXPECT_EQ(files_->List().GetSelectionMark(), 0);
  files_->OnRemove();
  files_->OnRemove();
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
}

TEST_F(ImportWizardTest, WithoutAProjectTheWizardStaysOnItsFirstPage) {
  frame_.reset();
  world_.Sql("DELETE FROM project");
  BuildWizard();
  EXPECT_EQ(project_->List().GetItemCount(), 0);
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
  EXPECT_EQ(frame_->ProjectId(), -1);
}

// The result form's Import opens the wizard on its project page, over the
// form's own collection and list.
TEST_F(ImportWizardTest, TheResultFormsImportOpensTheWizard) {
  frame_.reset();
  CFormResult form;
  form.show();
  QString title;
  ModalScript script([&](QWidget& modal) {
    if (!qobject_cast<CMasterImportDlg*>(&modal)) return;
    title = modal.windowTitle();
    modal.close();
  });
  EXPECT_TRUE(form.OnCommand(cmd::kImport));
  EXPECT_EQ(title, "Import Resumes Wizard -  1 of 4");
}

// The preparation of the file import, which runs ahead of the stores: each
// file comes out in list order with what became of it, a resume parsed into
// a new candidate with its document, and the work folder keeps nothing of a
// file once it is handed out, nor of files prepared ahead when the run ends
// before their turn.
class FilePreparerTest : public ImportWizardTest {
 protected:
  void SetUp() override {
    ImportWizardTest::SetUp();
    ASSERT_EQ(CreateInstance(CLSID_ConvertObj, &converter_), S_OK);
    ASSERT_EQ(converter_->put_MSWordMode(0), S_OK);
    ASSERT_EQ(converter_->Init(), S_OK);
  }

  PreparationJob Job(const std::vector<QString>& files, IParsings* parser) {
    PreparationJob job;
    for (const QString& file : files) job.files.push_back(file.toStdString());
    job.workFolder = work_.path().toStdString();
    job.projectId = projectId_;
    job.parser = parser;
    job.makeConverter = [] { return ComPtr<IConvert>(); };
    job.stopped = [] { return false; };
    return job;
  }

  QStringList WorkFiles() const { return QDir(work_.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); }

  QTemporaryDir work_;
  QTemporaryDir dir_;
  ComPtr<IConvert> converter_;
};

TEST_F(FilePreparerTest, EachFileComesOutInListOrderWithWhatBecameOfIt) {
  using Outcome = PreparedFile::Outcome;
  const QString d = dir_.path();
  Write(d + "/r1.txt", AsText(ResumeLines(kPeople[0], 1)));
  Write(d + "/cv.odt", "not converted without the word processor");
  ASSERT_TRUE(QFile::link(d + "/r1.txt", d + "/link.txt"));
  Write(d + "/bad.doc", "");
  Write(d + "/notes.txt", "Shopping list\nmilk\nbread\napples\n");
  Write(d + "/r2.htm", AsHtml(ResumeLines(kPeople[1], 2)));
  struct Case {
    QString file;
    Outcome outcome;
    const char* firstName;  // of a prepared document
    bool isResume;
  };
  const std::vector<Case> cases = {
      {"r1.txt", Outcome::Ready, "John", true},          {"cv.odt", Outcome::WordProcessorOnly, "", false},
      {"link.txt", Outcome::NotRegular, "", false},      {"gone.txt", Outcome::CopyFailed, "", false},
      {"bad.doc", Outcome::ConversionFailed, "", false}, {"notes.txt", Outcome::Ready, "", false},
      {"r2.htm", Outcome::Ready, "Mary", true},
  };
  std::vector<QString> files;
  for (const Case& c : cases) files.push_back(d + "/" + c.file);
  CParserLease parser = LeaseSharedParser();
  CFilePreparer preparer(Job(files, parser.Get()), converter_);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.file.toStdString());
    PreparedFile file = preparer.Take();
    ASSERT_EQ(file.outcome, c.outcome);
    EXPECT_FALSE(file.failure);
    EXPECT_TRUE(WorkFiles().filter(QString::number(i) + "-").isEmpty()) << WorkFiles().join(' ').toStdString();
    if (c.outcome == Outcome::NotRegular) {
      EXPECT_EQ(file.kind, SourceKind::SymbolicLink);
    }
    if (c.outcome == Outcome::CopyFailed) {
      EXPECT_EQ(file.copy, (work_.path() + "/" + QString::number(i) + "-" + c.file).toStdString());
    }
    if (c.outcome == Outcome::ConversionFailed || c.outcome == Outcome::CopyFailed) {
      const std::string failed = "Failed m_IConvert->Process with " + files[i].toStdString() + " file, ";
      EXPECT_EQ(file.failedProcess.rfind(failed, 0), 0u) << file.failedProcess;
    }
    if (c.outcome != Outcome::Ready) continue;
    EXPECT_EQ(file.isResume, c.isResume);
    EXPECT_EQ(file.resume.firstName.str(), c.firstName);
    ASSERT_TRUE(file.candidate);
    auto document = ChildObjectOf<ICandidateFile>(*file.candidate.Get(), &ICandidate::get_CandidateFile);
    EXPECT_EQ(TextOf(*document.Get(), &ICandidateFile::get_FileName), c.file.toStdString());
    EXPECT_EQ(ValueOf(*file.candidate.Get(), &ICandidate::get_ProjectID), projectId_);
  }
}

TEST_F(FilePreparerTest, FilesPreparedAheadLeaveNothingWhenTheRunEndsBeforeTheirTurn) {
  std::vector<QString> files;
  for (int i = 0; i < static_cast<int>(CFilePreparer::kAhead) + 3; ++i) {
    files.push_back(dir_.path() + QString("/r%1.txt").arg(i));
    Write(files.back(), AsText(ResumeLines(kPeople[i], i)));
  }
  CParserLease parser = LeaseSharedParser();
  CFilePreparer preparer(Job(files, parser.Get()), converter_);
  EXPECT_EQ(preparer.Take().outcome, PreparedFile::Outcome::Ready);
  preparer.End();
  EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(' ').toStdString();
}

// A converter that converts as the real one does, except that it says a
// document named "notext…" is converted and writes no text for it: a text
// that cannot be read, which no real document causes at will.
class CNoTextConverter : public ComObjectRoot, public IConvert, public SupportErrorInfoFor<IConvert> {
 public:
  using Interfaces = InterfaceList<IConvert, ISupportErrorInfo>;

  void Wrap(ComPtr<IConvert> real) { real_ = std::move(real); }

  HRESULT Close() override { return real_->Close(); }
  HRESULT Init() override { return real_->Init(); }
  HRESULT Process(const Bstr& file) override {
    if (QFileInfo(QString::fromStdString(file.str())).fileName().contains("notext")) return S_OK;
    return real_->Process(file);
  }
  HRESULT get_MSWordMode(LONG* mode) override { return real_->get_MSWordMode(mode); }
  HRESULT put_MSWordMode(LONG mode) override { return real_->put_MSWordMode(mode); }

 private:
  ComPtr<IConvert> real_;
};

ComPtr<IConvert> NoTextConverter(ComPtr<IConvert> real) {
  auto converter = MakeComObject<CNoTextConverter>();
  converter->Wrap(std::move(real));
  return ComPtr<IConvert>(converter.Get());
}

// The preparation on several threads. The first file's candidate is held
// until the later files have been prepared on the other threads (or a
// generous while has passed, when they are not), so the later files finish
// first; each thread converts with a converter of its own.
class PooledPreparerTest : public FilePreparerTest {
 protected:
  void SetUp() override {
    FilePreparerTest::SetUp();
    converter_ = NoTextConverter(converter_);
  }

  PreparationJob PooledJob(const std::vector<QString>& files, IParsings* parser, unsigned threads) {
    PreparationJob job = Job(files, parser);
    job.threads = threads;
    job.makeConverter = [this] {
      ++made_;
      ComPtr<IConvert> real;
      ThrowIfFailed(CreateInstance(CLSID_ConvertObj, &real));
      ThrowIfFailed(real->put_MSWordMode(0));
      ThrowIfFailed(real->Init());
      return NoTextConverter(real);
    };
    job.stopped = [this] { return stop_.load(); };
    job.fill = [this](ICandidate&, const ParsedResume& resume) {
      std::unique_lock lock(mutex_);
      if (resume.firstName.str() != kPeople[0].first) {
        ++othersFilled_;
        changed_.notify_all();
        return;
      }
      othersFirst_ =
          changed_.wait_for(lock, std::chrono::seconds(60), [this] { return othersFilled_ >= othersToWaitFor_; });
    };
    return job;
  }

  // Resumes r00.txt… of the first `count` people.
  std::vector<QString> Resumes(int count) {
    std::vector<QString> files;
    for (int i = 0; i < count; ++i) {
      files.push_back(dir_.path() + QString("/r%1.txt").arg(i, 2, 10, QChar('0')));
      Write(files.back(), AsText(ResumeLines(kPeople[i], i)));
    }
    return files;
  }

  std::atomic<int> made_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable changed_;
  int othersFilled_ = 0;
  int othersToWaitFor_ = 0;
  bool othersFirst_ = false;
};

TEST_F(PooledPreparerTest, LaterFilesFinishedFirstComeOutInListOrderAndAnUnreadableTextTroublesNoOther) {
  using Outcome = PreparedFile::Outcome;
  std::vector<QString> files = Resumes(6);
  // The third file's text cannot be read; the files after it are still
  // converted, one of them by the converter made anew on its thread.
  files[2] = dir_.path() + "/notext.txt";
  Write(files[2], AsText(ResumeLines(kPeople[2], 2)));
  othersToWaitFor_ = 4;
  CParserLease parser = LeaseSharedParser();
  CFilePreparer preparer(PooledJob(files, parser.Get(), 3), converter_);
  const std::vector<const char*> firstNames = {"John", "Mary", "", "Anna", "Paul", "Linda"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i].toStdString());
    PreparedFile file = preparer.Take();
    EXPECT_FALSE(file.failure);
    if (i == 2) {
      ASSERT_EQ(file.outcome, Outcome::TextUnreadable);
      EXPECT_EQ(file.textError, "Can't open file: " + work_.path().toStdString() + "/2-notext.txt.txt");
      continue;
    }
    ASSERT_EQ(file.outcome, Outcome::Ready);
    EXPECT_TRUE(file.isResume);
    EXPECT_EQ(file.resume.firstName.str(), firstNames[i]);
  }
  EXPECT_TRUE(othersFirst_) << "the later files were not prepared while the first waited";
  // One converter for each of the two other threads, and one made anew.
  EXPECT_EQ(made_.load(), 3);
  preparer.End();
  EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(' ').toStdString();
}

TEST_F(PooledPreparerTest, StopLeavesNoFilePreparedAheadOnAnyThread) {
  const std::vector<QString> files = Resumes(30);
  // Three threads run at most twelve files ahead of the one taken: while the
  // first waits, the next eleven are prepared, and no more.
  const int window = 3 * static_cast<int>(CFilePreparer::kAhead);
  othersToWaitFor_ = window - 1;
  CParserLease parser = LeaseSharedParser();
  CFilePreparer preparer(PooledJob(files, parser.Get(), 3), converter_);
  PreparedFile first = preparer.Take();
  EXPECT_EQ(first.outcome, PreparedFile::Outcome::Ready);
  EXPECT_EQ(first.resume.firstName.str(), "John");
  EXPECT_TRUE(othersFirst_) << "the later files were not prepared while the first waited";
  stop_ = true;
  preparer.End();
  EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(' ').toStdString();
  std::lock_guard lock(mutex_);
  // Once the first was taken, one more file could be begun.
  EXPECT_GE(othersFilled_, window - 1);
  EXPECT_LE(othersFilled_, window);
}

// The ODBC import. The data sources are those of the ODBC library's test
// world; the tables below are added to its PostgreSQL database and SQLite file:
//   PostgreSQL  applicants(id, resume text): the resumes of John Archer, Mary
//               Baker and Peter Carter; nobody(resume text): no row;
//               many(resume text): 1000 short resumes of distinct addresses.
//   SQLite      Old "CV" [box]; list(the "text" [v1]; part): its row
//               "only resume" and the resumes of Anna Dawson and Paul Ellis.
class OdbcImportTest : public ImportWizardTest {
 protected:
  static void SetUpTestSuite() {
    odbcWorld_ = new OdbcTestWorld();
    std::string rows;
    for (int i = 0; i < 3; ++i)
      rows += std::string(rows.empty() ? "" : ", ") + "(" + std::to_string(i + 1) + ", $r$" +
              AsText(ResumeLines(kPeople[i], i + 1)) + "$r$)";
    odbcWorld_->PgSql("CREATE TABLE applicants (id integer, resume text); INSERT INTO applicants VALUES " + rows +
                      "; CREATE TABLE nobody (resume text);"
                      "CREATE TABLE many (resume text); INSERT INTO many SELECT 'Person ' || n || E'\\nE-mail: <p' "
                      "|| n || '@example.com>' FROM generate_series(1, 1000) AS n");
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(odbcWorld_->sqliteFile().c_str(), &file), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(file, "INSERT INTO \"Old \"\"CV\"\" [box]; list\" VALUES (?)", -1, &insert, nullptr),
              SQLITE_OK);
    for (int i : {3, 4}) {
      const std::string text = AsText(ResumeLines(kPeople[i], i + 1));
      sqlite3_bind_text(insert, 1, text.c_str(), -1, SQLITE_TRANSIENT);
      EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(file);
  }
  static void TearDownTestSuite() {
    delete odbcWorld_;
    odbcWorld_ = nullptr;
  }

  void SetUp() override {
    ImportWizardTest::SetUp();
    RegisterLibrary(TQODBC_PATH);
  }

  // Project, source (ODBC), the ODBC page.
  void GoToOdbc() {
    ASSERT_EQ(frame_->GetActivePage(), project_.get());
    Next();
    source_->findChild<QRadioButton*>("1099")->click();
    Next();
    ASSERT_EQ(frame_->GetActivePage(), odbc_.get());
  }

  QComboBox& Box(const char* id) const { return *odbc_->findChild<QComboBox*>(id); }
  // Chooses the entry as the user does.
  void Choose(const char* id, const QString& text) {
    QComboBox& box = Box(id);
    const int index = box.findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not listed";
    box.setCurrentIndex(index);
    emit box.activated(index);
  }
  static QStringList Entries(const QComboBox& box) {
    QStringList entries;
    for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
    return entries;
  }
  std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    const std::string list = world_.Scalar(
        "SELECT coalesce(string_agg(first_name || ' ' || last_name, ',' ORDER BY first_name, last_name), '') "
        "FROM candidate WHERE project_id = " +
        std::to_string(projectId_));
    for (std::size_t start = 0; !list.empty();) {
      const std::size_t comma = list.find(',', start);
      names.push_back(list.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return names;
  }

  static OdbcTestWorld* odbcWorld_;
};

OdbcTestWorld* OdbcImportTest::odbcWorld_ = nullptr;

TEST_F(OdbcImportTest, TheOdbcChoiceLeadsToTheOdbcPageAndBackToTheSource) {
  Next();
  ASSERT_EQ(frame_->GetActivePage(), source_.get());
  source_->findChild<QRadioButton*>("1099")->click();
  EXPECT_FALSE(source_->findChild<QCheckBox*>("1271")->isEnabled()) << "the word processor switch for ODBC";
  Next();
  EXPECT_EQ(frame_->GetActivePage(), odbc_.get());
  EXPECT_EQ(frame_->GetButton(CWizardDialog::kIdNext)->text(), "Run Import");
  // Back skips the files page.
  frame_->GetButton(CWizardDialog::kIdBack)->click();
  EXPECT_EQ(frame_->GetActivePage(), source_.get());
  // Leaving by Back stores the choice all the same.
  EXPECT_EQ(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kSourceImport), 1u);
}

TEST_F(OdbcImportTest, EveryRowOfTheChosenColumnBecomesACandidate) {
  struct Case {
    const char* name;
    const char* dataSource;
    const char* table;
    const char* field;
    std::vector<std::string> names;  // first and last name of every stored candidate, sorted
    const char* imported;
  };
  const Case cases[] = {
      {"PostgreSQL",
       "PgUnicode",
       "applicants",
       "resume",
       {"John Archer", "Mary Baker", "Peter Carter"},
       "Imported 3 resumes"},
      // Names holding quotes, blanks, brackets and a semicolon; the row that
      // is no resume is stored all the same, with no name.
      {"SQLite",
       "Resumes file",
       "Old \"CV\" [box]; list",
       "the \"text\" [v1]; part",
       {" ", "Anna Dawson", "Paul Ellis"},
       "Imported 3 resumes"},
      {"empty table", "PgUnicode", "nobody", "resume", {}, "Imported 0 resumes"},
  };
  GoToOdbc();
  // Text columns are offered, Unicode ones (varchar, char, text through the
  // Unicode driver) included; numbers and dates are not.
  Choose("1102", "PgUnicode");
  Choose("1103", "resumes");
  EXPECT_EQ(Entries(Box("1104")), (QStringList{"body", "code", "name"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.Sql("DELETE FROM candidate");
    Choose("1102", c.dataSource);
    Choose("1103", c.table);
    EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled()) << "Run Import without a field";
    Choose("1104", c.field);
    ASSERT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
    if (std::string(c.name) == "SQLite") WindowSnapshots::Save(frame_.get(), "import-odbc-source");
    const qsizetype before = LogLines().size();
    RunImport();
    const QStringList log = LogLines().mid(before);
    ASSERT_GE(log.size(), 4) << log.join('\n').toStdString();
    EXPECT_EQ(log[0].trimmed(), "Select data from source...");
    EXPECT_EQ(log[1].trimmed(), "Loading parsing data...");
    EXPECT_EQ(log[log.size() - 2].trimmed().toStdString(), c.imported);
    EXPECT_EQ(log.last().trimmed(), "Ready");
    EXPECT_EQ(StoredNames(), c.names);
    // Each row is sent "from" and "to" the import's own mark, numbered.
    EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate WHERE from1 = to1 AND from1 ~ "
                            "'^Manual \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d [1-9]'"),
              std::to_string(c.names.size()));
    if (std::string(c.name) == "PostgreSQL") {
      EXPECT_EQ(world_.Scalar("SELECT resume_text FROM candidate WHERE last_name = 'Baker'"),
                AsText(ResumeLines(kPeople[1], 2)));
      EXPECT_EQ(resultList_.GetItemText(resultList_.GetItemCount() - 1, 0), "Peter Carter");
    }
    if (std::string(c.name) == "SQLite") WindowSnapshots::Save(frame_.get(), "import-odbc-run");
    // Back leads to the ODBC page, for the next case.
    frame_->GetButton(CWizardDialog::kIdBack)->click();
    ASSERT_EQ(frame_->GetActivePage(), odbc_.get());
  }
  // The choices are kept for the next wizard, the password never.
  odbc_->findChild<QLineEdit*>("1100")->setText(QString::fromStdString(OdbcTestWorld::OsUser()));
  odbc_->findChild<QLineEdit*>("1101")->setText("not kept");
  CRegistrySettings(settings::kKeyOptions).SetString("older secret", settings::kImportPwd);
  frame_->OnDestroy();
  CRegistrySettings options(settings::kKeyOptions);
  EXPECT_EQ(options.GetString(settings::kImportLogin), OdbcTestWorld::OsUser());
  EXPECT_STREQ(options.GetString(settings::kImportOdbcSource), "PgUnicode");
  EXPECT_STREQ(options.GetString(settings::kImportTable), "nobody");
  EXPECT_STREQ(options.GetString(settings::kImportField), "resume");
  EXPECT_STREQ(options.GetString(settings::kImportPwd), "");
  // The next wizard offers the same source, table and field at once.
  frame_.reset();
  BuildWizard();
  GoToOdbc();
  EXPECT_EQ(Box("1102").currentText(), "PgUnicode");
  EXPECT_EQ(Box("1103").currentText(), "nobody");
  EXPECT_EQ(Box("1104").currentText(), "resume");
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
}

TEST_F(OdbcImportTest, AWrongPasswordIsReportedWithTheDriversText) {
  ASSERT_NO_FATAL_FAILURE(odbcWorld_->StartPasswordInstance());
  GoToOdbc();
  odbc_->findChild<QLineEdit*>("1100")->setText(OdbcTestWorld::kPasswordLogin);
  odbc_->findChild<QLineEdit*>("1101")->setText("wrong one");
  std::vector<std::string> errors;
  ModalScript script([&](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->accept();
    if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) {
      errors.push_back(error->GetText());
      error->accept();
    }
  });
  // Listing the tables fails: its box, and no table.
  Choose("1102", "PgPassword");
  ASSERT_EQ(script.Boxes().size(), 1u);
  EXPECT_NE(script.Boxes()[0].find("password authentication failed"), std::string::npos) << script.Boxes()[0];
  EXPECT_EQ(Box("1103").count(), 0);
  // Names typed by hand still let the import start, and it fails at the logon.
  QTest::keyClicks(Box("1103").lineEdit(), "pg_class");
  QTest::keyClicks(Box("1104").lineEdit(), "relname");
  const qsizetype before = LogLines().size();
  RunImport();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("ServerEngine()Source = ODBC. [", 0), 0u) << errors[0];
  EXPECT_NE(errors[0].find("password authentication failed"), std::string::npos) << errors[0];
  // The log keeps the failure (the driver's text may run over lines) and the
  // count, and no "Ready" follows.
  const QStringList log = LogLines().mid(before);
  ASSERT_GE(log.size(), 2);
  EXPECT_TRUE(log[0].startsWith("ServerEngine()Source = ODBC. [")) << log[0].toStdString();
  EXPECT_TRUE(log.join('\n').contains("password authentication failed"));
  EXPECT_EQ(log.last().trimmed(), "Imported 0 resumes");
}

// A table or field typed by hand is read only when the catalog lists it
// under exactly that name; anything else fails before the parser is loaded.
TEST_F(OdbcImportTest, ATableOrColumnTheCatalogDoesNotListIsNotRead) {
  struct Case {
    const char* table;
    const char* field;
    const char* failure;
  };
  const Case cases[] = {
      {"nobody; DROP TABLE applicants", "resume", "The data source lists no table nobody; DROP TABLE applicants."},
      {"Applicants", "resume", "The data source lists no table Applicants."},
      {"applicants", "resume FROM nobody --", "The table applicants has no column resume FROM nobody --."},
  };
  GoToOdbc();
  Choose("1102", "PgUnicode");
  std::vector<std::string> errors;
  ModalScript script([&](QWidget& modal) {
    if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) {
      errors.push_back(error->GetText());
      error->accept();
    }
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    errors.clear();
    Box("1103").lineEdit()->clear();
    QTest::keyClicks(Box("1103").lineEdit(), c.table);
    Box("1104").lineEdit()->clear();
    QTest::keyClicks(Box("1104").lineEdit(), c.field);
    const qsizetype before = LogLines().size();
    RunImport();
    const std::string failure = std::string("ServerEngine()Source = ODBC. [") + c.failure + "]";
    EXPECT_EQ(errors, std::vector<std::string>{failure});
    EXPECT_EQ(LogLines().mid(before),
              (QStringList{"Select data from source...", QString::fromStdString(failure), "Imported 0 resumes"}));
    frame_->GetButton(CWizardDialog::kIdBack)->click();
  }
  EXPECT_EQ(Stored(), "0");
  // Both tables are still there.
  odbcWorld_->PgSql("INSERT INTO nobody SELECT resume FROM applicants WHERE false");
}

// A row's resume that says when it was written is as old as it says: a
// later row of the same applicant that states an older date does not replace
// what the newer one stored.
TEST_F(OdbcImportTest, ARowStatingAnOlderDateDoesNotReplaceTheStoredNewerResume) {
  std::vector<std::string> older = ResumeLines(kPeople[0], 1);
  older.insert(older.begin() + 3, "Last updated: March 3, 2019");
  odbcWorld_->PgSql("CREATE TABLE dated (resume text); INSERT INTO dated VALUES ($r$" +
                    AsText(ResumeLines(kPeople[0], 2)) + "$r$), ($r$" + AsText(older) + "$r$)");
  GoToOdbc();
  Choose("1102", "PgUnicode");
  Choose("1103", "dated");
  Choose("1104", "resume");
  const qsizetype before = LogLines().size();
  RunImport();
  odbcWorld_->PgSql("DROP TABLE dated");
  const QStringList log = LogLines().mid(before);
  EXPECT_TRUE(HasLine(log, "Row 2 is older than the stored resume of John Archer; not imported"))
      << log.join('\n').toStdString();
  EXPECT_TRUE(HasLine(log, "Not imported 1 older resume")) << log.join('\n').toStdString();
  EXPECT_EQ(world_.Scalar("SELECT phone FROM candidate"), "(650) 555-1002");
}

TEST_F(OdbcImportTest, BreakingOffKeepsWhatWasStoredAndLogsItsCount) {
  GoToOdbc();
  Choose("1102", "PgUnicode");
  Choose("1103", "many");
  Choose("1104", "resume");
  std::vector<std::string> errors;
  int questions = 0;
  ModalScript script([&](QWidget& modal) {
    // Going on the first time, breaking off the second.
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
      if (questions == 0) WindowSnapshots::Save(frame_.get(), "import-odbc-running");
      ModalScript::Click(*box, ++questions == 1 ? "&No" : "&Yes");
    }
    if (auto* error = qobject_cast<CErrorMessageDlg*>(&modal)) {
      errors.push_back(error->GetText());
      error->accept();
    }
  });
  QPushButton* stopImport = frame_->findChild<QPushButton*>("1112");
  Next();
  ASSERT_TRUE(WaitUntil([&] { return resultList_.GetItemCount() >= 3; }, 60000));
  run_->findChild<QPushButton*>("stop")->click();
  // After No, Stop Import and Close are offered again and the rows go on.
  ASSERT_TRUE(
      WaitUntil([&] { return questions == 1 && stopImport->isEnabled() && resultList_.GetItemCount() >= 6; }, 60000));
  EXPECT_TRUE(frame_->GetButton(CWizardDialog::kIdClose)->isEnabled()) << "Close stayed off after No";
  stopImport->click();
  ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 120000));
  EXPECT_EQ(questions, 2);
  ASSERT_EQ(errors, std::vector<std::string>{"Import is interrupted by the user"});
  const QStringList log = LogLines();
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log[log.size() - 2].trimmed(), "Import is interrupted by the user");
  const std::string stored = Stored();
  EXPECT_EQ(log.last().trimmed().toStdString(), "Imported " + stored + " resumes");
  EXPECT_GE(std::stoi(stored), 6);
  EXPECT_LT(std::stoi(stored), 1000);
  WindowSnapshots::Save(frame_.get(), "import-odbc-broken-off");
}

// A machine that knows no data source, while the choices remembered from
// the last wizard name one that is gone: the page lists none and says
// nothing; "Run Import" stays disabled even with a table and field typed,
// and Create is there to make one.
TEST_F(OdbcImportTest, WithoutDataSourcesNothingIsListedAndRunImportStaysDisabled) {
  // The driver manager keeps the system folder it read first for the whole
  // process, so the system file there is emptied for the test and put back.
  TemporaryFolder none("kvodbcnone");
  const std::string systemSources = std::string(std::getenv("ODBCSYSINI")) + "/odbc.ini";
  std::stringstream kept;
  kept << std::ifstream(systemSources).rdbuf();
  std::ofstream(systemSources, std::ios::trunc).flush();
  struct PutBack {
    std::string path, text;
    ~PutBack() { std::ofstream(path, std::ios::trunc) << text; }
  } putBack{systemSources, kept.str()};
  EnvironmentScope userFile("ODBCINI", none.Join("odbc.ini"));
  CRegistrySettings options(settings::kKeyOptions);
  options.SetString("Gone source", settings::kImportOdbcSource);
  options.SetString("applicants", settings::kImportTable);
  options.SetString("resume", settings::kImportField);
  std::vector<std::string> windows;
  ModalScript script([&](QWidget& modal) {
    windows.push_back(modal.metaObject()->className());
    modal.close();
  });
  GoToOdbc();
  EXPECT_EQ(Box("1102").count(), 0);
  EXPECT_EQ(Box("1103").count(), 0);
  EXPECT_EQ(Box("1104").count(), 0);
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
  QTest::keyClicks(Box("1103").lineEdit(), "applicants");
  QTest::keyClicks(Box("1104").lineEdit(), "resume");
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled()) << "no data source chosen";
  EXPECT_TRUE(odbc_->findChild<QPushButton*>("1113")->isEnabled());
  QApplication::processEvents();
  EXPECT_TRUE(windows.empty()) << windows.front();
  WindowSnapshots::Save(frame_.get(), "ImportOdbcNoDataSources");
}

TEST_F(OdbcImportTest, CreateOpensTheOdbcAdministratorOrSaysThereIsNone) {
  QTemporaryDir bin;
  EnvironmentScope path("PATH", bin.path().toStdString());
  GoToOdbc();
  {
    ModalScript script([](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->accept();
    });
    odbc_->findChild<QPushButton*>("1113")->click();
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0].rfind("ODBC Installer Error: No ODBC data source administrator is installed", 0), 0u)
        << script.Boxes()[0];
  }
  // An administrator that adds a data source: once the user is back in the
  // wizard, the new source is chosen and its tables listed.
  const char* odbcIni = std::getenv("ODBCINI");
  ASSERT_TRUE(odbcIni);
  const QString program = bin.path() + "/ODBCManageDataSourcesQ5";
  Write(program, "#!/bin/sh\nprintf '[A new source]\\nDriver=SQLite3\\nDatabase=" + odbcWorld_->sqliteFile() +
                     "\\n\\n' >> \"$ODBCINI\"\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  odbc_->findChild<QPushButton*>("1113")->click();
  ASSERT_TRUE(WaitUntil(
      [&] {
        QFile ini(odbcIni);
        return ini.open(QIODevice::ReadOnly) && ini.readAll().contains("[A new source]");
      },
      30000));
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(frame_.get(), &activate);
  EXPECT_EQ(Box("1102").currentText(), "A new source");
  EXPECT_TRUE(Entries(Box("1103")).contains("Old \"CV\" [box]; list"));
}

}  // namespace
