#pragma once
// CMail: the "Send E-mail" dialog. A recruiter writes a mail to one address,
// or the same mail to a list of addresses (one message each), from a template
// or not, with any files attached, and sends it through the logged-on user's
// SMTP account. The sending runs on a worker while a progress window with
// Stop shows; the dialog closes when everything went, and stays open with its
// content after a failure or a stop.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"
#include "manager/mail/MailDraft.h"

class CAdvFeatures;
class CMailSendWorker;
class CProgressDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CMail : public QDialog {
  Q_OBJECT

 public:
  // `recipients`: the addresses of a broadcast, one message each; absent for
  // a mail to the To text.
  CMail(const std::string& to, const std::string& subject, std::optional<std::vector<std::string>> recipients,
        QWidget* parent = nullptr);
  ~CMail() override;

  // Set before the dialog shows: the caption (replaces "Send E-mail" when not
  // empty), the letter to start from, the feedback look.
  void SetCaption(const std::string& caption) { caption_ = caption; }
  void SetLetterText(const std::string& letter) { letterText_ = letter; }
  void SetFeedback(bool feedback) { feedback_ = feedback; }

  // Appends the files not listed yet, the last one selected.
  void AddAttachments(const QStringList& paths);
  // The progress window while a send runs, else null.
  CProgressDlg* ProgressDialog() const { return progress_; }
  bool IsSending() const { return worker_ != nullptr; }

 public slots:
  void OnButtonSend();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void OnSelchangeCombo(int index);
  void OnAddAttachment();
  void OnRemoveAttachment();
  void OnOpenAttachment();
  void OnClearMessage();
  void OnSpelling();
  void OnWorkerFinished();

 private:
  void BuildControls();
  QLayout* BuildButtonRow();
  void ApplyStartState();
  void FillPattern();
  void CopyControlsOut();
  void ShowIssue(const MailIssue& issue);
  void StartWorker();
  void ShowProgress(bool broadcast, int count);
  void ConnectProgress();
  void ReportFailure(const std::string& text);
  void ShowAttachmentMenu(const QPoint& position);

  std::string initialTo_;
  std::string initialSubject_;
  std::optional<std::vector<std::string>> recipients_;
  std::string caption_;
  std::string letterText_;
  bool feedback_ = false;
  bool started_ = false;

  CMailDraft draft_;
  ComPtr<IMailPatterns> patterns_;
  CBalloonTip balloon_;
  std::unique_ptr<CAdvFeatures> spelling_;
  CMailSendWorker* worker_ = nullptr;
  CProgressDlg* progress_ = nullptr;
  std::string failure_;

  QWidget* body_ = nullptr;
  QLineEdit* toEdit_ = nullptr;
  QLabel* toLabel_ = nullptr;
  QLabel* feedbackLabel_ = nullptr;
  QLineEdit* subjectEdit_ = nullptr;
  QLabel* templateLabel_ = nullptr;
  QComboBox* templates_ = nullptr;
  QPlainTextEdit* letter_ = nullptr;
  QListWidget* attachments_ = nullptr;
};
