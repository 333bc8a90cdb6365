// The candidate's "Internal Messages" and "Candidate Notes" pages: messages
// written, answered and forwarded between two users, notes seen by a
// colleague, and the read marks, as the database stores them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "CandidatePagesFixture.h"
#include "manager/controls/RecordListCtrl.h"
#include "manager/projects/DlgSendMessage.h"
#include "manager/results/MessageActionsPanel.h"
#include "manager/results/PageMessage.h"
#include "testing/gui/ModalScript.h"
#include "testing/gui/WindowSnapshots.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

class CandidateMessagesPageTest : public CandidatePagesTest {
 protected:
  void SetUp() override {
    CandidatePagesTest::SetUp();
    ASSERT_TRUE(selection_.Select(kFree));
    // The two pages in a tab window, as on the result form.
    tabs_.addTab(new QWidget, "Result Screen");
    messages_ = new CPageMessage(CPageMessage::kMessages, selection_);
    notes_ = new CPageMessage(CPageMessage::kNotes, selection_);
    tabs_.addTab(notes_, "Candidate Notes");
    tabs_.addTab(messages_, "Internal Messages");
    tabs_.resize(760, 460);
    tabs_.show();
    selection_.onRefresh = [this] { messages_->Init(selection_.SelectedCandidate(), 0); };
  }

  void LoadBoth() {
    messages_->Init(selection_.SelectedCandidate(), 0);
    notes_->Init(selection_.SelectedCandidate(), 0);
  }

  static Rows RowsOf(const CPageMessage& page) {
    Rows rows;
    const CRecordListCtrl& list = page.List();
    for (int row = 0; row < list.GetItemCount(); ++row) {
      std::vector<std::string> texts;
      for (int column = 0; column < list.GetColumnCount(); ++column)
        texts.push_back(column == 1 ? "<date>" : list.GetItemText(row, column));
      rows.push_back(texts);
    }
    return rows;
  }

  // Fills the send dialog (recipient by name when given) and presses its OK.
  static void Write(QWidget& window, const char* recipient, const char* subject, const char* text,
                    const std::function<void(CDlgSendMessage&)>& check = {}) {
    auto* dialog = qobject_cast<CDlgSendMessage*>(&window);
    ASSERT_TRUE(dialog) << window.metaObject()->className();
    if (check) check(*dialog);
    if (recipient) dialog->Recipients().setCurrentIndex(dialog->Recipients().findText(recipient));
    if (subject) dialog->SubjectEdit().setText(subject);
    if (text) dialog->TextEdit().setPlainText(text);
    WindowSnapshots::Save(dialog, "DlgSendMessage");
    dialog->findChild<QPushButton*>("ok")->click();
  }

  std::string StoredMessages() {
    return world_.Scalar(
        "SELECT string_agg(concat_ws('|', f.login, t.login, m.subject, m.body, m.archive, m.is_read, m.candidate_id), "
        "' / ' ORDER BY m.id) FROM message m LEFT JOIN app_user f ON f.id = m.from_id "
        "LEFT JOIN app_user t ON t.id = m.to_id");
  }

  QTabWidget tabs_;
  CPageMessage* messages_ = nullptr;
  CPageMessage* notes_ = nullptr;
};

TEST_F(CandidateMessagesPageTest, MessagesSentRepliedAndForwardedBetweenTwoUsers) {
  tabs_.setCurrentWidget(messages_);
  LoadBoth();
  EXPECT_EQ(messages_->RowCount(), 0);
  EXPECT_FALSE(messages_->Panel()->Button(CMessageActionsPanel::kReply)->isEnabled());

  // The tester writes to Rita: addressed to her and unread, it is not his to list.
  {
    ModalScript script([](QWidget& window) {
      Write(window, "Rita Recruiter", "About Ann", "Please call her", [](CDlgSendMessage& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Send  Internal Messages");
        EXPECT_FALSE(dialog.ArchiveBox().isChecked());
      });
    });
    messages_->OnSendmes();
  }
  EXPECT_EQ(StoredMessages(), "tester|rita|About Ann|Please call her|f|f|101");
  EXPECT_EQ(messages_->RowCount(), 0);
  EXPECT_EQ(selection_.refreshes_, 0);

  // Rita sees it as new; showing it with the page in front marks it read.
  LogOnAs(kRitaLogin, kRitaPassword);
  LoadBoth();
  EXPECT_EQ(RowsOf(*messages_), (Rows{{"", "<date>", "Terry Tester", "About Ann"}}));
  EXPECT_EQ(messages_->TextEdit().toPlainText().toStdString(), "Please call her");
  EXPECT_EQ(world_.Scalar("SELECT is_read FROM message"), "t");
  EXPECT_TRUE(messages_->EnableForward());
  EXPECT_TRUE(messages_->Panel()->Button(CMessageActionsPanel::kReply)->isEnabled());
  EXPECT_EQ(notes_->RowCount(), 0);
  WindowSnapshots::Save(&tabs_, "PageMessages_Rita");

  // She replies to the sender and forwards it back to him.
  {
    ModalScript script([](QWidget& window) {
      Write(window, nullptr, nullptr, "Called, she is interested", [](CDlgSendMessage& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Reply  Internal Messages");
        EXPECT_EQ(dialog.SubjectEdit().text().toStdString(), "Re: About Ann");
        EXPECT_EQ(dialog.Recipients().currentText().toStdString(), "Terry Tester");
      });
    });
    messages_->OnReply();
  }
  {
    ModalScript script([](QWidget& window) {
      Write(window, "Terry Tester", nullptr, nullptr, [](CDlgSendMessage& dialog) {
        EXPECT_EQ(dialog.SubjectEdit().text().toStdString(), "Fw: About Ann");
        EXPECT_EQ(dialog.TextEdit().toPlainText().toStdString(), "Please call her");
        EXPECT_EQ(dialog.Recipients().currentIndex(), -1);
      });
    });
    messages_->OnForward();
  }
  // Both answers reloaded her page (the answered message was hers); the
  // answers themselves are his and unread.
  EXPECT_EQ(selection_.refreshes_, 2);
  EXPECT_EQ(messages_->RowCount(), 1);
  EXPECT_EQ(StoredMessages(),
            "tester|rita|About Ann|Please call her|f|t|101 / "
            "rita|tester|Re: About Ann|Called, she is interested|f|f|101 / "
            "rita|tester|Fw: About Ann|Please call her|f|f|101");

  // Back to the tester: his read message and the two new answers.
  LogOnAs(kLogin, kPassword);
  tabs_.setCurrentIndex(0);  // another tab in front: nothing is marked read
  LoadBoth();
  EXPECT_EQ(RowsOf(*messages_), (Rows{{"", "<date>", "Terry Tester", "About Ann"},
                                      {"new", "<date>", "Rita Recruiter", "Re: About Ann"},
                                      {"new", "<date>", "Rita Recruiter", "Fw: About Ann"}}));
  EXPECT_FALSE(messages_->EnableForward());  // his own message to Rita
  messages_->List().SelectRow(2);
  EXPECT_EQ(messages_->TextEdit().toPlainText().toStdString(), "Please call her");
  EXPECT_EQ(messages_->List().GetItemText(2, 0), "");
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM message WHERE is_read"), "1");
  EXPECT_TRUE(messages_->EnableForward());
}

TEST_F(CandidateMessagesPageTest, ANoteIsListedAtOnceAndSeenByAColleague) {
  tabs_.setCurrentWidget(notes_);
  LoadBoth();
  {
    ModalScript script([](QWidget& window) {
      Write(window, nullptr, "Phone screen", "Strong Java, wants remote work", [](CDlgSendMessage& dialog) {
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Create new note");
        EXPECT_TRUE(dialog.SendToArchive());
      });
    });
    notes_->OnSendmes();
  }
  EXPECT_EQ(RowsOf(*notes_), (Rows{{"", "<date>", "Phone screen"}}));
  EXPECT_EQ(notes_->List().GetSelectionMark(), 0);
  EXPECT_EQ(notes_->TextEdit().toPlainText().toStdString(), "Strong Java, wants remote work");
  EXPECT_EQ(StoredMessages(), "tester|tester|Phone screen|Strong Java, wants remote work|t|f|101");
  EXPECT_EQ(notes_->Panel()->Button(CMessageActionsPanel::kSend)->text().toStdString(), "Create new note");
  EXPECT_TRUE(notes_->Panel()->Button(CMessageActionsPanel::kReply)->isHidden());
  WindowSnapshots::Save(&tabs_, "PageNotes_Tester");

  // Rita, on the same project, sees the tester's note although it is unread
  // and addressed to him; it is no message of hers.
  LogOnAs(kRitaLogin, kRitaPassword);
  tabs_.setCurrentIndex(0);
  LoadBoth();
  EXPECT_EQ(RowsOf(*notes_), (Rows{{"", "<date>", "Phone screen"}}));
  EXPECT_EQ(notes_->TextEdit().toPlainText().toStdString(), "Strong Java, wants remote work");
  EXPECT_EQ(messages_->RowCount(), 0);
}

TEST_F(CandidateMessagesPageTest, ANoteThatCannotBeStoredKeepsTheDialogOpenWithItsText) {
  tabs_.setCurrentWidget(notes_);
  LoadBoth();
  bool openAfterFailure = false;
  std::string keptText;
  ModalScript script([&](QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {  // the store's error
      box->accept();
      return;
    }
    auto* dialog = qobject_cast<CDlgSendMessage*>(&window);
    ASSERT_TRUE(dialog) << window.metaObject()->className();
    // A colleague removes the candidate while the note is being written.
    world_.Sql("DELETE FROM candidate WHERE id = 101");
    dialog->SubjectEdit().setText("Phone screen");
    dialog->TextEdit().setPlainText("Strong Java");
    // Pressed from the dialog's own loop, so that the script answers the error box.
    ModalScript::Later(dialog, [&, dialog] {
      QPushButton* ok = dialog->findChild<QPushButton*>("ok");
      ok->click();
      openAfterFailure = dialog->isVisible();
      keptText = dialog->TextEdit().toPlainText().toStdString();
      WindowSnapshots::Save(dialog, "DlgSendMessage-failed");
      // With the candidate back, the same note goes in.
      world_.Sql(
          "INSERT INTO candidate (id, first_name, last_name, project_id, recruter) VALUES (101, 'Ann', 'Free', 1, 0)");
      ok->click();
    });
  });
  notes_->OnSendmes();
  EXPECT_TRUE(openAfterFailure);
  EXPECT_EQ(keptText, "Strong Java");
  ASSERT_EQ(script.Boxes().size(), 1u);
  EXPECT_NE(script.Boxes()[0].find("Description = "), std::string::npos) << script.Boxes()[0];
  EXPECT_EQ(StoredMessages(), "tester|tester|Phone screen|Strong Java|t|f|101");
  EXPECT_EQ(RowsOf(*notes_), (Rows{{"", "<date>", "Phone screen"}}));
}

TEST_F(CandidateMessagesPageTest, RefusalsAndTheIdToSelect) {
  tabs_.setCurrentWidget(messages_);
  world_.Sql(
      "INSERT INTO message (id, candidate_id, from_id, to_id, subject, body, is_read) VALUES"
      " (71, 101, " +
      std::to_string(ritaId_) + ", " + std::to_string(testerId_) +
      ", 'First', 'one', true),"
      " (72, 101, " +
      std::to_string(ritaId_) + ", " + std::to_string(testerId_) + ", 'Second', 'two', true)");
  LONG select = 72;
  messages_->Init(selection_.SelectedCandidate(), select);
  EXPECT_EQ(messages_->List().GetSelectionMark(), 1);
  EXPECT_EQ(messages_->TextEdit().toPlainText().toStdString(), "two");
  select = 999;  // matches nothing: row 0
  messages_->Init(selection_.SelectedCandidate(), select);
  EXPECT_EQ(messages_->List().GetSelectionMark(), 0);

  // No candidate: an empty page, and "Send " only shows the balloon.
  messages_->Init(nullptr, 0);
  EXPECT_EQ(messages_->RowCount(), 0);
  EXPECT_FALSE(messages_->Panel()->Button(CMessageActionsPanel::kForward)->isEnabled());
  messages_->OnSendmes();
  ASSERT_TRUE(messages_->Balloon().IsVisible());
  EXPECT_EQ(messages_->Balloon().Popup()->Caption().toStdString(), "Attention");
  EXPECT_EQ(messages_->Balloon().Popup()->Text().toStdString(), "To send message you should specify candidate");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(CandidateMessagesPageTest, TheDialogRefusesAMissingRecipientOrText) {
  CDlgSendMessage dialog(CDlgSendMessage::kMessage, "Send ", 1, 1);
  dialog.SetRecipientId(12345);  // no such user: nobody is chosen
  dialog.show();
  EXPECT_EQ(dialog.Recipients().currentIndex(), -1);
  EXPECT_EQ(dialog.SubjectEdit().maxLength(), 100);
  dialog.TextEdit().setPlainText("text");
  dialog.findChild<QPushButton*>("ok")->click();
  ASSERT_TRUE(dialog.Balloon().IsVisible());
  EXPECT_EQ(dialog.Balloon().Popup()->Text().toStdString(), "You should specify To field");
  dialog.Recipients().setCurrentIndex(0);
  dialog.TextEdit().setPlainText("  \n ");
  dialog.findChild<QPushButton*>("ok")->click();
  EXPECT_EQ(dialog.Balloon().Popup()->Text().toStdString(), "You should specify Message field");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM message"), "0");
}

}  // namespace
