#pragma once
// CDlgMailPattern: one e-mail template: its name (required, at most 100
// characters), subject and letter text (required). OK with a blank name or
// letter shows the required-field balloon at it and stays open; otherwise
// the three texts are kept trimmed. The Spelling button checks the letter's
// spelling.

#include <QDialog>
#include <string>

#include "manager/controls/BalloonTip.h"
#include "manager/mail/AdvFeatures.h"

class QLineEdit;
class QPlainTextEdit;

class CDlgMailPattern : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 100;

  explicit CDlgMailPattern(const QString& caption, QWidget* parent = nullptr);
  ~CDlgMailPattern() override;

  // Presets the three texts before exec.
  void SetValues(const std::string& name, const std::string& letter, const std::string& subject);
  // After exec answered Accepted: the three texts, trimmed.
  void GetValues(std::string& name, std::string& letter, std::string& subject) const;

  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* SubjectEdit() const { return subject_; }
  QPlainTextEdit* LetterEdit() const { return letter_; }
  const CBalloonTip& Balloon() const { return balloon_; }
  CAdvFeatures& Spelling() { return spelling_; }

 protected:
  // The spelling support starts when the dialog first shows.
  void showEvent(QShowEvent* event) override;

 private:
  void OnOk();

  CBalloonTip balloon_;
  QLineEdit* name_;
  QLineEdit* subject_;
  QPlainTextEdit* letter_;
  CAdvFeatures spelling_;
  bool started_ = false;
};
