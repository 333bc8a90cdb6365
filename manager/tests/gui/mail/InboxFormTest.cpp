// The inbox page against a test database: the entries of the user's projects
// in date order across years, one sender's entries, the letters, deleting,
// replying through a real SMTP sink (the receiver read from the sender's
// text, a subject with a line break refused) and opening a stored file
// through a stand-in xdg-open that records its arguments.

// GMime's headers come before Qt's, whose "signals" keyword they use as a name.
// clang-format off
#include "mail/MimeMessage.h"
// clang-format on

#include <sys/stat.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <memory>

#include "MailSenderTest.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/mail/InboxForm.h"
#include "manager/mail/Mail.h"
#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

using kvmail::MimeMessage;
using Strings = std::vector<std::string>;

constexpr const char* kAnn = "\"Ann Lee\" <ann@example.com>";

class InboxFormTest : public MailSenderTest {
 protected:
  void SetUp() override {
    MailSenderTest::SetUp();
    // The tester works on project 1 only. The database lists newest first.
    world_.Sql(
        "INSERT INTO project (id, name) VALUES (1, 'Java Team'), (2, 'Python Team');"
        "INSERT INTO project_user (project_id, user_id) VALUES (1, " +
        std::to_string(CurrentUserId()) +
        ");"
        "INSERT INTO inbox (id, project_id, from1, to1, subject, letter, received) VALUES"
        " (11, 1, '\"Ann Lee\" <ann@example.com>', 'jobs@agency.example', 'Question',"
        "  'Is the job still open?', '2010-12-20 09:00'),"
        " (12, 1, 'bob@example.org', 'jobs@agency.example', 'Hello', 'Hello there', '2011-01-05 08:00'),"
        " (13, 1, ' carl@example.net ', 'jobs@agency.example', 'Old', 'An old letter', '2009-07-04 12:00'),"
        " (14, 2, 'zed@example.com', 'py@agency.example', 'Other project', 'Not ours', '2011-02-01 10:00'),"
        " (15, 1, 'mallory@example.com', 'jobs@agency.example', E'Hi\\r\\nBcc: victim@example.com',"
        "  'Look at this', '2011-01-05 07:00');"
        "INSERT INTO inbox_file (inbox_id, file_name, file_body) VALUES"
        " (11, 'Ann Lee CV.doc', convert_to('Ann Lee, Java developer', 'UTF8')),"
        " (12, '../../evil.sh', convert_to(E'#!/bin/sh\\necho owned\\n', 'UTF8')),"
        " (15, 'setup.exe', decode('7f454c46020101', 'hex'))");
    form_ = std::make_unique<CInboxForm>();
    form_->resize(900, 600);
    form_->show();
  }

  void TearDown() override {
    form_.reset();
    MailSenderTest::TearDown();
  }

  // "date|from|subject" of each row, top down.
  Strings Rows() const {
    Strings rows;
    const CRecordListCtrl& list = form_->List();
    for (int row = 0; row < list.GetItemCount(); ++row)
      rows.push_back(list.GetItemText(row, 0) + "|" + list.GetItemText(row, 1) + "|" + list.GetItemText(row, 3));
    return rows;
  }

  void SelectFrom(const std::string& from) {
    const CRecordListCtrl& list = form_->List();
    for (int row = 0; row < list.GetItemCount(); ++row)
      if (list.GetItemText(row, 1) == from) return form_->List().SelectRow(row);
    ADD_FAILURE() << "no row from " << from;
  }

  std::string Letter() const { return form_->Letter().toPlainText().toStdString(); }
  std::string StoredIds() { return world_.Scalar("SELECT string_agg(id::text, ',' ORDER BY id) FROM inbox"); }

  std::unique_ptr<CInboxForm> form_;
};

TEST_F(InboxFormTest, TheProjectsEntriesAreListedInDateOrderAcrossYears) {
  form_->RefreshProject();
  // Month-first texts would put both January 2011 rows on top; the two of
  // the same day keep their hours.
  EXPECT_EQ(Rows(), (Strings{"07.04.2009| carl@example.net |Old", "12.20.2010|" + std::string(kAnn) + "|Question",
                             "01.05.2011|mallory@example.com|Hi\r\nBcc: victim@example.com",
                             "01.05.2011|bob@example.org|Hello"}));
  EXPECT_EQ(form_->List().GetSelectionMark(), 0);
  EXPECT_EQ(Letter(), "An old letter");
  SelectFrom(kAnn);
  EXPECT_EQ(Letter(), "Is the job still open?");

  const CRecordListCtrl& list = form_->List();
  Strings captions;
  for (int column = 0; column < list.GetColumnCount(); ++column) captions.push_back(list.GetColumnText(column));
  EXPECT_EQ(captions, (Strings{"Date", "From", "To", "Subject"}));
  // The date column shows whole dates in the font at hand.
  const int dateWidth = list.columnWidth(0);
  EXPECT_GE(dateWidth, 70);
  EXPECT_GE(dateWidth, list.fontMetrics().horizontalAdvance("12.20.2010"));
  EXPECT_EQ(list.columnWidth(1), 170);
  EXPECT_EQ(list.columnWidth(2), 170);
  EXPECT_EQ(list.columnWidth(3), 900 - dateWidth - 360);
  EXPECT_EQ(form_->List().geometry(), QRect(0, 25, 900, 275));
  EXPECT_EQ(form_->Letter().geometry(), QRect(0, 325, 900, 275));
  EXPECT_EQ(form_->ViewButton().toolTip(), "Open file");
  WindowSnapshots::Save(form_.get(), "InboxForm");

  // One sender: Refresh keeps to that sender until the projects' list is asked for.
  form_->Refresh("ann@example.com");
  EXPECT_EQ(Rows(), (Strings{"12.20.2010|" + std::string(kAnn) + "|Question"}));
  EXPECT_EQ(Letter(), "Is the job still open?");
  form_->OnRefreshCommand();
  EXPECT_EQ(Rows().size(), 1u);
  form_->RefreshProject();
  EXPECT_EQ(Rows().size(), 4u);
  form_->OnRefreshCommand();
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(InboxFormTest, DeleteAndDeleteAllAskFirstAndLeaveOtherProjectsAlone) {
  form_->RefreshProject();
  std::string answer = "&No";
  ModalScript script([&](QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) ModalScript::Click(*box, QString::fromStdString(answer));
  });
  SelectFrom(kAnn);
  form_->OnDelete();
  EXPECT_EQ(StoredIds(), "11,12,13,14,15");
  answer = "&Yes";
  form_->OnDelete();
  EXPECT_EQ(StoredIds(), "12,13,14,15");
  EXPECT_EQ(Rows().size(), 3u);
  // The next row takes the deleted one's place and shows its letter.
  EXPECT_EQ(form_->List().GetSelectionMark(), 1);
  EXPECT_EQ(Letter(), "Look at this");
  form_->List().SelectRow(2);
  form_->OnDelete();  // the last row: the new last row is selected
  EXPECT_EQ(StoredIds(), "13,14,15");
  EXPECT_EQ(form_->List().GetSelectionMark(), 1);
  EXPECT_EQ(Letter(), "Look at this");

  form_->OnDeleteAll();
  ASSERT_EQ(script.Boxes().size(), 4u);
  EXPECT_EQ(script.Boxes()[3], "Confirmation: Would you like to remove record?");
  EXPECT_EQ(StoredIds(), "14");
  EXPECT_EQ(Rows(), Strings{});
  EXPECT_EQ(Letter(), "");

  // An empty inbox: only Refresh is left.
  EXPECT_FALSE(form_->ViewButton().isEnabled());
  std::unique_ptr<QMenu> menu = form_->CreateContextMenu();
  Strings items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) items.push_back(action->text().toStdString() + (action->isEnabled() ? " +" : " -"));
  EXPECT_EQ(items,
            (Strings{"Open -", "Reply to Sender -", "Delete\tCtrl+Del -", "Delete All -", "Refresh\tShift+F5 +"}));
  form_->OnDelete();  // nothing to ask
  EXPECT_EQ(script.Boxes().size(), 4u);
}

TEST_F(InboxFormTest, AReplyGoesToTheSendersAddressAndABrokenSubjectIsRefused) {
  form_->RefreshProject();
  Strings boxes;
  int dialogs = 0;
  ModalScript script([&](QWidget& window) {
    if (auto* mail = qobject_cast<CMail*>(&window)) {
      ++dialogs;
      EXPECT_EQ(mail->windowTitle().toStdString(), "RE: Question");
      EXPECT_EQ(mail->findChild<QLineEdit*>("to")->text().toStdString(), "ann@example.com");
      EXPECT_EQ(mail->findChild<QLineEdit*>("subject")->text().toStdString(), "RE: Question");
      mail->findChild<QPlainTextEdit*>("letter")->setPlainText("Dear Ann,\nyes, it is.\n");
      WindowSnapshots::Save(mail, "InboxReply");
      mail->findChild<QPushButton*>("send")->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(&window)) {
      boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
      box->accept();
    } else {
      ADD_FAILURE() << window.metaObject()->className();
      window.close();
    }
  });
  SelectFrom(kAnn);
  form_->OnReply();
  EXPECT_EQ(dialogs, 1);
  std::vector<SmtpSink::Received> received = sink_->Take();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].recipients, Strings{"ann@example.com"});
  MimeMessage message = MimeMessage::Parse(received[0].data);
  EXPECT_EQ(message.Subject(), "RE: Question");
  EXPECT_EQ(message.Mailboxes(kvmail::AddressField::To).at(0).address, "ann@example.com");

  // The subject would add a Bcc header: no dialog opens and nothing goes.
  SelectFrom("mallory@example.com");
  form_->OnReply();
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(boxes, Strings{"Error of mail sending.: The subject should be a single line"});
  EXPECT_TRUE(sink_->Take().empty());
}

TEST_F(InboxFormTest, OnlyADocumentWrittenWholeIntoThePrivateFolderIsOpened) {
  TemporaryFolder bin("kvinboxopen");
  const std::string log = bin.Join("calls.log");
  std::ofstream(bin.Join("xdg-open")) << "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> \"$KV_FAKE_OPEN_LOG\"\n";
  chmod(bin.Join("xdg-open").c_str(), 0755);
  EnvironmentScope path("PATH", bin.path() + ":" + std::getenv("PATH"));
  EnvironmentScope logPath("KV_FAKE_OPEN_LOG", log);
  auto calls = [&] {
    std::ifstream in(log);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  Strings errors;
  ModalScript script([&](QWidget& window) {
    if (auto* dialog = qobject_cast<CErrorMessageDlg*>(&window)) errors.push_back(dialog->GetText());
    window.close();
  });
  form_->RefreshProject();

  SelectFrom(kAnn);
  ASSERT_TRUE(form_->OnButtonViewFile());
  const std::string folder = form_->FileFolder();
  const std::string written = folder + "/Ann Lee CV.doc";
  ASSERT_TRUE(WaitUntil([&] { return !calls().empty(); }, 10000));
  EXPECT_EQ(calls(), "[" + written + "]\n");
  EXPECT_EQ(ReadFile(written), "Ann Lee, Java developer");
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A script under a path of its own and a program are written under safe
  // names, refused and not kept (each write also removes the file before);
  // an entry without a file opens nothing.
  struct Case {
    const char* from;
    const char* error;
  } cases[] = {{"bob@example.org", "Can't open file: evil.sh"},
               {"mallory@example.com", "Can't open file: setup.exe"},
               {" carl@example.net ", nullptr}};
  for (const Case& c : cases) {
    errors.clear();
    SelectFrom(c.from);
    EXPECT_FALSE(form_->OnButtonViewFile()) << c.from;
    EXPECT_EQ(errors, c.error ? Strings{c.error} : Strings{}) << c.from;
  }
  EXPECT_EQ(FilesIn(folder), Strings{});

  // The private folder has gone: the file cannot be written, and nothing is opened.
  std::filesystem::remove_all(folder);
  errors.clear();
  SelectFrom(kAnn);
  EXPECT_FALSE(form_->OnButtonViewFile());
  EXPECT_EQ(errors, Strings{"File I/O error. Filename: Ann Lee CV.doc"});
  WaitUntil([] { return false; }, 300);  // a refused file would have come by now
  EXPECT_EQ(calls(), "[" + written + "]\n");
}

}  // namespace
