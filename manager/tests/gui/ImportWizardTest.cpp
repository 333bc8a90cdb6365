// The import wizard against the test database: a folder of resumes written
// here (plain text, HTML, and Word, RTF and PDF saved by LibreOffice), some
// in subfolders, with two resumes sent again and one document that is no
// resume; the run page's log, each answer of the question for that
// document, and Stop in the middle of a run.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "ModalScript.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/import/DlgCondition.h"
#include "manager/import/MasterImportDlg.h"
#include "manager/import/WizFiles.h"
#include "manager/import/WizProject.h"
#include "manager/import/WizSource.h"
#include "manager/results/FormResult.h"
#include "manager/shell/CommandIds.h"
#include "manager/shell/ImportAnswers.h"
#include "manager/shell/ImportQuestionDlg.h"
#include "manager/shell/LoginInfo.h"
#include "manager/shell/ParserLease.h"
#include "manager/shell/RecordListCtrl.h"
#include "manager/shell/RecordValue.h"
#include "testing/LibraryRegistration.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

// Raw text of one made-up applicant. Name and e-mail address are derived from these two strings,
// so the expected log lines such as "Record for John Archer exists in database" can be worked out
// from the table below.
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

// Works on its own copy. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char may hold.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Email(const Person& p) { return Lower(p.first) + "." + Lower(p.last) + "@example.com"; }
std::string Name(const Person& p) { return std::string(p.first) + " " + p.last; }

// The same person and number give the same lines, which is how a resume is "sent again". The
// number makes the phone differ: 1 gives 555-1001, 27 gives 555-1027. The angle brackets around
// the address are what AsHtml has to escape.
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

// Replaces a file that is already there. The ASSERT leaves this helper only; a caller goes on
// after a failure, though the test is marked as failed.
void Write(const QString& path, const std::string& text) {
  // QFile does not create folders, so the path down to the file is made first; this is how the c,
  // d and e source folders come about.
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

// Makes one paragraph of each line, an empty line included. Just the angle brackets are escaped,
// which is enough for ResumeLines, whose text has no ampersand.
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
  // A profile of its own keeps the conversion apart from a LibreOffice already running under the
  // user's profile, which would otherwise be handed the job. It is declared before the process, so
  // it is removed after the process object is gone.
  QTemporaryDir profile;
  QStringList sources;
  // entryList gives bare names, so the folder is put in front again. Sources must end in .htm; a
  // .html file would not be picked up.
  for (const QString& name : QDir(from).entryList({"*.htm"}, QDir::Files)) sources << from + "/" + name;
  QProcess soffice;
  // One process converts the whole batch. The arguments go as a list without a shell, so a filter
  // name with spaces, as in "doc:MS Word 97", needs no quotes.
  soffice.start("soffice", QStringList{"--headless", "--norestore", "--nologo", "--nodefault",
                                       "-env:UserInstallation=file://" + profile.path(), "--convert-to",
                                       extension + ":" + filter, "--outdir", to} +
                               sources);
  // Allows two minutes for the batch. waitForFinished also gives false when the program could not
  // be started, so a machine without soffice on its path fails here.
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
  // File number i is made from kPeople[i - 1]. The files add up to 30: 8 txt, 6 htm and 1 html on
  // top, 4 doc, 4 rtf and 4 pdf below, then notes.txt and the two repeats. The import test counts
  // on these numbers.
  ResumeFolder() {
    const QString root = dir_.path();
    for (int i = 1; i <= 8; ++i) Write(Path(root, "a", i, "txt"), AsText(ResumeLines(kPeople[i - 1], i)));
    for (int i = 9; i <= 14; ++i) Write(Path(root, "b", i, "htm"), AsHtml(ResumeLines(kPeople[i - 1], i)));
    Write(Path(root, "b", 15, "html"), AsHtml(ResumeLines(kPeople[14], 15)));
    // The HTML sources of the converted files lie in a folder outside the import root, so a scan
    // of the root does not list them. They are deleted when the constructor ends.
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
    // Same person and number as a01, hence the same text under another name. The zz prefix sorts
    // it behind the original, which has to be stored first for this one to be reported as
    // existing.
    Write(root + "/zz-again-a01.txt", AsText(ResumeLines(kPeople[0], 1)));
    Write(root + "/zz-again-b09.htm", AsHtml(ResumeLines(kPeople[8], 9)));
  }

  // Ends with a slash, so that tests can append a name directly and compare with the folder lines
  // of the log, which end with one too.
  QString Root() const { return dir_.path() + "/"; }
  // Pads the number to two digits: prefix "a", number 1 and "txt" give "<folder>/a01.txt". With
  // the padding r10 sorts after r09 and not after r01, which the Stop test needs for its "fourth
  // file".
  static QString Path(const QString& folder, const char* prefix, int number, const char* extension) {
    return QString("%1/%2%3.%4").arg(folder, prefix).arg(number, 2, 10, QChar('0')).arg(extension);
  }

 private:
  // Deletes the folder and its contents together with this object, that is, in TearDownTestSuite.
  QTemporaryDir dir_;
};

// Gives each test a newly built wizard, already shown on its project page, over a collection and a
// result list that the fixture owns and the test can inspect. Tests move on with Next or
// GoToFiles, list files through files_, then call RunImport and compare log, list and database.
class ImportWizardTest : public LoggedOnTest {
 protected:
  // Runs once before the first test, so the LibreOffice conversions are not repeated. Tests share
  // the folder and must leave it unchanged.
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
    // Builds the VALUES list "('John'), ('Mary'), ..."; the comma is left out before the first
    // entry. The names go in unescaped, so a name with an apostrophe in kPeople would break the
    // statement.
    for (const Person& p : kPeople) names += std::string(names.empty() ? "" : ", ") + "('" + p.first + "')";
    world_.Sql("INSERT INTO first_name (name) VALUES " + names);
    world_.Sql("UPDATE last_modify SET modified = modified + interval '1 hour'");
    world_.Sql("INSERT INTO project (name, start_date) VALUES ('Import target', '2026-01-05')");
    // The database hands out the id, so it is read back by name. Stored() counts by this id and
    // thereby also checks that the resumes went into the chosen project.
    projectId_ = std::stol(world_.Scalar("SELECT id FROM project WHERE name = 'Import target'"));
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    // Switched on for the full import. Tests with a flat folder write 0 before they go to the
    // files page and scan.
    CRegistrySettings(settings::kKeyOptions).SetDword(1, settings::kIncludeSubfolders);
    ASSERT_EQ(CreateInstance(CLSID_CandidatesObj, &candidates_), S_OK);
    for (int column = 0; column < 9; ++column) resultList_.InsertColumn(column, "", Qt::AlignLeft, 60);
    BuildWizard();
  }
  // The frame holds plain pointers to the pages and is declared before them, so by member order it
  // would outlive them. It is therefore destroyed by hand first, and the shared parser is released
  // after it.
  void TearDown() override {
    frame_.reset();
    ReleaseSharedParser();
  }

  // Can be called again within a test, but frame_ must be reset before that, since the assignments
  // below destroy the pages the old frame points to.
  void BuildWizard() {
    // The caption ends with a space and each page number begins with one. That makes the double
    // space in the expected title "Import Resumes Wizard -  1 of 4".
    const QString caption = "Import Resumes Wizard - ";
    frame_ = std::make_unique<CMasterImportDlg>();
    project_ = std::make_unique<CWizProject>(caption + " 1 of 4");
    source_ = std::make_unique<CWizSource>(caption + " 2 of 4");
    files_ = std::make_unique<CWizFiles>(caption + " 3 of 4");
    run_ = std::make_unique<CDlgCondition>(caption + " 4 of 4", candidates_, &resultList_, "");
    // The order of adding is the order in which Next walks through the pages; the project page,
    // added first, is the one the wizard opens on.
    frame_->AddPage(project_.get(), CWizProject::kPageId);
    frame_->AddPage(source_.get(), CWizSource::kPageId);
    frame_->AddPage(files_.get(), CWizFiles::kPageId);
    frame_->AddPage(run_.get(), CDlgCondition::kPageId);
    frame_->OnInitDialog();
    frame_->show();
  }

  // Clicks the real button, which does nothing while it is disabled. On the files page the same
  // button reads "Run Import" and starts the run.
  void Next() { frame_->GetButton(CWizardDialog::kIdNext)->click(); }

  // Project, source (files), the files page.
  void GoToFiles() {
    ASSERT_EQ(frame_->GetActivePage(), project_.get());
    Next();
    ASSERT_EQ(frame_->GetActivePage(), source_.get());
    // Radio button 1098 picks files as the source and so leads to the files page; 1099 is the ODBC
    // choice, which does not leave this page.
    source_->findChild<QRadioButton*>("1098")->click();
    Next();
    ASSERT_EQ(frame_->GetActivePage(), files_.get());
  }

  // Run Import, and the wait for the run's end.
  void RunImport() {
    // A click on a disabled button would be ignored and show up merely as a timeout below, so the
    // state is checked first.
    ASSERT_TRUE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
    Next();
    // The page is idle before a run as well as after it. Without waiting for the start first, the
    // second wait could succeed at once, before the import has begun.
    ASSERT_TRUE(WaitUntil([&] { return !run_->IsIdle(); }, 5000));
    ASSERT_TRUE(WaitUntil([&] { return run_->IsIdle(); }, 240000)) << "the import did not end";
  }

  void WriteFolder(const QString& folder, const std::vector<std::pair<QString, std::string>>& files) {
    // Folder and name are joined as they are, so the folder must end with a slash.
    for (const auto& [name, text] : files) Write(folder + name, text);
  }

  // Empty lines are dropped, so first() and last() give lines with text. Other white space may
  // remain, which is why callers trim before comparing a whole line.
  QStringList LogLines() const { return run_->LogText().split('\n', Qt::SkipEmptyParts); }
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
  std::unique_ptr<CDlgCondition> run_;
};

ResumeFolder* ImportWizardTest::folder_ = nullptr;

// Compares the whole line, for texts known in full. HasLineStarting below is for lines whose end
// varies, such as "a01.txt - added (".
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
  // Lets in whatever the wizard asks about and notes its path, so that the check of the list
  // afterwards shows notes.txt was the one file asked about. The script must live until RunImport
  // has returned.
  ModalScript script([&](QWidget& modal) {
    if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal)) {
      asked.push_back(question->File());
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
  // Three folders make the four lines counted above: in path order the zz-again files come after
  // sub/, so the top folder is entered a second time.
  EXPECT_TRUE(HasLine(log, "Current folder: " + root));
  EXPECT_TRUE(HasLine(log, "Current folder: " + root + "sub/"));
  EXPECT_TRUE(HasLine(log, "Current folder: " + root + "sub/deep/"));
  for (const char* file : {"a01.txt", "b09.htm", "b15.html", "c16.doc", "d23.rtf", "e27.pdf", "notes.txt"})
    EXPECT_TRUE(HasLineStarting(log, QString(file) + " - added (")) << file;
  // The repeats are recognised in both formats, text and HTML, and the log names the person found
  // and the file that was refused. 30 files less these two leave the 28 expected below.
  EXPECT_TRUE(HasLine(log, "Record for John Archer exists in database (File: zz-again-a01.txt)"));
  EXPECT_TRUE(HasLine(log, "Record for David Irwin exists in database (File: zz-again-b09.htm)"));
  // 27 resumes and the document the user let in; the two sent again are no new ones.
  EXPECT_EQ(log.last().trimmed(), "Imported 28 resumes");
  EXPECT_EQ(Stored(), "28");
  EXPECT_EQ(asked, std::vector<QString>{root + "notes.txt"});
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

// One run over the same three files. The last entry of lines is the closing line and is compared
// whole; the others are matched as beginnings. stored is text because the database query gives its
// result as a string.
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
  // In the first case n1 is refused, r2 is a resume and raises no question, and n3 is let in,
  // which makes 2 resumes from 2 questions. The "to All" answers settle n3 as well, so one
  // question is enough. Stop at n1 means r2 is never reached.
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
    // r2.txt is imported in each run; left in the database, it would be reported as an existing
    // record the next time and not be added.
    world_.Sql("DELETE FROM candidate");
    std::size_t asked = 0;
    ModalScript script([&](QWidget& modal) {
      // A question beyond the prepared answers gets No, which keeps the index inside the vector
      // and lets the run end.
      if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal))
        question->done(asked < c.answers.size() ? c.answers[asked++] : CImportAnswers::kNo);
    });
    // The log grows from run to run, so the lines of earlier cases are cut off by their count.
    const qsizetype before = LogLines().size();
    RunImport();
    const QStringList log = LogLines().mid(before);
    EXPECT_EQ(asked, static_cast<std::size_t>(c.questions));
    for (const char* line : c.lines) EXPECT_TRUE(HasLineStarting(log, line)) << line;
    EXPECT_EQ(log.last().trimmed().toStdString(), c.lines[c.lines.size() - 1]);
    EXPECT_EQ(Stored(), c.stored);
    // Back to the list, which is kept, for the next run into the same log.
    frame_->GetButton(CWizardDialog::kIdBack)->click();
    // The next case starts from here: RunImport needs the files page active, with its list still
    // filled and the button enabled.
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
  // This runs while the import waits for its answer on r04, so the states read here are those of a
  // running import. Stop is clicked before the question is answered; the other way round, r05
  // might already have begun.
  ModalScript script([&](QWidget& modal) {
    if (auto* question = qobject_cast<CImportQuestionDlg*>(&modal)) {
      closeWasOff = !frame_->GetButton(CWizardDialog::kIdClose)->isEnabled();
      // The close box does not take the wizard away from a running import.
      frame_->close();
      stayedOpen = frame_->isVisible();
      run_->findChild<QPushButton*>("stop")->click();
      // Yes lets the stopped file in, so the result is r01 to r03 plus r04, four in all.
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
  // A run ended by Stop counts as completed too.
  EXPECT_TRUE(run_->IsCompleted());
}

TEST_F(ImportWizardTest, ListsAPathOnceAndOnlyTheChosenFormats) {
  QTemporaryDir dir;
  const QString folder = dir.path() + "/";
  // The contents do not matter, as nothing is imported here. cv.htm and CV.HTM are two files only
  // on a file system that tells upper from lower case, which the expected list relies on.
  WriteFolder(folder, {{"cv.html", "<p>x</p>"},
                       {"cv.htm", "<p>x</p>"},
                       {"CV.HTM", "<p>x</p>"},
                       {"cv.txt", "x"},
                       {"cv.doc", "x"},
                       {"cv.odt", "x"}});
  CRegistrySettings(settings::kKeyOptions).SetDword(0, settings::kIncludeSubfolders);
  GoToFiles();
  // Unticks three format boxes so that HTML remains. 1098 is here a check box of the files page,
  // not the radio button with the same id on the source page.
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
    // The inner block ends the script before the rows are removed. Boxes() gives title and text
    // joined by a colon, which is the form compared below.
    ModalScript script([](QWidget& modal) {
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) ModalScript::Click(*box, "&No");
    });
    frame_->GetButton(CWizardDialog::kIdClose)->click();
    EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Confirmation: Are you sure you want to exit the wizard?"});
    EXPECT_TRUE(frame_->isVisible());
  }
  // Removing the first row selects the new first; removing the last disables Run Import.
  files_->List().SelectRow(0);
  // The list holds three files: the first call leaves two and moves the mark to the new row 0, the
  // other two calls empty it.
  files_->OnRemove();
  EXPECT_EQ(files_->List().GetSelectionMark(), 0);
  files_->OnRemove();
  files_->OnRemove();
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
}

TEST_F(ImportWizardTest, TheOdbcSourceIsNotOfferedYetAndTheChoiceIsStored) {
  Next();
  ASSERT_EQ(frame_->GetActivePage(), source_.get());
  source_->findChild<QRadioButton*>("1099")->click();
  // The switch goes off as soon as ODBC is chosen, before the page is left.
  EXPECT_FALSE(source_->findChild<QCheckBox*>("1271")->isEnabled()) << "the word processor switch for ODBC";
  ModalScript script([](QWidget& modal) {
    if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->accept();
  });
  Next();
  // The box is waited for, as it need not have been shown by the time the click returns. Accepting
  // it leaves the wizard on the source page.
  ASSERT_TRUE(WaitUntil([&] { return !script.Boxes().empty(); }, 5000));
  EXPECT_EQ(script.Boxes(), std::vector<std::string>{"Hirobe 3.4: This command is not available yet."});
  EXPECT_EQ(frame_->GetActivePage(), source_.get());
  // Leaving by Back stores the choice all the same.
  frame_->GetButton(CWizardDialog::kIdBack)->click();
  EXPECT_EQ(CRegistrySettings(settings::kKeyOptions).GetDword(settings::kSourceImport), 1u);
}

TEST_F(ImportWizardTest, WithoutAProjectTheWizardStaysOnItsFirstPage) {
  // The wizard built by SetUp has to go first, and the new one is built after the delete, so that
  // its project page finds an empty table.
  frame_.reset();
  world_.Sql("DELETE FROM project");
  BuildWizard();
  EXPECT_EQ(project_->List().GetItemCount(), 0);
  EXPECT_FALSE(frame_->GetButton(CWizardDialog::kIdNext)->isEnabled());
  // With no project to choose, the id is -1, and the disabled button keeps the user from going on
  // with it.
  EXPECT_EQ(frame_->ProjectId(), -1);
}

// The result form's Import opens the wizard on its project page, over the
// form's own collection and list.
TEST_F(ImportWizardTest, TheResultFormsImportOpensTheWizard) {
  // Removes the fixture's own wizard, so that the one seen below is opened by the form.
  frame_.reset();
  CFormResult form;
  form.show();
  QString title;
  ModalScript script([&](QWidget& modal) {
    // Other windows are passed over. If the wizard does not open, title stays empty and the
    // comparison at the end fails. Closing the wizard is what lets OnCommand return.
    if (!qobject_cast<CMasterImportDlg*>(&modal)) return;
    title = modal.windowTitle();
    modal.close();
  });
  EXPECT_TRUE(form.OnCommand(cmd::kImport));
  EXPECT_EQ(title, "Import Resumes Wizard -  1 of 4");
}

}  // namespace
