/*
 * Composes one message record and stores it through the COM data objects. The presets wait in
 * members until the first show, when showEvent fills the recipient list and copies them into the
 * controls. OnOK copies the controls back into the same members, checks them and calls
 * StoreMessage. The mode picks the labels and the visible controls, and a note or a ticked archive
 * box makes the writer the recipient.
 */
#include "manager/projects/DlgSendMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "com/OleDate.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/StringIds.h"
#include "manager/mail/AdvFeatures.h"

namespace {

constexpr QRgb kLabelColour = qRgb(41, 100, 190);

QString Qs(const std::string& text) { return QString::fromStdString(text); }

QLabel* RequiredLabel(const QString& text) {
  auto* label = new QLabel(text);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(kLabelColour));
  label->setPalette(palette);
  return label;
}

// Without a log object the text is dropped.
void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

}  // namespace

CDlgSendMessage::CDlgSendMessage(int mode, const std::string& captionText, int /*option*/, int /*archive*/,
                                 QWidget* parent)
    : QDialog(parent), mode_(mode) {
  setObjectName("DlgSendMessage");
  // A failed creation is only logged and leaves users_ empty. The dialog still opens, and
  // FillRecipients then leaves the list without entries.
  if (FAILED(CreateInstance(CLSID_UsersObj, &users_))) LogError("Error m_pIUsers.CreateInstance(__uuidof(UsersObj))");
  BuildControls(captionText);
}

// This runs before the members and child widgets are destroyed, so the balloon is gone while the
// control it was shown for still exists.
CDlgSendMessage::~CDlgSendMessage() { balloon_.Hide(); }

void CDlgSendMessage::BuildControls(const std::string& captionText) {
  const bool note = mode_ == kNote;
  auto* header = new QLabel;
  header->setObjectName("header");
  SetTitleLabel(*header, note ? "Candidate Notes" : "Internal Messages");
  setWindowTitle(note ? "Create new note" : Qs(captionText + " Internal Messages"));

  recipients_ = new QComboBox(this);
  recipients_->setObjectName("recipients");
  subjectEdit_ = new QLineEdit;
  subjectEdit_->setObjectName("subject");
  subjectEdit_->setMaxLength(kSubjectLimit);
  textEdit_ = new QPlainTextEdit;
  textEdit_->setObjectName("text");
  // The spelling object works on textEdit_, so the edit must be created first. As a member it is
  // also destroyed before the QDialog base deletes the edit.
  spelling_ = std::make_unique<CAdvFeatures>(textEdit_);
  archiveBox_ = new QCheckBox("Send to archive", this);
  archiveBox_->setObjectName("archive");
  archiveBox_->setChecked(note);

  auto* grid = new QGridLayout;
  int row = 0;
  if (!note) {
    grid->addWidget(RequiredLabel("To*:"), row, 0);
    grid->addWidget(recipients_, row++, 1);
  }
  grid->addWidget(new QLabel(note ? "Title:" : "Subject:"), row, 0);
  grid->addWidget(subjectEdit_, row++, 1);
  grid->addWidget(RequiredLabel(note ? "Text*:" : "Message*:"), row, 0, Qt::AlignTop);
  grid->addWidget(textEdit_, row++, 1);
  // row has already moved past the text box, so row - 1 is its row: 2 for a message (after To and
  // Subject), 1 for a note (after Title). That row takes all the spare height.
  grid->setRowStretch(row - 1, 1);
  if (!note) grid->addWidget(archiveBox_, row++, 1);
  // A note goes to its writer: no recipient, always filed.
  archiveBox_->setVisible(!note);
  // For a note the combo box is a child of the dialog but in no layout, so if it stayed visible it
  // would be drawn over the other controls.
  recipients_->setVisible(!note);
  recipients_->setEnabled(!note);

  auto* buttons = new QDialogButtonBox;
  auto* spelling = new QPushButton("Spelling");
  spelling->setObjectName("spelling");
  spelling->setToolTip("Spell checker");
  spelling->setAutoDefault(false);
  connect(spelling, &QPushButton::clicked, this, &CDlgSendMessage::OnSpelling);
  QPushButton* ok = buttons->addButton(note ? "Save" : "Send", QDialogButtonBox::AcceptRole);
  ok->setObjectName("ok");
  ok->setDefault(false);
  ok->setAutoDefault(false);
  buttons->addButton(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSendMessage::OnOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Widgets created without a parent become children of the dialog when their layouts join this
  // one, and the dialog then deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addLayout(grid, 1);
  layout->addWidget(RequiredLabel(Qs(LoadResString(str::kRequiredFieldsNote))));
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(spelling);
  buttonRow->addWidget(buttons, 1);
  layout->addLayout(buttonRow);
  resize(520, 380);
}

// The dialog can be shown more than once. The kvFilled property limits the filling to the first
// time, so a later show event does not overwrite what the user has typed; presets changed after
// that no longer reach the controls.
void CDlgSendMessage::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (property("kvFilled").toBool()) return;
  setProperty("kvFilled", true);
  FillRecipients();
  subjectEdit_->setText(Qs(subject_));
  textEdit_->setPlainText(Qs(text_));
  if (focusText_) textEdit_->setFocus();
  spelling_->InitSpell();
}

void CDlgSendMessage::FillRecipients() {
  recipients_->clear();
  // An error part way through is reported, and the users added before it stay in the list.
  try {
    if (!users_) return;
    ThrowIfFailed(users_->Init());
    LONG count = 0;
    ThrowIfFailed(users_->get_Count(&count));
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IUser> user = ItemOf<IUser>(*users_.Get(), i);
      LONG id = 0;
      Bstr first, last;
      ThrowIfFailed(user->get_Id(&id));
      ThrowIfFailed(user->get_Name(&first));
      ThrowIfFailed(user->get_LastName(&last));
      recipients_->addItem(Qs(first.str() + " " + last.str()), QVariant::fromValue<qlonglong>(id));
    }
  } catch (const ComError& error) {
    ReportComError(error);
  } catch (...) {
    ReportUnexpectedError("CDlgSendMessage::OnInitDialog()");
  }
  // Qt selects the first item added to an empty combo box, so the choice is set explicitly. An id
  // that is not in the list makes findData return -1, which leaves nothing selected rather than
  // the wrong user, and OnOK then asks for a recipient.
  recipients_->setCurrentIndex(recipients_->findData(QVariant::fromValue<qlonglong>(recipientId_)));
}

// OnOK and StoreMessage both ask here, so a recipient is demanded exactly when one will be used.
bool CDlgSendMessage::SendToArchive() const { return mode_ == kNote || archiveBox_->isChecked(); }

// The members take the typed values before the checks, so they change even when OK is refused.
// Trimming serves only the test for blank text: " Hi " is stored with its blanks, while a text of
// blanks and line breaks is refused. An empty subject is allowed.
void CDlgSendMessage::OnOK() {
  subject_ = subjectEdit_->text().toStdString();
  text_ = textEdit_->toPlainText().toStdString();
  if (!SendToArchive() && recipients_->currentIndex() < 0) {
    balloon_.ShowRequired(recipients_, "To");
    recipients_->setFocus();
    return;
  }
  if (TrimString(text_).empty()) {
    balloon_.ShowRequired(textEdit_, mode_ == kNote ? "Text" : "Message");
    textEdit_->setFocus();
    return;
  }
  balloon_.Hide();
  // A message that was not stored keeps the dialog open with what was written.
  if (StoreMessage()) accept();
}

bool CDlgSendMessage::StoreMessage() {
  ComPtr<IMessages> messages;
  ComPtr<IMessage> message;
  if (FAILED(CreateInstance(CLSID_MessagesObj, &messages))) {
    LogError("Error m_pIMessages.CreateInstance(__uuidof(MessagesObj))");
    return false;
  }
  if (FAILED(CreateInstance(CLSID_MessageObj, &message))) {
    LogError("Error m_pIMessage.CreateInstance(__uuidof(MessageObj))");
    return false;
  }
  const bool archived = SendToArchive();
  const LONG me = gc_user.GetUserId();
  // An archived message goes from the user to himself: user 7 gives sender 7 and recipient 7.
  // Otherwise the row's data is the user id put there by FillRecipients, and OnOK has made sure
  // that a row is selected.
  const LONG to = archived ? me : static_cast<LONG>(recipients_->currentData().toLongLong());
  return RunReported("CDlgSendMessage::OnOK()", [&] {
    ThrowIfFailed(message->put_DateRecord(DateNow()));
    ThrowIfFailed(message->put_FromId(me));
    ThrowIfFailed(message->put_ToId(to));
    ThrowIfFailed(message->put_Archive(archived ? 1 : 0));
    ThrowIfFailed(message->put_CandidateId(candidateId_));
    ThrowIfFailed(message->put_Subject(Bstr(subject_)));
    ThrowIfFailed(message->put_Text(Bstr(text_)));
    ThrowIfFailed(message->put_Read(0));
    ThrowIfFailed(message->put_FromName(Bstr(gc_user.GetFirstName() + " " + gc_user.GetLastName())));
    ThrowIfFailed(message->put_New(1));
    ThrowIfFailed(messages->Add(message.Get()));
    ThrowIfFailed(messages->Update());
    // Reached only when every call before it succeeded, because ThrowIfFailed leaves the block at
    // the first failure. Message() therefore never returns a record whose storing failed.
    message_ = message;
  });
}

void CDlgSendMessage::OnSpelling() { spelling_->SpellCheck(); }
