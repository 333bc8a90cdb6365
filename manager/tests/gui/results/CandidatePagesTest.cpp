// The result form's profile and resume pages showing candidates read from a
// test database: every field, the manual colours, the employment history
// with its segments and gaps, the resume texts and the resume file link.

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <fstream>

#include "com/CollectionItem.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/ListColors.h"
#include "manager/results/GapListCtrl.h"
#include "manager/results/PageProfileScreen.h"
#include "manager/results/PageResume.h"
#include "manager/results/ResultSelection.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"
#include "ui/ColorEdit.h"
#include "ui/HighlightRichEdit.h"
#include "ui/LinkButton.h"

namespace {

using F = ProfileField;

// The text is 141 characters long and plain ASCII, so an index into the QString and a character
// position in the database are the same number. The inserts search it for "MS Computer",
// "University 2000", "Stanford", "Acme Corp" and "2001-2003", so these parts have to survive a
// rewording.
const QString kResume =
    "Ann Lee\nEducation: MS Computer Science, Stanford University 2000\n"
    "Experience: Acme Corp, Java engineer 2001-2003\nInitech, team lead 2003-2004\n";
const QString kAttachment = "Attached resume of Carl Ode\nEducation: BSc Physics, MIT 1995\nWork: Globex 1996-2000\n";

// The candidate under the list's mark, as the result list gives it: here the
// one candidate loaded into a collection of its own.
class OneCandidateSelection : public CResultSelection {
 public:
  // Makes a new collection on every call and reads the row from the database again, so a row
  // changed by SQL shows its new values after the next Load. It returns void because the ASSERT
  // macros need that.
  void Load(LONG id) {
    ASSERT_TRUE(SUCCEEDED(CreateInstance(CLSID_CandidatesObj, &candidates_)));
    ASSERT_TRUE(SUCCEEDED(candidates_->InitOne(id)));
    selected_ = ItemOf<ICandidate>(*candidates_.Get(), 0);
  }
  // Needs a Load that succeeded before it, since it dereferences selected_.
  ICandidate& Candidate() { return *selected_.Get(); }
  void Forget() { selected_.Reset(); }

  ComPtr<ICandidate> SelectedCandidate() override { return selected_; }
  ComPtr<ICandidates> ResultCollection() override { return candidates_; }
  void SetSelectedRowText(int, const QString&) override {}
  void RefreshMessages() override {}

 private:
  ComPtr<ICandidates> candidates_;
  ComPtr<ICandidate> selected_;
};

// Gives the position as SQL text: "MS Computer" starts at 19 in kResume. A part that does not
// occur gives -1, so the parts must be spelled exactly as in the text.
std::string Offset(const QString& text, const QString& part) { return std::to_string(text.indexOf(part)); }
// The end offset is one past the last character. The education of 201 runs from 19 to 64, which
// cuts out 45 characters.
std::string End(const QString& text, const QString& part) { return std::to_string(text.indexOf(part) + part.size()); }

// Puts three known candidates into the database and a profile page over a selection. A test calls
// Show with an id and then reads the page's fields, colours and history. The page is not made
// visible by Show, so tests that need geometry or pictures show it themselves.
class CandidatePagesTest : public LoggedOnTest {
 protected:
  // GoogleTest runs only the most derived SetUp, so the base version must be called here, and
  // before the rows are inserted.
  void SetUp() override {
    LoggedOnTest::SetUp();
    InsertCandidates();
  }

  // 201: parsed values only, a resume text, three periods (one a gap, one
  // pointing past the text). 202: corrected by hand (e-mail and overall
  // experience), an attachment of one character. 203: both texts.
  void InsertCandidates() {
    const std::string resume = kResume.toStdString();
    // The texts go in between $$ marks, so their line breaks and quotes need no escaping; they
    // must not contain $$ themselves. The mask 1028 of candidate 202 is 1024 for the overall
    // experience plus 4 for the e-mail. Candidate 203 has mask 0, so nothing of it counts as
    // corrected by hand.
    world_.Sql(
        "INSERT INTO candidate (id, first_name, last_name, email, phone, education_level, salary, location, r_state,"
        " employment_location, education_location, total_experience, average_job_tenure, employment_states,"
        " job_title, blacklist, manual, receive_date, resume_subject, resume_text, attach_text, begin_offset_edu,"
        " end_offset_edu) VALUES "
        "(201, 'Ann', 'Lee', 'ann.lee@example.com', '555-0101', 'Master', 85000, 'San Jose', 'CA', 1, 2, 2.5, 1.25,"
        " 'CA, NY', 'Java Developer', 1, 0, '2024-03-05 10:30', 'Resume: Java developer', $$" +
        resume + "$$, '', " + Offset(kResume, "MS Computer") + ", " + End(kResume, "University 2000") +
        "),"
        "(202, 'Bob', 'Ray', 'bob@example.com', '', '', 0, '', 'TX', 0, 0, 2.5, 2.5, '', '', 0, 1028,"
        " '2023-11-20', '', $$" +
        resume + "$$, 'x', " + Offset(kResume, "Stanford") + ", " + End(kResume, "Stanford") +
        "),"
        "(203, 'Carl', 'Ode', '', '', '', 0, 'Boston', '', 0, 0, 0, 0, '', '', 0, 0, '2022-01-02', 'CV', $$" +
        resume + "$$, $$" + kAttachment.toStdString() + "$$, 0, 0)");
    // The first period of 201 cuts 77 to 111 out of the resume. The gap has offsets 0 and 0, and
    // the offsets 900 and 950 lie beyond the 141 characters of the text. Candidate 203 gets no
    // period on purpose, for the test of an empty history.
    world_.Sql(
        "INSERT INTO employment (candidate_id, begin_date, end_date, skills, title, companies, begin_offset,"
        " end_offset) VALUES "
        "(201, '2001-03-15', '2003-03-14', 'Java', 'Engineer', 'Acme Corp', " +
        Offset(kResume, "Acme Corp") + ", " + End(kResume, "2001-2003") +
        "),"
        "(201, '2003-03-15', '2003-09-11', 'Gap found', '', '', 0, 0),"
        "(201, '2003-09-12', '2004-03-05', 'Lead', 'Team lead', 'Initech', 900, 950),"
        "(202, '2001-01-01', '2001-07-01', 'C', 'Intern', 'Acme', " +
        Offset(kResume, "Acme Corp") + ", " + End(kResume, "Acme Corp") + ")");
  }

  // Load comes first because the page is handed the candidate which the selection then holds.
  void Show(LONG id) {
    selection_.Load(id);
    profile_.ShowCandidate(selection_.Candidate());
  }

  // Both colour helpers read the palette and not the drawn pixels, so they work on a page that was
  // never shown.
  static QColor TextColour(const QWidget& field) { return field.palette().color(QPalette::Text); }
  static QColor BackColour(const QWidget& field) { return field.palette().color(QPalette::Base); }

  // Declared before profile_ because members are constructed in this order and profile_ is built
  // from it.
  OneCandidateSelection selection_;
  CPageProfileScreen profile_{selection_};
};

// Candidate 201 has a value in every column checked here, so an empty or swapped field shows up.
// The location joins two columns, "San Jose" and "CA", and the received date drops its time of
// day.
TEST_F(CandidatePagesTest, ProfileShowsEveryFieldOfTheCandidate) {
  Show(201);
  struct Case {
    ProfileField field;
    QString expected;
  } cases[] = {
      {F::kReceived, "March 05, 2024"},
      {F::kFirstName, "Ann"},
      {F::kLastName, "Lee"},
      {F::kEmail, "ann.lee@example.com"},
      {F::kLocation, "San Jose, CA"},
      {F::kPhone, "555-0101"},
      {F::kOverallExperience, "2.06"},  // 2.5 years as years.months
      {F::kAverageJobTenure, "1.03"},
      {F::kSalary, "85000"},
      {F::kInternationalExperience, "US Experience"},
      {F::kStatesWorked, "CA, NY"},
      {F::kAcademicDegree, "Master"},
      {F::kEducationType, "Foreign Education"},
      {F::kJobTitle, "Java Developer"},
      {F::kEducationSegment, "MS Computer Science, Stanford University 2000"},
  };
  // The field's number goes into the failure message, since the loop would otherwise not tell
  // which field was wrong.
  for (const Case& c : cases) EXPECT_EQ(profile_.FieldText(c.field), c.expected) << static_cast<int>(c.field);
  EXPECT_TRUE(profile_.Blacklisted());
  EXPECT_EQ(profile_.FirstName(), "Ann");
  EXPECT_EQ(profile_.LastName(), "Lee");
  EXPECT_EQ(profile_.Email(), "ann.lee@example.com");
}

// Runs 202 first and 201 after it on the same page, because the colours have to be set for the
// corrected fields and then taken back.
TEST_F(CandidatePagesTest, HandCorrectedFieldsAreBlueOnLightYellowAndExperienceInYearsMonths) {
  profile_.resize(1000, 560);
  profile_.show();
  Show(202);
  WindowSnapshots::Save(&profile_, "ProfileScreenHandCorrected");
  const QColor blue(0, 0, 255);
  const QColor lightYellow(255, 255, 0xCC);
  for (ProfileField field : MarkableFields()) {
    // These two are the fields in the mask 1028. Every other markable field must keep black on
    // white, so a mask bit tied to the wrong field fails twice: once where the colour is missing
    // and once where it appears.
    const bool manual = field == F::kEmail || field == F::kOverallExperience;
    EXPECT_EQ(TextColour(profile_.Field(field)), manual ? blue : QColor(Qt::black)) << static_cast<int>(field);
    EXPECT_EQ(BackColour(profile_.Field(field)), manual ? lightYellow : QColor(Qt::white)) << static_cast<int>(field);
  }
  EXPECT_EQ(TextColour(profile_.Field(F::kReceived)), QColor(Qt::black));
  EXPECT_EQ(TextColour(profile_.Field(F::kStatesWorked)), QColor(Qt::black));
  // A manual mask changes the colours, not the unit: 2.5 years are 2 years 6 months.
  EXPECT_EQ(profile_.FieldText(F::kOverallExperience), "2.06");
  // The tenure is not in the mask but is also 2.5 in the database, so both fields must read the
  // same.
  EXPECT_EQ(profile_.FieldText(F::kAverageJobTenure), "2.06");
  EXPECT_EQ(profile_.FieldText(F::kLocation), "TX");
  EXPECT_EQ(profile_.FieldText(F::kSalary), "0");
  // An attachment of one character is no text: education comes from the resume.
  EXPECT_EQ(profile_.FieldText(F::kEducationSegment), "Stanford");

  // The next candidate without a mask takes the default colours back.
  Show(201);
  for (ProfileField field : MarkableFields()) {
    EXPECT_EQ(TextColour(profile_.Field(field)), QColor(Qt::black)) << static_cast<int>(field);
    EXPECT_EQ(BackColour(profile_.Field(field)), QColor(Qt::white)) << static_cast<int>(field);
  }
}

// Experience shows in years.months whichever fields were corrected by hand:
// 23.42 years are 23 years 5 months.
TEST_F(CandidatePagesTest, ExperienceIsYearsMonthsWhateverWasCorrectedByHand) {
  struct Case {
    LONG manual;
    const char* overall;
    const char* tenure;
  } cases[] = {
      {0, "23.05", "4.03"},     // parsed only
      {1, "23.05", "4.03"},     // the first name corrected
      {1024, "23.05", "4.03"},  // the experience itself corrected
  };
  for (const Case& c : cases) {
    // The row must be updated before Show, which reads it again through a new collection. The same
    // candidate serves all three masks, so only the mask differs between the rounds.
    world_.Sql("UPDATE candidate SET total_experience = 23.42, average_job_tenure = 4.25, manual = " +
               std::to_string(c.manual) + " WHERE id = 203");
    Show(203);
    EXPECT_EQ(profile_.FieldText(F::kOverallExperience), c.overall) << c.manual;
    EXPECT_EQ(profile_.FieldText(F::kAverageJobTenure), c.tenure) << c.manual;
  }
}

// Follows one page through three candidates with three, one and no periods, so rows or a segment
// left over from the one before would be noticed.
TEST_F(CandidatePagesTest, EmploymentHistoryListsPeriodsWithGapsInRedAndShowsTheirSegments) {
  // The page is sized and shown so that the list has a layout; the mouse click further down needs
  // the real place of a cell.
  profile_.resize(1000, 560);
  profile_.show();
  Show(201);
  CGapListCtrl& history = profile_.History();
  ASSERT_EQ(history.GetItemCount(), 3);
  struct Row {
    const char* period;
    const char* duration;
    const char* title;
    const char* company;
    const char* skills;
  } rows[] = {
      // 729 days: twelve months carry into the second year.
      {"03.15.2001 - 03.14.2003", "2.00", "Engineer", "Acme Corp", "Java"},
      {"03.15.2003 - 09.11.2003", "0.06", "", "", "Gap found"},
      {"09.12.2003 - 03.05.2004", "0.05", "Team lead", "Initech", "Lead"},
  };
  for (int row = 0; row < 3; ++row) {
    // The durations are years.months again. The 180 days of the gap give 0.06, and the 175 days of
    // the last period give 0.05 because a started month does not count.
    const Row& r = rows[row];
    EXPECT_EQ(history.GetItemText(row, 0), r.period) << row;
    EXPECT_EQ(history.GetItemText(row, 1), r.duration) << row;
    EXPECT_EQ(history.GetItemText(row, 2), r.title) << row;
    EXPECT_EQ(history.GetItemText(row, 3), r.company) << row;
    EXPECT_EQ(history.GetItemText(row, 4), r.skills) << row;
    // The item data is the row's index, so it links a row to its period.
    EXPECT_EQ(history.GetItemData(row), static_cast<DWORD>(row));
  }
  // The colour number holds red in its lowest byte, so 0x0000FF is red and not blue. The model has
  // to answer the same colour as QColor(255, 0, 0), with the parts the other way round.
  EXPECT_EQ(history.OnGetCellTextColor(1, 0), std::optional<DWORD>(0x0000FF));
  EXPECT_EQ(history.OnGetCellTextColor(1, 3), std::optional<DWORD>(0x0000FF));
  EXPECT_NE(history.OnGetCellTextColor(0, 0), std::optional<DWORD>(0x0000FF));
  EXPECT_EQ(history.model()->data(history.model()->index(1, 2), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));

  // The first period is selected after filling and shows its segment.
  EXPECT_EQ(history.GetSelectionMark(), 0);
  EXPECT_EQ(profile_.PeriodSegment(), "Acme Corp, Java engineer 2001-2003");
  WindowSnapshots::Save(&profile_, "ProfileScreen");
  history.SelectRow(1);
  // A gap has no text of its own in the resume, so its offsets 0 and 0 are not used to cut one and
  // the mark from the skills column shows instead.
  EXPECT_EQ(profile_.PeriodSegment(), "Gap found");
  history.SelectRow(2);
  EXPECT_EQ(profile_.PeriodSegment(), "");  // offsets past the text
  // Item views take mouse events on their viewport, and visualRect gives viewport coordinates. Row
  // 2 is selected before the click, so the click on row 0 is a real change of selection.
  QTest::mouseClick(history.viewport(), Qt::LeftButton, {}, history.visualRect(history.model()->index(0, 1)).center());
  EXPECT_EQ(profile_.PeriodSegment(), "Acme Corp, Java engineer 2001-2003");

  // Another candidate replaces the rows.
  Show(202);
  ASSERT_EQ(history.GetItemCount(), 1);
  EXPECT_EQ(history.GetItemText(0, 1), "0.06");  // 181 days
  // The offsets of this period end right after the company name, at 86, so the segment stops there
  // although the line goes on.
  EXPECT_EQ(profile_.PeriodSegment(), "Acme Corp");

  // A candidate without periods leaves neither rows nor a segment behind.
  Show(203);
  EXPECT_EQ(history.GetItemCount(), 0);
  EXPECT_EQ(profile_.PeriodSegment(), "");
}

// Starts from 202 because its two coloured fields show whether Clear resets the colours as well as
// the texts.
TEST_F(CandidatePagesTest, ClearEmptiesEveryFieldAndTakesTheColoursBack) {
  Show(202);
  profile_.Clear();
  for (ProfileField field : MarkableFields()) {
    // The salary is left out of the loop because it is a number: cleared, it reads "0" and not an
    // empty text, which is checked below.
    if (field != F::kSalary) {
      EXPECT_EQ(profile_.FieldText(field), "") << static_cast<int>(field);
    }
    EXPECT_EQ(TextColour(profile_.Field(field)), QColor(Qt::black)) << static_cast<int>(field);
    EXPECT_EQ(BackColour(profile_.Field(field)), QColor(Qt::white)) << static_cast<int>(field);
  }
  EXPECT_EQ(profile_.FieldText(F::kReceived), "");
  EXPECT_EQ(profile_.FieldText(F::kSalary), "0");
  EXPECT_FALSE(profile_.Blacklisted());
  EXPECT_EQ(profile_.History().GetItemCount(), 0);
  EXPECT_EQ(profile_.PeriodSegment(), "");
  EXPECT_EQ(profile_.FirstName(), "");
}

// ---- The resume page ----

class ResumePageTest : public CandidatePagesTest {
 protected:
  void ShowResume(LONG id) {
    selection_.Load(id);
    resume_.ShowCandidate(selection_.Candidate());
    // The texts are arranged after the candidate is filled in, because which of the two edits is
    // shown and how high it is depends on the texts.
    resume_.ArrangeTexts();
  }

  CPageResume resume_;
};

// Shows a candidate with one text, then one with two, then the first again, so both layouts and
// the printed text are checked on the same page.
TEST_F(ResumePageTest, ShowsSubjectAndTextsAndGivesTheTextsTheRoomTheyNeed) {
  resume_.resize(700, 480);
  resume_.show();
  ShowResume(201);
  EXPECT_EQ(resume_.Subject().text(), "Resume: Java developer");
  EXPECT_EQ(resume_.ResumeText(), kResume);
  EXPECT_EQ(resume_.AttachText(), "");
  // Only a resume text: it fills the page below the link, the attachment is hidden.
  EXPECT_TRUE(resume_.ResumeEdit().isVisible());
  EXPECT_FALSE(resume_.AttachEdit().isVisible());
  // The page is 480 high and the texts start at 50, which leaves 430 for the single text.
  EXPECT_EQ(resume_.ResumeEdit().geometry(), QRect(0, 50, 700, 430));
  EXPECT_EQ(resume_.Subject().geometry(), QRect(0, 2, 700, 20));
  EXPECT_FALSE(resume_.FileLink().isVisibleTo(&resume_));

  ShowResume(203);
  EXPECT_EQ(resume_.AttachText(), kAttachment);
  EXPECT_TRUE(resume_.AttachEdit().isVisible());
  EXPECT_TRUE(resume_.ResumeEdit().isVisible());
  EXPECT_EQ(resume_.AttachEdit().geometry(), QRect(0, 50, 700, 270));
  // The two texts share the same 430: 270 for the attachment, 2 between them and 158 for the
  // resume, which ends at 322 + 158 = 480.
  EXPECT_EQ(resume_.ResumeEdit().geometry(), QRect(0, 322, 700, 158));
  resume_.SetResumeFile("Carl Ode.doc", "/tmp/none/Carl Ode.doc");
  WindowSnapshots::Save(&resume_, "ResumePage");

  // A resize lays the texts out again.
  resume_.resize(600, 300);
  EXPECT_EQ(resume_.AttachEdit().geometry(), QRect(0, 50, 600, 150));

  // The printed text has the resume first, although the attachment stands above it on the page.
  // The line break after the resume is there even when no attachment follows.
  EXPECT_EQ(resume_.PrintableText(), kResume + "\n" + kAttachment);
  ShowResume(201);
  EXPECT_EQ(resume_.PrintableText(), kResume + "\n");

  resume_.Clear();
  EXPECT_EQ(resume_.Subject().text(), "");
  EXPECT_EQ(resume_.ResumeText(), "");
  EXPECT_EQ(resume_.AttachText(), "");
  EXPECT_EQ(resume_.FileLink().text(), "");
}

// Puts a script named xdg-open first in PATH, so a click starts the script and its log tells what
// would have been opened. A second part checks that refused and cleared links add nothing to that
// log.
TEST_F(ResumePageTest, FileLinkShowsTheNameWithItsTipAndOpensOnlyDocuments) {
  TemporaryFolder folder("kvresume");
  const std::string log = folder.Join("calls.log");
  {
    // The inner block closes the file before anything can start it; until then the text may still
    // sit in the stream's buffer.
    std::ofstream script(folder.Join("xdg-open"));
    // Each argument is written in brackets on a line of its own. The path contains a blank, so a
    // path split into two arguments would show as two lines.
    script << "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> \"$KV_FAKE_OPEN_LOG\"\n";
  }
  chmod(folder.Join("xdg-open").c_str(), 0755);
  // The folder goes in front of the old PATH, so the script is found before a real xdg-open, while
  // the shell's other programs stay within reach.
  EnvironmentScope path("PATH", folder.path() + ":" + std::getenv("PATH"));
  EnvironmentScope logPath("KV_FAKE_OPEN_LOG", log);
  const std::string document = folder.Join("Ann Lee.doc");
  const std::string program = folder.Join("Ann Lee.sh");
  // The temporary stream closes at the end of the statement, so the file is complete when the page
  // looks at it.
  std::ofstream(document) << "Ann Lee, Java developer\n";
  std::ofstream(program) << "#!/bin/sh\necho hi\n";
  chmod(program.c_str(), 0755);
  // Reads the log anew on each call. A log that does not exist yet reads as empty, which means
  // that nothing was opened.
  auto calls = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  resume_.resize(700, 480);
  resume_.show();
  resume_.SetResumeFile("Ann Lee.doc", QString::fromStdString(document));
  EXPECT_TRUE(resume_.FileLink().isVisible());
  EXPECT_TRUE(resume_.FileButton().isVisible());
  EXPECT_EQ(resume_.FileLink().text(), "Ann Lee.doc");
  EXPECT_EQ(resume_.FileLink().toolTip(), "Resume file: Ann Lee.doc");
  EXPECT_EQ(resume_.FileLink().size(), resume_.FileLink().sizeHint());
  QTest::mouseClick(&resume_.FileLink(), Qt::LeftButton);
  // The script runs as a process of its own, so its line may come after the click has returned.
  // Waiting for a log that is no longer empty avoids a fixed delay.
  ASSERT_TRUE(WaitUntil([&] { return !calls().empty(); }, 10000));
  EXPECT_EQ(calls(), "[" + document + "]\n");

  // A program under the link is never started; the user is told where it is.
  resume_.SetResumeFile("Ann Lee.sh", QString::fromStdString(program));
  {
    // The script must exist before the call, since the message box would otherwise wait for a
    // user. It closes the box and keeps its text for the comparison.
    ModalScript script([](QWidget& window) { window.close(); });
    EXPECT_FALSE(resume_.OnResumeFileLink());
    EXPECT_EQ(
        script.Boxes(),
        std::vector<std::string>{"Hirobe 3.4: The file is not a document, so it is not opened. It is at:\n" + program});
  }

  // No name: link and button hidden, nothing to open.
  resume_.SetResumeFile("", "");
  EXPECT_FALSE(resume_.FileLink().isVisible());
  EXPECT_FALSE(resume_.FileButton().isVisible());
  EXPECT_FALSE(resume_.OnResumeFileLink());

  // A new candidate hides the link of the one before, and so does Clear.
  resume_.SetResumeFile("Ann Lee.doc", QString::fromStdString(document));
  ShowResume(203);
  EXPECT_FALSE(resume_.FileLink().isVisible());
  EXPECT_FALSE(resume_.OnResumeFileLink());
  resume_.SetResumeFile("Ann Lee.doc", QString::fromStdString(document));
  resume_.Clear();
  EXPECT_FALSE(resume_.FileLink().isVisible());
  EXPECT_FALSE(resume_.OnResumeFileLink());
  WaitUntil([] { return false; }, 300);  // a refused file would have come by now
  EXPECT_EQ(calls(), "[" + document + "]\n");
}

// Candidate 203 has both texts, so each step can check that the edit without the focus keeps its
// text and has no selection.
TEST_F(ResumePageTest, EditOperationsActOnTheFocusedTextOnly) {
  resume_.resize(700, 480);
  resume_.show();
  resume_.activateWindow();
  // Keyboard focus needs an active window. Without this wait the hasFocus check below could fail
  // just because the window came up late.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&resume_));
  ShowResume(203);
  CHighlightRichEdit& attach = resume_.AttachEdit();
  CHighlightRichEdit& text = resume_.ResumeEdit();

  // Neither text has the focus: nothing happens.
  resume_.Subject().setFocus();
  resume_.OnSelectAll();
  EXPECT_FALSE(attach.textCursor().hasSelection());
  EXPECT_FALSE(text.textCursor().hasSelection());

  attach.setFocus();
  ASSERT_TRUE(attach.hasFocus());
  resume_.OnSelectAll();
  // Only the sizes are compared, because selectedText gives a paragraph separator where the text
  // has a line break. The clipboard below has line breaks again and is compared as text.
  EXPECT_EQ(attach.textCursor().selectedText().size(), kAttachment.size());
  EXPECT_FALSE(text.textCursor().hasSelection());
  resume_.OnCopy();
  EXPECT_EQ(QApplication::clipboard()->text(), kAttachment);

  resume_.OnCut();
  // The cut relies on the selection made by OnSelectAll, which copying left in place.
  EXPECT_EQ(resume_.AttachText(), "");
  resume_.OnUndo();
  EXPECT_EQ(resume_.AttachText(), kAttachment);

  text.setFocus();
  // The cursor is moved to the end first, so the pasted line has a known place: after the last
  // line break of kResume.
  QTextCursor end = text.textCursor();
  end.movePosition(QTextCursor::End);
  text.setTextCursor(end);
  QApplication::clipboard()->setText("Pasted line");
  resume_.OnPaste();
  EXPECT_EQ(resume_.ResumeText(), kResume + "Pasted line");
  EXPECT_EQ(resume_.AttachText(), kAttachment);
}

// The focus is put on the other text first, so the last check can only hold if the request for the
// menu moved it.
TEST_F(ResumePageTest, RightClickGivesTheClickedTextTheFocusBeforeItsMenu) {
  resume_.resize(700, 480);
  resume_.show();
  resume_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&resume_));
  ShowResume(203);
  resume_.ResumeEdit().setFocus();
  QStringList entries;
  // The timer has to be set before the signal is emitted, because the menu holds the call until it
  // is closed. The timer fires while the menu is open, notes its entries without the separators
  // and closes it.
  QTimer::singleShot(100, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      for (QAction* action : popup->actions())
        if (!action->isSeparator()) entries << action->text();
      popup->close();
    }
  });
  emit resume_.AttachEdit().customContextMenuRequested(QPoint(10, 10));
  // The entries can be compared at once, since the emit returned only after the menu was closed.
  EXPECT_EQ(entries, (QStringList{"Undo", "Cut", "Copy", "Paste", "Select All", "Save", "Print Resume"}));
  EXPECT_TRUE(resume_.AttachEdit().hasFocus());
}

}  // namespace
