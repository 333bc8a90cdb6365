// The Send E-mail dialog against a real SMTP sink on loopback (STARTTLS
// before AUTH, its certificate trusted for the test): a mail with two
// attachments arriving whole, a broadcast going on past a refused address
// and naming it, Stop in the middle of a broadcast, and "Reply to All" from
// the result form giving one message per candidate.

// GMime's headers come before Qt's, whose "signals" keyword they use as a name.
// clang-format off
#include "mail/MimeMessage.h"
// clang-format on

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "../KnownCandidates.h"
#include "MailSenderTest.h"
#include "MailTestSupport.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ParserLease.h"
#include "manager/mail/Mail.h"
#include "manager/mail/ProgressDlg.h"
#include "manager/results/FormResult.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/ViewManager.h"
#include "testing/EnvironmentScope.h"
#include "testing/LibraryRegistration.h"
#include "testing/TemporaryFolder.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

using kvmail::AddressField;
using kvmail::MimeMessage;
using Strings = std::vector<std::string>;

// Recipient that the sink is expected to turn down with a 550 reply. It is used alone for a failed
// mail and in the middle of a broadcast.
constexpr const char* kRefused = "bad@refused.example";

// Drives a CMail dialog through its child widgets and reads what arrived from the sink. A test
// makes its ModalScript before it presses Send, so that a report box finds an answer, then waits
// for the dialog's state and only then takes the messages from the sink.
class SendMailTest : public MailSenderTest {
 protected:
  // Hides the free function of the same name, hence the leading :: in the call. Returns the full
  // path, which is what AddAttachments is given.
  std::string WriteFile(const std::string& name, const std::string& data) {
    const std::string path = files_.path() + "/" + name;
    ::WriteFile(path, data);
    return path;
  }

  // Fills the letter and presses Send.
  static void Send(CMail& dialog, const QString& letter) {
    dialog.findChild<QPlainTextEdit*>("letter")->setPlainText(letter);
    // The click comes back while the mail is still on its way, so a caller has to wait for
    // IsSending() to turn false or for the dialog to hide before it looks at the outcome.
    QTest::mouseClick(dialog.findChild<QPushButton*>("send"), Qt::LeftButton);
  }

  // Returns the envelope recipients in order of arrival and checks each message on the way: one
  // recipient, sent over TLS. Two addresses sharing a message would fail here even if the list
  // looked right.
  static Strings Recipients(const std::vector<SmtpSink::Received>& received) {
    Strings recipients;
    for (const SmtpSink::Received& message : received) {
      // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
      // returns a value. With no recipient at all, the at(0) below throws and fails the test.
      EXPECT_EQ(message.recipients.size(), 1u);
      EXPECT_TRUE(message.tls);
      recipients.push_back(message.recipients.at(0));
      // The header names this recipient alone.
      auto to = MimeMessage::Parse(message.data).Mailboxes(AddressField::To);
      EXPECT_EQ(to.size(), 1u);
      if (!to.empty()) {
        EXPECT_EQ(to[0].address, message.recipients.at(0));
      }
    }
    return recipients;
  }

  // Answers the error message dialog (a broadcast's report) and keeps its text.
  ModalScript ReportCatcher(std::string& report) {
    // The lambda keeps a reference to the caller's string, so that string must be declared before
    // the script and outlive it. Windows of another type are closed too but leave the string as it
    // was.
    return ModalScript([&report](QWidget& window) {
      if (auto* dialog = qobject_cast<CErrorMessageDlg*>(&window)) report = dialog->GetText();
      window.close();
    });
  }

  TemporaryFolder files_;
};

TEST_F(SendMailTest, AMailWithTwoAttachmentsArrivesWhole) {
  // The name holds a comma and a semicolon, so joining the attachments into one separated string
  // and splitting it again would break this file apart.
  const std::string odd = WriteFile("a,b;c.pdf", "%PDF-1.4\nodd name\n");
  std::string binary;
  // As 13 is odd, the low byte runs through all 256 values every 256 steps: i = 0 gives NUL, i = 1
  // gives 13 (CR) and i = 178 gives 2314, whose low byte is 10 (LF). A transfer that alters line
  // ends or stops at NUL would show.
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>(i * 13);
  const std::string resume = WriteFile("resume.doc", binary);

  CMail dialog("  john@example.net ", "", std::nullopt);
  dialog.SetCaption("Reply to: John Smith");
  dialog.show();
  // The first file is given twice. Two attachments are expected below, in the order they were
  // first added, so the repeat must be dropped.
  dialog.AddAttachments({QString::fromStdString(odd), QString::fromStdString(resume), QString::fromStdString(odd)});
  // Filled here only for the snapshot; Send sets the same text again.
  dialog.findChild<QPlainTextEdit*>("letter")->setPlainText("Dear John,\nplease find the files attached.\n");
  EXPECT_EQ(dialog.windowTitle(), "Reply to: John Smith");
  WindowSnapshots::Save(&dialog, "SendMail-single");
  std::string error;
  ModalScript script = ReportCatcher(error);
  Send(dialog, "Dear John,\nplease find the files attached.\n");
  // After a successful send the dialog closes itself with Accepted, so its hiding marks the end.
  ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(error, "");

  auto received = sink_->Take();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(Recipients(received), Strings{"john@example.net"});
  EXPECT_EQ(received[0].mailFrom, kSenderAddress);
  MimeMessage message = MimeMessage::Parse(received[0].data);
  // The dialog was opened with an empty subject, and this text takes its place.
  EXPECT_EQ(message.Subject(), "No subject");
  EXPECT_EQ(message.Mailboxes(AddressField::From).at(0).name, "Terry Tester");
  ASSERT_EQ(message.AttachmentCount(), 2u);
  // The name arrives without the temporary folder's path.
  EXPECT_EQ(message.AttachmentName(0), "a,b;c.pdf");
  EXPECT_EQ(message.AttachmentBytes(0), "%PDF-1.4\nodd name\n");
  EXPECT_EQ(message.AttachmentName(1), "resume.doc");
  EXPECT_EQ(message.AttachmentBytes(1), binary);
}

TEST_F(SendMailTest, ARefusedMailIsReportedAndTheDialogKeepsItsContent) {
  CMail dialog(kRefused, "Hello", std::nullopt);
  dialog.show();
  std::string error;
  ModalScript script = ReportCatcher(error);
  Send(dialog, "Are you still looking?");
  // Waits for both, since the end of the sending and the text taken from the box are separate
  // events.
  ASSERT_TRUE(WaitUntil([&] { return !dialog.IsSending() && !error.empty(); }));
  EXPECT_TRUE(error.starts_with("Code = ")) << error;
  EXPECT_NE(error.find("550"), std::string::npos) << error;
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("letter")->toPlainText(), "Are you still looking?");
  EXPECT_TRUE(sink_->Take().empty());
  // After a failure the dialog stays open, so the test has to close it.
  dialog.done(QDialog::Rejected);
}

// A server that offers no STARTTLS gets no password in clear: the refusal
// comes while the window keeps running, and says what to change.
TEST_F(SendMailTest, AServerWithoutStartTlsIsRefusedForALoginAndTheBoxSaysWhatToChange) {
  // Points the user's settings at the sink's port without STARTTLS, before the dialog is made.
  gc_user.SetSmtpPort(PortArg(sink_->clearPort()));
  CMail dialog("john@example.net", "Hello", std::nullopt);
  dialog.show();
  std::string error;
  ModalScript script = ReportCatcher(error);
  Send(dialog, "Are you still looking?");
  // Shows that the click did not block until the refusal was known.
  EXPECT_TRUE(dialog.IsSending());
  ASSERT_TRUE(WaitUntil([&] { return !dialog.IsSending() && !error.empty(); }, 10000));
  EXPECT_NE(error.find("never sent in clear"), std::string::npos) << error;
  EXPECT_NE(error.find("must offer TLS"), std::string::npos) << error;
  EXPECT_NE(error.find("authentication method must be NONE"), std::string::npos) << error;
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(sink_->Take().empty());
  dialog.done(QDialog::Rejected);
}

// A server that takes the connection and never greets: the window keeps
// running, and Stop ends the wait instead of the minute's time-out.
TEST_F(SendMailTest, StopEndsTheWaitForAServerThatNeverGreets) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays zero from the initialization, so bind picks a free one; getsockname below reads
  // it back for the settings.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  // Nothing calls accept. The kernel still completes the connection from the backlog, so the
  // client gets through and then waits for a greeting.
  ASSERT_EQ(listen(listener, 1), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  gc_user.SetSmtpServer("127.0.0.1");
  gc_user.SetSmtpPort(PortArg(ntohs(address.sin_port)));

  CMail dialog("john@example.net", "Hello", std::nullopt);
  dialog.show();
  std::string error;
  ModalScript script = ReportCatcher(error);
  Send(dialog, "Are you still looking?");
  ASSERT_TRUE(dialog.IsSending());
  CProgressDlg* progress = dialog.ProgressDialog();
  ASSERT_TRUE(progress);
  QTest::qWait(300);  // the window's loop runs while the worker waits
  EXPECT_TRUE(dialog.IsSending());
  QTest::mouseClick(progress->findChild<QPushButton*>("stop"), Qt::LeftButton);
  // The limit of 20 seconds is well below the minute's time-out, so the wait passes only if Stop
  // itself ends the sending.
  ASSERT_TRUE(WaitUntil([&] { return !dialog.IsSending() && !error.empty(); }, 20000));
  // Closed only now: closing earlier would reset the waiting connection and end the wait without
  // Stop.
  close(listener);
  EXPECT_NE(error.find("aborted"), std::string::npos) << error;
  EXPECT_TRUE(dialog.isVisible());
  dialog.done(QDialog::Rejected);
}

TEST_F(SendMailTest, ABroadcastGoesOnPastARefusedAddressAndNamesIt) {
  // The refused address stands third, so the two after it show that the broadcast went on.
  const Strings addresses = {"ann@example.net", "bob@example.net", kRefused, "carl@example.net", "dora@example.net"};
  CMail dialog("", "", addresses);
  dialog.show();
  EXPECT_EQ(dialog.findChild<QLineEdit*>("to")->text(), "Broadcast message: 5 recipients");
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("to")->isEnabled());
  dialog.findChild<QLineEdit*>("subject")->setText("Open positions");
  dialog.findChild<QPlainTextEdit*>("letter")->setPlainText("We have new positions for you.");
  WindowSnapshots::Save(&dialog, "SendMail-broadcast");

  std::string report;
  ModalScript script = ReportCatcher(report);
  Send(dialog, "We have new positions for you.");
  // Unlike a refused single mail, a broadcast with one refusal still closes the dialog; the report
  // carries the failure.
  ASSERT_TRUE(WaitUntil([&] { return !dialog.isVisible(); }));

  EXPECT_EQ(Recipients(sink_->Take()),
            (Strings{"ann@example.net", "bob@example.net", "carl@example.net", "dora@example.net"}));
  EXPECT_NE(report.find("sent to 4 of 5 recipients"), std::string::npos) << report;
  const std::size_t notSent = report.find("Not sent to:");
  ASSERT_NE(notSent, std::string::npos) << report;
  // Searching from the heading onwards ties the address to the list of failures; an address that
  // was reached must not appear there.
  EXPECT_NE(report.find(kRefused, notSent), std::string::npos) << report;
  EXPECT_EQ(report.find("ann@example.net", notSent), std::string::npos) << report;
}

TEST_F(SendMailTest, StopInTheMiddleOfABroadcastSkipsTheRestAndKeepsTheDialog) {
  // Large enough for the second transfer to be under way when Stop comes.
  const std::string large = WriteFile("portfolio.pdf", std::string(12 * 1024 * 1024, 'x'));
  const Strings addresses = {"m1@example.net", "m2@example.net", "m3@example.net", "m4@example.net", "m5@example.net"};
  CMail dialog("", "Portfolio", addresses);
  dialog.show();
  dialog.AddAttachments({QString::fromStdString(large)});

  std::string report;
  ModalScript script = ReportCatcher(report);
  Send(dialog, "See the portfolio.");
  ASSERT_TRUE(dialog.IsSending());
  CProgressDlg* progress = dialog.ProgressDialog();
  ASSERT_TRUE(progress);
  // ProgressDialog() is tested first because `progress` was fetched earlier: once the sending is
  // over, the pointer may no longer be valid.
  ASSERT_TRUE(WaitUntil(
      [&] {
        return dialog.ProgressDialog() && progress->findChild<QLabel*>("detail")->text() == "Sending message 2 of 5";
      },
      120000));  // the first 12 MB transfer takes long on a busy machine
  WindowSnapshots::Save(progress, "SendMail-progress");
  QTest::mouseClick(progress->findChild<QPushButton*>("stop"), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return !dialog.IsSending(); }, 60000));

  EXPECT_TRUE(dialog.isVisible());
  const Strings sent = Recipients(sink_->Take());
  // The first message was complete when the label changed. The second may or may not have been
  // handed over whole before Stop took effect, so both counts are right.
  EXPECT_GE(sent.size(), 1u);
  EXPECT_LE(sent.size(), 2u);
  EXPECT_NE(report.find("Not sent to:"), std::string::npos) << report;
  EXPECT_NE(report.find("m5@example.net - Sending was stopped."), std::string::npos) << report;
  // The content stays for another try.
  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("letter")->toPlainText(), "See the portfolio.");
  dialog.done(QDialog::Rejected);
}

TEST_F(SendMailTest, ATemplateGivesItsSubjectAndLetter) {
  world_.Sql(
      "INSERT INTO mail_pattern (name, subject, pattern) VALUES "
      "('Interview invitation', 'Your interview with us', 'Dear candidate, please come on Monday.')");
  CMail dialog("john@example.net", "", std::nullopt);
  dialog.show();
  auto* templates = dialog.findChild<QComboBox*>("templates");
  // The fixed "Non template" entry plus the one row inserted above.
  ASSERT_EQ(templates->count(), 2);
  EXPECT_EQ(templates->itemText(0), "Non template");
  EXPECT_EQ(templates->itemText(1), "Interview invitation");

  templates->setCurrentIndex(1);
  // In Qt, setCurrentIndex does not emit activated, which is sent for a user's choice, so the test
  // emits it by hand.
  emit templates->activated(1);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("subject")->text(), "Your interview with us");
  EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("letter")->toPlainText(), "Dear candidate, please come on Monday.");

  // "Non template" leaves both alone.
  templates->setCurrentIndex(0);
  emit templates->activated(0);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("subject")->text(), "Your interview with us");
  dialog.done(QDialog::Rejected);
}

// Runs the mail commands from a real main window, where the command opens the dialog itself and
// the script has to fill and send it from inside.
class ReplyFromResultsTest : public SendMailTest {
 protected:
  void TearDown() override {
    // The window goes before the command rights and the shared parser are let go; left to the
    // fixture's destructor, it would outlive both.
    frame_.reset();
    SetNonPermittedCommands(0);
    ReleaseSharedParser();
  }

  // The main window with the latest resumes listed on the result form.
  void ListLatestResumes() {
    // Set before the window is built, and undone in TearDown because it outlasts the window.
    SetNonPermittedCommands(gc_user.GetAccessLevel());
    frame_ = std::make_unique<CMainFrame>(gc_user.GetAccessLevel());
    frame_->CreateStartViews();
    frame_->show();
    auto* search = qobject_cast<CUdfForm*>(frame_->ViewManager().View(CPageTable::Find(18)->slot));
    ASSERT_TRUE(search);
    // Connected before the search starts, so the signal cannot be missed.
    QSignalSpy finished(search, &CUdfForm::SearchFinished);
    ASSERT_TRUE(search->Search(1));
    ASSERT_TRUE(finished.wait(20000));
    // The main window loads the user's record again as it starts.
    UseSmtpSink();
  }

  std::unique_ptr<CMainFrame> frame_;
};

TEST_F(ReplyFromResultsTest, ReplyToAllSendsOneMessagePerCandidate) {
  InsertKnownCandidates(world_, CurrentUserId());
  world_.Sql(
      "UPDATE candidate SET email = ' ann@example.net ' WHERE id = 101;"
      "UPDATE candidate SET email = 'anna@example.net' WHERE id = 102;"
      "UPDATE candidate SET email = 'carl@example.net' WHERE id = 104;");
  ListLatestResumes();

  QString caption;
  // OnCommand returns only after the dialog has closed, which it does by itself after a successful
  // send. That is why the checks below need no wait.
  ModalScript script([&](QWidget& window) {
    auto* dialog = qobject_cast<CMail*>(&window);
    if (!dialog) {
      window.close();
      return;
    }
    caption = dialog->findChild<QLineEdit*>("to")->text();
    Send(*dialog, "A new opening.");
  });
  frame_->OnCommand(cmd::kReplyToAll);

  EXPECT_EQ(caption, "Broadcast message: 3 recipients");
  EXPECT_EQ(Recipients(sink_->Take()), (Strings{"ann@example.net", "anna@example.net", "carl@example.net"}));
  // With every mail delivered, no report box may appear.
  EXPECT_EQ(script.Boxes(), Strings{});
}

// A new message written while the results show a candidate starts
// addressed to that candidate; written from another page, to nobody.
TEST_F(ReplyFromResultsTest, ANewMessageWhileACandidateIsShownIsAddressedToThem) {
  InsertKnownCandidates(world_, CurrentUserId());
  world_.Sql("UPDATE candidate SET email = ' ann@example.net ' WHERE id = 101");
  ListLatestResumes();
  // The first command must run from the results page, which the finished search has brought up.
  ASSERT_EQ(g_nCurrentPage, 4);

  std::vector<std::string> opened;  // "title: to"
  ModalScript script([&](QWidget& window) {
    auto* dialog = qobject_cast<CMail*>(&window);
    // The comma with void() drops the result of close(), so this return matches the lambda's other
    // path, which returns nothing.
    if (!dialog) return window.close(), void();
    opened.push_back(dialog->windowTitle().toStdString() + ": " +
                     dialog->findChild<QLineEdit*>("to")->text().toStdString());
    dialog->done(QDialog::Rejected);
  });
  frame_->OnCommand(cmd::kSendEmail);
  // Page 18 is the search form, where no candidate is shown, so the second dialog has an empty
  // address.
  frame_->SwitchPage(18);
  frame_->OnCommand(cmd::kSendEmail);
  EXPECT_EQ(opened, (Strings{"New Message: ann@example.net", "New Message: "}));
}

TEST_F(ReplyFromResultsTest, ReplyWritesToTheSelectedCandidate) {
  InsertKnownCandidates(world_, CurrentUserId());
  world_.Sql("UPDATE candidate SET email = 'ann@example.net' WHERE id = 101");
  ListLatestResumes();

  QString title;
  ModalScript script([&](QWidget& window) {
    auto* dialog = qobject_cast<CMail*>(&window);
    if (!dialog) {
      window.close();
      return;
    }
    // Read before Send, as the dialog closes itself once the mail is out.
    title = dialog->windowTitle();
    Send(*dialog, "Are you still looking?");
  });
  // No row is chosen by the test: the reply goes to the candidate selected when the results are
  // first listed.
  frame_->OnCommand(cmd::kReply);

  EXPECT_EQ(title, "Reply to: Ann Smith");
  EXPECT_EQ(Recipients(sink_->Take()), Strings{"ann@example.net"});
}

}  // namespace
