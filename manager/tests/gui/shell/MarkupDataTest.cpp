// Text from data that looks like HTML, in every text field of a candidate, a
// project, its client and mailbox, two users, internal messages, an inbox
// letter, a template and an appointment, as the main window shows it: the
// labels, tooltips and boxes show it as it is written, no page or window a
// command opens reads it as markup, and no file an <img> in it names is read.

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KnownUserStart.h"
#include "flow/testing/LoggedOnTest.h"
#include "manager/calendar/Appointment.h"
#include "manager/calendar/CalendarItems.h"
#include "manager/calendar/CalendarView.h"
#include "manager/calendar/PlannerFile.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageView.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/SharedCollections.h"
#include "manager/repair/FormRepair.h"
#include "manager/repair/RepairFields.h"
#include "manager/repair/RepairPropList.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageResume.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/DesktopOpenerStandIn.h"
#include "testing/FolderOpenWatch.h"
#include "testing/LibraryRegistration.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/MarkupAudit.h"
#include "testing/gui/ModalScript.h"
#include "ui/CaptionBar.h"
#include "ui/LinkButton.h"
#include "ui/PlannerView.h"

namespace {

// Every page of the page table but the repair form, which opens from the results.
constexpr int kPages[] = {0, 2, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 21, 22, 23, 24, 25};
constexpr int kLatestResumes = 1;
constexpr int kProjectsPage = 11;
constexpr int kUsersPage = 5;
constexpr int kCalendarPage = 24;

// The text as a user sees it where Qt shows it in the format: rich text rendered.
QString Shown(const QString& text, Qt::TextFormat format) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  if (!rich) return text;
  QTextDocument document;
  document.setHtml(text);
  return document.toPlainText();
}

class MarkupDataTest : public LoggedOnTest {
 protected:
  void SetUp() override {
    LoggedOnTest::SetUp();
    const QString picture = QString::fromStdString(pictures_.Join("picture.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    markup_ = {"<img src=\"" + picture + "\">", "<b>bold</b>", "<a href=\"x\">link</a>", "5 &lt; 6"};
    StoreMarkedRecords();
    ASSERT_NO_FATAL_FAILURE(StartAsKnownUser());
    StoreMarkedAppointment();
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->resize(1100, 760);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    Search();
    watch_ = std::make_unique<FolderOpenWatch>(pictures_.path());
  }
  void TearDown() override {
    QToolTip::hideText();
    frame_.reset();
    gc_user.SetSmtpLogin("");
    gc_user.SetSmtpServer("");
    gc_user.SetSmtpPort(0);
    SetNonPermittedCommands(0);
    ReleaseSharedCollections();
    ReleaseSharedParser();
  }

  // A field's value: the word, then every piece of markup.
  QString Marked(const QString& word) const { return word + " " + markup_.join(' '); }
  std::string Sql(const char* word) const { return "$m$" + Marked(word).toStdString() + "$m$"; }

  // The tester (renamed), Rita, the project of both with its client and
  // mailbox, Ann (the project's candidate, with her resume file, a message
  // from Rita about her and a note), a status, a template and an inbox letter.
  void StoreMarkedRecords() {
    const std::string tester = std::to_string(CurrentUserId());
    world_.Sql("UPDATE app_user SET first_name = " + Sql("Terry") + ", last_name = " + Sql("Tester") +
               " WHERE id = " + tester);
    world_.Sql(
        "INSERT INTO app_user (login, first_name, last_name, middle_name, access_level, email, pop_login, pop_server,"
        " smtp_login, smtp_server) VALUES (" +
        Sql("rita") + ", " + Sql("Rita") + ", " + Sql("Reed") + ", " + Sql("R") + ", 2, " + Sql("rita@example.com") +
        ", " + Sql("rita") + ", " + Sql("pop.example.com") + ", " + Sql("rita") + ", " + Sql("smtp.example.com") + ")");
    const std::string rita = world_.Scalar("SELECT id FROM app_user WHERE login = " + Sql("rita"));
    world_.Sql("INSERT INTO client (id, name, additional) VALUES (1, " + Sql("Acme") + ", " + Sql("Notes") + ");" +
               "INSERT INTO project (id, name, owner_id, client_id, post_text, site_list) VALUES (1, " +
               Sql("Java Team") + ", " + tester + ", 1, " + Sql("Post") + ", " + Sql("Sites") + ");" +
               "INSERT INTO project_user (project_id, user_id) VALUES (1, " + tester + "), (1, " + rita + ");" +
               "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login) VALUES (1, " +
               Sql("jobs@example.com") + ", " + Sql("pop.example.com") + ", " + Sql("jobs") + ");");
    const QString resume = "Objective\n" + Marked("Java") + "\nEducation\n" + Marked("Bachelor") + "\n";
    const qsizetype passage = resume.indexOf("Bachelor");
    world_.Sql(
        "INSERT INTO candidate (id, project_id, recruter, first_name, last_name, email, phone, education_level, "
        "location,"
        " resume_text, attach_text, resume_subject, education_subject, job_title, web_site, from1, to1,"
        " begin_offset_edu, end_offset_edu) VALUES (101, 1, " +
        tester + ", " + Sql("Ann") + ", " + Sql("Lee") + ", " + Sql("ann@example.com") + ", " + Sql("555") + ", " +
        Sql("Bachelor") + ", " + Sql("San Jose") + ", $m$" + resume.toStdString() + "$m$, $m$" + resume.toStdString() +
        "$m$, " + Sql("Resume") + ", " + Sql("Physics") + ", " + Sql("Developer") + ", " + Sql("www.example.com") +
        ", " + Sql("ann@example.com") + ", " + Sql("jobs@example.com") + ", " + std::to_string(passage) + ", " +
        std::to_string(passage + Marked("Bachelor").size()) + ");" +
        "INSERT INTO candidate_file (candidate_id, file_name, file_body) VALUES (101, " + Sql("resume") +
        " || '.txt', convert_to('Ann Lee', 'UTF8'));" +
        "INSERT INTO message (candidate_id, from_id, to_id, subject, body, archive) VALUES (101, " + rita + ", " +
        tester + ", " + Sql("Subject") + ", " + Sql("Body") + ", false), (101, " + tester + ", " + tester + ", " +
        Sql("Note") + ", " + Sql("Note body") + ", true);" +
        "INSERT INTO candidate_status (id, status_name) VALUES (3, " + Sql("Submitted") + ");" +
        "INSERT INTO mail_pattern (name, subject, pattern) VALUES (" + Sql("Invitation") + ", " + Sql("Interview") +
        ", " + Sql("Dear") + ");" + "INSERT INTO inbox (project_id, from1, to1, subject, letter) VALUES (1, " +
        Sql("bob@example.com") + ", " + Sql("jobs@example.com") + ", " + Sql("Question") + ", " + Sql("Letter") + ")");
  }

  // Today from ten to eleven, in the tester's calendar.
  void StoreMarkedAppointment() {
    CAppointment meeting;
    meeting.Description = Marked("Interview");
    meeting.Location = Marked("Room");
    meeting.Memo = Marked("Bring the CV");
    meeting.Start = QDateTime(QDate::currentDate(), QTime(10, 0));
    meeting.Finish = QDateTime(QDate::currentDate(), QTime(11, 0));
    QString error;
    ASSERT_TRUE(CPlannerFile(CPlannerFile::PathForUser(int(CurrentUserId()))).Save({meeting}, &error))
        << error.toStdString();
  }

  // The latest resumes on the results page: Ann, shown.
  void Search() {
    auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
    ASSERT_TRUE(search);
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    ASSERT_TRUE(search->Search(kLatestResumes));
    ASSERT_TRUE(finished.wait(20000));
  }

  CPageView* ActiveView() { return frame_->ViewManager().ActiveView(); }

  // Selects the first entry of each list of the shown page that holds the
  // data (Rita before the tester himself), so that the page's commands work on it.
  void SelectMarkedEntries() {
    for (QListWidget* list : ActiveView()->findChildren<QListWidget*>()) {
      const QList<QListWidgetItem*> marked = list->findItems(markup_[1], Qt::MatchContains);
      if (!marked.isEmpty()) list->setCurrentItem(marked.front());
    }
  }

  // Shows a tooltip as the mouse resting on `point` of the widget does; its text.
  static QString HoverText(QWidget& widget, const QPoint& point) {
    QHelpEvent event(QEvent::ToolTip, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &event);
    QApplication::processEvents();
    EXPECT_TRUE(QToolTip::isVisible());
    return QToolTip::text();
  }

  // What the window reads as markup, and the files of the data opened.
  void ExpectNothingReadAsMarkup(const QWidget& window, const std::string& where) {
    for (const std::string& finding : FindMarkupReadAsRichText(window, markup_))
      ADD_FAILURE() << where << ": " << finding;
    EXPECT_EQ(watch_->Opened(), std::vector<std::string>{}) << where;
  }

  // Shows the page with the entries that hold the data selected.
  void ShowPage(int page) {
    frame_->SwitchPage(page);
    SelectMarkedEntries();
  }

  QWidgetList OtherWindows() const {
    QWidgetList others;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window != frame_.get()) others << window;
    return others;
  }

  DesktopOpenerStandIn opener_;
  TemporaryFolder pictures_{"kvpictures"};
  QStringList markup_;
  std::unique_ptr<FolderOpenWatch> watch_;
  std::unique_ptr<CMainFrame> frame_;
};

// The labels that show a name: the result form's title and the caption bar's greeting.
TEST_F(MarkupDataTest, LabelsShowTheNamesAsWritten) {
  frame_->SwitchPage(4);
  struct Case {
    const char* label;
    QLabel* shown;
    QString expected;
  } cases[] = {
      {"result title", CFormResult::Of(*frame_)->findChild<QLabel*>("ResultTitle"),
       "Resume 1 (1)   " + Marked("Ann") + " " + Marked("Lee") + " (" + Marked("ann@example.com") + ")"},
      {"greeting", frame_->findChild<CaptionBar*>("CaptionBar")->findChild<QLabel*>(), "Welcome, " + Marked("Terry")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(c.shown);
    EXPECT_EQ(Shown(c.shown->text(), c.shown->textFormat()).toStdString(), c.expected.toStdString());
  }
  EXPECT_EQ(watch_->Opened(), std::vector<std::string>{});
}

// The tooltips over the Education row of the repair grid, the resume file's
// link and the appointment in the calendar, as the mouse resting there shows them.
TEST_F(MarkupDataTest, TooltipsShowTheDataAsWrittenAndReadNoFile) {
  struct Case {
    const char* place;
    std::function<QString()> hover;
    QString expected;
  } cases[] = {
      {"Education row",
       [&] {
         frame_->OnCommand(cmd::kResumeRepair);
         auto* repair = qobject_cast<CFormRepair*>(ActiveView());
         EXPECT_TRUE(repair);
         QWidget* editor = repair ? repair->Grid()->Editor(repair::kEducation) : nullptr;
         return editor ? HoverText(*editor, editor->rect().center()) : QString();
       },
       Marked("Bachelor")},
      {"resume file link",
       [&] {
         frame_->SwitchPage(4);
         CFormResult* form = CFormResult::Of(*frame_);
         form->Tabs().setCurrentIndex(CFormResult::kResumeTab);
         CLinkButton& link = form->ResumePage().FileLink();
         return HoverText(link, link.rect().center());
       },
       "Resume file: " + Marked("resume") + ".txt"},
      {"appointment",
       [&] {
         frame_->SwitchPage(kCalendarPage);
         auto* calendar = qobject_cast<CCalendarView*>(ActiveView());
         EXPECT_TRUE(calendar);
         if (!calendar) return QString();
         PlannerView& planner = *calendar->Planner();
         planner.EnsureTimeVisible(QTime(10, 30));
         const QDateTime today(QDate::currentDate(), QTime(0, 0));
         const QList<PlannerItem> items = calendar->Items().ItemsBetween(today, today.addDays(1));
         EXPECT_EQ(items.size(), 1);
         const QList<QRect> rects = items.isEmpty() ? QList<QRect>() : planner.Layout().ItemRects(items.front().id);
         EXPECT_FALSE(rects.isEmpty());
         return rects.isEmpty() ? QString() : HoverText(*planner.viewport(), rects.front().center());
       },
       Marked("Interview")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    const QString tip = c.hover();
    EXPECT_EQ(watch_->Opened(), std::vector<std::string>{});
    EXPECT_TRUE(Shown(tip, Qt::AutoText).contains(c.expected)) << Shown(tip, Qt::AutoText).toStdString();
    QToolTip::hideText();
  }
}

// Removing the project or the user asks with its name as it is written.
TEST_F(MarkupDataTest, RemoveQuestionsShowTheNamesAsWritten) {
  struct Case {
    int page;
    QString entry;
    QString question;
  } cases[] = {
      {kProjectsPage, Marked("Java Team"),
       "Are you sure you want to remove the '" + Marked("Java Team") + "' Project?"},
      {kUsersPage, Marked("Rita") + " " + Marked("Reed"),
       "Are you sure you want to remove '" + Marked("Rita") + " " + Marked("Reed") + "' User?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    frame_->SwitchPage(c.page);
    auto* list = ActiveView()->findChild<QListWidget*>();
    ASSERT_TRUE(list);
    const QList<QListWidgetItem*> found = list->findItems(c.entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found.front());
    QString shown;
    ModalScript script([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      ASSERT_TRUE(box) << modal.metaObject()->className();
      shown = Shown(box->text(), box->textFormat());
      box->button(QMessageBox::No)->click();
    });
    frame_->OnCommand(cmd::kRemove);
    EXPECT_EQ(shown.toStdString(), c.question.toStdString());
  }
  EXPECT_EQ(watch_->Opened(), std::vector<std::string>{});
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM project"), "1");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM app_user WHERE login = " + Sql("rita")), "1");
}

// Every page, and every window each command offered there opens, with the
// entries that hold the data selected: no label, tooltip or box reads the
// data as markup. A command of the main window's own runs once, one of the
// page's on each page. Questions are answered No (but for discarding what a
// window holds), other windows closed.
TEST_F(MarkupDataTest, NoPageOrWindowOfItsCommandsReadsTheDataAsMarkup) {
  // Exit ends the program; Import reads files, not the data.
  const std::set<int> left = {cmd::kExit, cmd::kImport};
  std::set<int> ran;
  for (int page : kPages) {
    ShowPage(page);
    ExpectNothingReadAsMarkup(*frame_, "page " + std::to_string(page));
    for (const CommandEntry& entry : CCommandTable::All()) {
      if (left.count(entry.id)) continue;
      if (g_nCurrentPage != page) ShowPage(page);
      QAction* action = frame_->Command(entry.id);
      if (!action->isEnabled() || (ran.count(entry.id) && !ActiveView()->StateOf(entry.id).handled)) continue;
      ran.insert(entry.id);
      const std::string where = "page " + std::to_string(page) + ", " + entry.text;
      {
        ModalScript closer([&](QWidget& modal) {
          ExpectNothingReadAsMarkup(modal, where);
          if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            const bool discard = box->text().contains("discard");
            for (auto button : {discard ? QMessageBox::Yes : QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
              if (box->button(button)) return box->button(button)->click();
          }
          ModalScript::Later(&modal, [&modal] { modal.close(); });
        });
        action->trigger();
        WaitUntil([&] { return frame_->isEnabled(); }, 20000);
        QTest::qWait(20);
      }
      // The page the command went to (the repair form from the results), and the windows it left open.
      if (g_nCurrentPage != page) ExpectNothingReadAsMarkup(*frame_, where);
      for (QWidget* window : OtherWindows()) {
        ExpectNothingReadAsMarkup(*window, where);
        window->close();
      }
      QApplication::processEvents();
    }
  }
}

}  // namespace
