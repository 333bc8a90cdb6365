#pragma once
// CDlgClient: the client dialog: the name (required, at most 150 characters)
// and free additional information. OK with a blank name shows the
// required-field balloon and stays open; otherwise both texts are kept
// trimmed. The clients form and the new-project wizard use it.

#include <QDialog>
#include <string>

#include "manager/controls/BalloonTip.h"

class QLineEdit;
class QPlainTextEdit;

class CDlgClient : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 150;

  explicit CDlgClient(const QString& caption, QWidget* parent = nullptr);
  ~CDlgClient() override;

  // Presets both texts before exec.
  void SetValues(const std::string& name, const std::string& additional);
  // After exec answered Accepted: both texts, trimmed.
  void GetValues(std::string& name, std::string& additional) const;
  QLineEdit* NameEdit() const { return name_; }
  QPlainTextEdit* AdditionalEdit() const { return additional_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 private:
  void OnOk();

  CBalloonTip balloon_;
  QLineEdit* name_;
  QPlainTextEdit* additional_;
};
