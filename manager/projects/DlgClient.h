#pragma once
// CDlgClient: the client edit dialog: the name (required, at most 150
// characters) and additional information. OK with a blank name shows the
// required-field balloon and stays open.

#include <QDialog>
#include <string>

#include "manager/shell/BalloonTip.h"

class QLineEdit;
class QPlainTextEdit;

class CDlgClient : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 150;

  explicit CDlgClient(const QString& caption, QWidget* parent = nullptr);
  // After exec answered Accepted: the name (trimmed) and the information.
  void GetValues(std::string& name, std::string& additional) const;
  QLineEdit* NameEdit() const { return name_; }
  QPlainTextEdit* AdditionalEdit() const { return additional_; }

 private:
  void OnOk();

  CBalloonTip balloon_;
  QLineEdit* name_;
  QPlainTextEdit* additional_;
};
