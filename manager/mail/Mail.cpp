/*
 * Shows a mail form and sends what it holds on a worker thread. The texts are copied from the
 * controls into draft_ before it is asked whether the mail may go or whether closing would lose
 * anything; attachments are kept in draft_ and in the list widget side by side, row for row. A
 * send creates worker_ and progress_, and OnWorkerFinished takes both down, so a non-null worker_
 * blocks a second send and closing. Failures wait in failure_ until then.
 */
#include "manager/mail/Mail.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "com/CollectionItem.h"
#include "common/LogFile.h"
#include "manager/controls/AssociatedProgram.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/StringIds.h"
#include "manager/mail/AdvFeatures.h"
#include "manager/mail/MailSendWorker.h"
#include "manager/mail/ProgressDlg.h"
#include "manager/users/UserFieldLooks.h"

namespace {

constexpr const char* kNonTemplate = "Non template";

QString Qs(const std::string& text) { return QString::fromStdString(text); }
std::string Std(const QString& text) { return text.toStdString(); }

void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

// Auto-default is off because Qt otherwise lets Enter in a line edit of a dialog click a push
// button, so Enter in To or Subject would set off one of these actions.
QPushButton* MakeButton(const char* text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setToolTip(text);
  button->setAutoDefault(false);
  return button;
}

SmtpAccount UserAccount() {
  SmtpAccount account;
  account.server = gc_user.GetSmtpServer();
  account.login = gc_user.GetSmtpLogin();
  account.password = gc_user.GetSmtpPwd();
  account.port = gc_user.GetSmtpPort();
  account.authentication = static_cast<SHORT>(gc_user.GetAuthType());
  account.ssl = gc_user.GetSsl() != 0;
  return account;
}

}  // namespace

CMail::CMail(const std::string& to, const std::string& subject, std::optional<std::vector<std::string>> recipients,
             QWidget* parent)
    : QDialog(parent), initialTo_(to), initialSubject_(subject), recipients_(std::move(recipients)) {
  setObjectName("Mail");
  setWindowTitle("Send E-mail");
  BuildControls();
  spelling_ = std::make_unique<CAdvFeatures>(letter_);
  if (FAILED(CreateInstance(CLSID_MailPatternsObj, &patterns_)))
    LogError("Error m_pIMailPatterns.CreateInstance(__uuidof(MailPatternsObj))");
}

// A running send has to end before the dialog goes, because the worker is its child and would be
// destroyed with it. Stop comes before wait, which would otherwise last until the whole send ran
// through.
CMail::~CMail() {
  balloon_.Hide();
  if (worker_) {
    worker_->Stop();
    worker_->wait();
  }
}

void CMail::BuildControls() {
  // Holds the whole form, so that one setEnabled call locks it during a send or a file dialog.
  body_ = new QWidget(this);
  auto* header = new QLabel;
  header->setObjectName("header");
  SetTitleLabel(*header, "Use this dialog to send messages.");

  toEdit_ = new QLineEdit;
  toEdit_->setObjectName("to");
  toLabel_ = MakeRequiredLabel("To*:", "toLabel");
  feedbackLabel_ = new QLabel("Feedback");
  feedbackLabel_->setObjectName("feedback");
  feedbackLabel_->hide();
  subjectEdit_ = new QLineEdit;
  subjectEdit_->setObjectName("subject");
  templateLabel_ = new QLabel("Select from templates:");
  templates_ = new QComboBox;
  templates_->setObjectName("templates");
  letter_ = new QPlainTextEdit;
  letter_->setObjectName("letter");
  attachments_ = new QListWidget;
  attachments_->setObjectName("attachments");
  attachments_->setContextMenuPolicy(Qt::CustomContextMenu);
  attachments_->setMaximumHeight(110);

  auto* grid = new QGridLayout;
  grid->addWidget(toLabel_, 0, 0);
  auto* toRow = new QHBoxLayout;
  toRow->addWidget(toEdit_);
  toRow->addWidget(feedbackLabel_);
  grid->addLayout(toRow, 0, 1);
  grid->addWidget(new QLabel("Subject:"), 1, 0);
  grid->addWidget(subjectEdit_, 1, 1);
  grid->addWidget(templateLabel_, 2, 0);
  grid->addWidget(templates_, 2, 1);

  auto* layout = new QVBoxLayout(body_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(header);
  layout->addLayout(grid);
  layout->addWidget(letter_, 1);
  layout->addWidget(new QLabel("Attachments:"));
  layout->addWidget(attachments_);
  layout->addLayout(BuildButtonRow());
  layout->addWidget(MakeRequiredLabel(LoadResString(str::kRequiredFieldsNote), "requiredNote"));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(body_);

  // activated is sent only for a choice by the user, so filling the list and setting its index in
  // FillPattern cannot overwrite the letter.
  connect(templates_, &QComboBox::activated, this, &CMail::OnSelchangeCombo);
  connect(attachments_, &QListWidget::itemDoubleClicked, this, &CMail::OnOpenAttachment);
  connect(attachments_, &QWidget::customContextMenuRequested, this, &CMail::ShowAttachmentMenu);
  // The shortcut works only while the list has the focus, so Delete in the text fields stays an
  // editing key.
  auto* remove = new QShortcut(QKeySequence::Delete, attachments_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(remove, &QShortcut::activated, this, &CMail::OnRemoveAttachment);
  resize(620, 520);
}

QLayout* CMail::BuildButtonRow() {
  auto* row = new QHBoxLayout;
  const struct {
    const char* text;
    const char* name;
    void (CMail::*handler)();
  } buttons[] = {{"Clear Message", "clear", &CMail::OnClearMessage},
                 {"Add Attachment", "addAttachment", &CMail::OnAddAttachment},
                 {"Remove", "removeAttachment", &CMail::OnRemoveAttachment},
                 {"Spelling", "spelling", &CMail::OnSpelling}};
  for (const auto& b : buttons) {
    QPushButton* button = MakeButton(b.text, b.name);
    connect(button, &QPushButton::clicked, this, b.handler);
    row->addWidget(button);
  }
  row->addStretch(1);
  QPushButton* send = MakeButton("Send", "send");
  connect(send, &QPushButton::clicked, this, &CMail::OnButtonSend);
  row->addWidget(send);
  QPushButton* cancel = MakeButton("Cancel", "cancel");
  connect(cancel, &QPushButton::clicked, this, &CMail::reject);
  row->addWidget(cancel);
  return row;
}

void CMail::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event again when the window is hidden and shown or restored, and applying the
  // start state then would overwrite what the user has typed.
  if (started_) return;
  started_ = true;
  ApplyStartState();
}

void CMail::ApplyStartState() {
  if (!caption_.empty()) setWindowTitle(Qs(caption_));
  toEdit_->setText(Qs(initialTo_));
  subjectEdit_->setText(Qs(initialSubject_));
  // For a broadcast the To field is only a display, and the count replaces the initial To text.
  // The addresses stay in recipients_, which is why CopyControlsOut leaves draft_.to alone.
  if (recipients_) {
    toEdit_->setText(QString("Broadcast message: %1 recipients").arg(recipients_->size()));
    toEdit_->setEnabled(false);
  }
  if (feedback_) {
    templateLabel_->hide();
    templates_->hide();
    toEdit_->hide();
    feedbackLabel_->show();
  }
  if (initialTo_.empty() && !recipients_ && !feedback_)
    toEdit_->setFocus();
  else if (initialSubject_.empty())
    subjectEdit_->setFocus();
  else
    letter_->setFocus();
  FillPattern();
  letter_->setPlainText(Qs(letterText_));
  spelling_->InitSpell();
}

void CMail::FillPattern() {
  templates_->clear();
  // The item data, not the position, names the template: -1 stands for none, while the template
  // with index 0 is at position 1 of the list.
  templates_->addItem(kNonTemplate, -1);
  RunReported("CMail::FillPattern()", [&] {
    if (!patterns_) ThrowIfFailed(E_POINTER);
    ThrowIfFailed(patterns_->Init());
    const LONG count = ValueOf(*patterns_.Get(), &IMailPatterns::get_Count);
    for (LONG i = 0; i < count; ++i) {
      ComPtr<IMailPattern> pattern = ItemOf<IMailPattern>(*patterns_.Get(), i);
      templates_->addItem(QTextOf(*pattern.Get(), &IMailPattern::get_Name), static_cast<int>(i));
    }
  });
  templates_->setCurrentIndex(0);
}

// The template's subject field gives the subject (its name is only its entry in the list).
void CMail::OnSelchangeCombo(int index) {
  const int item = templates_->itemData(index).toInt();
  if (item < 0 || !patterns_) return;
  RunReported("CMail::OnSelchangeCombo()", [&] {
    ComPtr<IMailPattern> pattern = ItemOf<IMailPattern>(*patterns_.Get(), item);
    letter_->setPlainText(QTextOf(*pattern.Get(), &IMailPattern::get_MailPattern));
    subjectEdit_->setText(QTextOf(*pattern.Get(), &IMailPattern::get_Subject));
  });
}

void CMail::AddAttachments(const QStringList& paths) {
  QFileIconProvider icons;
  for (const QString& path : paths) {
    // The draft decides on duplicates, and a row is added only when it took the path, since row
    // numbers index both lists. Adding a.txt, b.txt and a.txt again gives two rows.
    if (!draft_.AddAttachment(Std(path))) continue;
    auto* item = new QListWidgetItem(icons.icon(QFileInfo(path)), path, attachments_);
    attachments_->setCurrentItem(item);
    attachments_->scrollToItem(item);
  }
}

void CMail::OnAddAttachment() {
  body_->setEnabled(false);
  const QStringList paths =
      QFileDialog::getOpenFileNames(this, "Add Attachment", QString(), "All Files (*);;Doc files (*.doc *.rtf *.txt)");
  body_->setEnabled(true);
  AddAttachments(paths);
  activateWindow();
}

// The current row may be -1, which the draft answers with -1 and no change. takeItem hands the
// item over to the caller, so it has to be deleted here. Removing row 2 of three selects row 1,
// the new last one.
void CMail::OnRemoveAttachment() {
  const int row = attachments_->currentRow();
  const int next = draft_.RemoveAttachment(row);
  if (row < 0) return;
  delete attachments_->takeItem(row);
  if (next >= 0) attachments_->setCurrentRow(next);
}

void CMail::OnOpenAttachment() {
  if (QListWidgetItem* item = attachments_->currentItem()) OpenOrShowWhere(Std(item->text()));
}

void CMail::ShowAttachmentMenu(const QPoint& position) {
  QMenu menu(this);
  menu.addAction("Open", this, &CMail::OnOpenAttachment)->setEnabled(attachments_->currentItem() != nullptr);
  menu.addSeparator();
  menu.addAction("Add", this, &CMail::OnAddAttachment);
  menu.addAction("Remove", this, &CMail::OnRemoveAttachment)->setEnabled(attachments_->currentItem() != nullptr);
  menu.exec(attachments_->viewport()->mapToGlobal(position));
}

// The list widget and the draft's paths are emptied together, or later row numbers would point at
// the wrong path. The To text is kept.
void CMail::OnClearMessage() {
  if (ConfirmRemove(this, "Would you like to clear message?") != IDYES) return;
  letter_->clear();
  letter_->setFocus();
  attachments_->clear();
  draft_.ClearAttachments();
  subjectEdit_->clear();
}

void CMail::OnSpelling() { spelling_->SpellCheck(); }

void CMail::CopyControlsOut() {
  if (!recipients_) draft_.to = Std(toEdit_->text());
  draft_.subject = Std(subjectEdit_->text());
  draft_.letter = Std(letter_->toPlainText());
}

void CMail::ShowIssue(const MailIssue& issue) {
  QWidget* at = nullptr;
  switch (issue.field) {
    case MailIssue::Field::To:
      at = toEdit_;
      break;
    case MailIssue::Field::Subject:
      at = subjectEdit_;
      break;
    case MailIssue::Field::Letter:
      at = letter_;
      break;
    case MailIssue::Field::Dialog:
      balloon_.Show(this, issue.caption, issue.text);
      return;
  }
  balloon_.ShowAtControl(at, issue.caption, issue.text);
  at->setFocus();
}

void CMail::OnButtonSend() {
  if (worker_) return;
  CopyControlsOut();
  const bool accountComplete = !gc_user.GetSmtpServer().empty() && gc_user.GetSmtpPort() != 0;
  if (std::optional<MailIssue> issue = draft_.PrepareToSend(accountComplete, recipients_.has_value())) {
    if (!recipients_) toEdit_->setText(Qs(draft_.to));
    ShowIssue(*issue);
    return;
  }
  if (!recipients_) toEdit_->setText(Qs(draft_.to));
  subjectEdit_->setText(Qs(draft_.subject));
  StartWorker();
}

// The job is a full copy, so the worker reads nothing the user or the dialog can change. The order
// matters: ShowProgress takes worker_ for its stop handler, ConnectProgress needs both objects,
// and the signals are connected before start() so that none is missed.
void CMail::StartWorker() {
  MailJob job;
  job.account = UserAccount();
  job.senderName = CMailDraft::SenderName(gc_user.GetFirstName(), gc_user.GetLastName());
  job.senderAddress = gc_user.GetEmailAddress();
  job.broadcast = recipients_.has_value();
  job.recipients = recipients_ ? *recipients_ : std::vector<std::string>{draft_.to};
  job.subject = draft_.subject;
  job.letter = draft_.letter;
  job.attachments = draft_.Attachments();
  failure_.clear();
  worker_ = new CMailSendWorker(std::move(job), this);
  ShowProgress(recipients_.has_value(), recipients_ ? static_cast<int>(recipients_->size()) : 1);
  ConnectProgress();
  // The failure is shown once the progress window is closed.
  connect(worker_, &CMailSendWorker::ComFailed, this,
          [this](HRESULT code, const QString& source, const QString& description, LONG) {
            failure_ = FormatComErrorText(code, Std(source), Std(description));
          });
  connect(worker_, &CMailSendWorker::TextFailed, this, [this](const QString& text) { failure_ = Std(text); });
  connect(worker_, &CMailSendWorker::UnexpectedFailure, this, [this] { failure_ = "CMail::OnSend()"; });
  connect(worker_, &QThread::finished, this, &CMail::OnWorkerFinished);
  // Locks the form only; the progress window is a child of the dialog, not of body_, so Stop can
  // still be clicked.
  body_->setEnabled(false);
  worker_->start();
}

void CMail::ShowProgress(bool broadcast, int count) {
  progress_ = new CProgressDlg(this);
  progress_->SetCompact(!broadcast);
  progress_->SendingBar()->setRange(0, 100);
  progress_->SendingBar()->setValue(0);
  // Message numbers run from 1, so a broadcast to five addresses gives the range 1 to 5. The lower
  // limit of 1 on the count keeps the range valid for an empty list.
  progress_->DetailBar()->setRange(broadcast ? 1 : 0, std::max(count, 1));
  progress_->DetailBar()->setValue(broadcast ? 1 : 0);
  CMailSendWorker* worker = worker_;
  progress_->SetStopHandler([worker] { worker->Stop(); });
  progress_->show();
}

void CMail::ConnectProgress() {
  CProgressDlg* progress = progress_;
  connect(worker_, &CMailSendWorker::StatusChanged, progress, &CProgressDlg::SetStatusText);
  connect(worker_, &CMailSendWorker::ProgressRange, progress,
          [progress](int top) { progress->SendingBar()->setRange(0, top); });
  connect(worker_, &CMailSendWorker::ProgressPercent, progress->SendingBar(), &QProgressBar::setValue);
  connect(worker_, &CMailSendWorker::MessageStarted, progress,
          [progress](int number, int count, const QString& address) {
            progress->SendingBar()->setValue(0);
            progress->DetailBar()->setValue(number);
            progress->SetStatusText(address);
            progress->SetDetailText(QString("Sending message %1 of %2").arg(number).arg(count));
          });
}

void CMail::ReportFailure(const std::string& text) {
  LogError(text);
  // This text is the marker set by the UnexpectedFailure handler in StartWorker; the two strings
  // have to stay equal for the unexpected error to be told apart.
  if (text == "CMail::OnSend()")
    ReportUnexpectedError(text);
  else
    ShowErrorMessage(text);
}

void CMail::OnWorkerFinished() {
  const bool sent = worker_->Sent();
  const bool stopped = worker_->StopRequested();
  // The results are copied out before the worker is given up. deleteLater leaves the deletion to
  // the event loop, as this slot runs on a signal of that same worker.
  const CMailSendReport report = worker_->Report();
  worker_->deleteLater();
  worker_ = nullptr;
  delete progress_;
  progress_ = nullptr;
  body_->setEnabled(true);
  if (!failure_.empty()) {
    ReportFailure(failure_);
    return;
  }
  if (recipients_ && !report.AllSent()) {
    LogError(report.Text());
    ShowErrorMessage(report.Text());
  }
  // Sent() is also true for a broadcast that was stopped or had failing addresses, because the
  // worker went through its list to the end. The stop test therefore keeps the dialog open after a
  // stop; failing addresses alone do not.
  if (sent && !stopped) accept();
}

void CMail::reject() {
  // Esc and the window's close button arrive here too; during a send they do nothing, and Stop is
  // the way to end it.
  if (worker_) return;
  CopyControlsOut();
  // A subject or letter preset by the caller counts as content as well, so the question can come
  // up before the user has typed anything. Only Yes discards.
  if (draft_.HasContent()) {
    QMessageBox box(QMessageBox::Warning, "Hirobe", "Are you sure you want to discard changes?",
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    if (box.exec() != QMessageBox::Yes) return;
  }
  QDialog::reject();
}
