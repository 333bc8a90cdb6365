#pragma once
// CDlgSendMessage: writes one message record: an internal message from the
// logged-on user to another user (mode 0) or a note on a candidate that the
// user files to himself (mode 1). Both may be tied to a candidate. The
// caller presets what it knows before exec(); after Accepted the dialog holds
// the stored record. A record that cannot be stored keeps the dialog open.

#include <QDialog>
#include <memory>
#include <string>

#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class CAdvFeatures;

class CDlgSendMessage : public QDialog {
  Q_OBJECT

 public:
  enum Mode { kMessage = 0, kNote = 1 };
  static constexpr int kSubjectLimit = 100;

  // `captionText` starts the window title ("Send ", "Reply ", "Forward ");
  // `option` and `archive` are kept for the callers and not used.
  CDlgSendMessage(int mode, const std::string& captionText, int option, int archive, QWidget* parent = nullptr);
  ~CDlgSendMessage() override;

  void SetRecipientId(LONG userId) { recipientId_ = userId; }
  void SetCandidateId(LONG candidateId) { candidateId_ = candidateId; }
  void SetSubject(const std::string& subject) { subject_ = subject; }
  void SetText(const std::string& text) { text_ = text; }
  // Puts the focus on the text when the dialog shows.
  void SetFocusText(bool focus) { focusText_ = focus; }

  // The stored record after Accepted. A failed store shows its error and
  // keeps the dialog open, so Accepted always comes with a record.
  ComPtr<IMessage> Message() const { return message_; }
  // Whether the message was filed as a note ("Send to archive").
  bool SendToArchive() const;

  QComboBox& Recipients() const { return *recipients_; }
  QLineEdit& SubjectEdit() const { return *subjectEdit_; }
  QPlainTextEdit& TextEdit() const { return *textEdit_; }
  QCheckBox& ArchiveBox() const { return *archiveBox_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void OnOK();
  void OnSpelling();

 private:
  void BuildControls(const std::string& captionText);
  void FillRecipients();
  // True when the message was stored; a failure has been shown.
  bool StoreMessage();

  int mode_;
  LONG recipientId_ = -1;
  LONG candidateId_ = -1;
  bool focusText_ = false;
  std::string subject_;
  std::string text_;
  ComPtr<IUsers> users_;
  ComPtr<IMessage> message_;
  CBalloonTip balloon_;
  QComboBox* recipients_ = nullptr;
  QLineEdit* subjectEdit_ = nullptr;
  QPlainTextEdit* textEdit_ = nullptr;
  QCheckBox* archiveBox_ = nullptr;
  std::unique_ptr<CAdvFeatures> spelling_;
};
