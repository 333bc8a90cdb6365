#pragma once
// CDlgOne: the small dialog in which the lookup forms take one name. OK with
// an empty or all-blank name shows the required-field balloon and keeps the
// dialog open; otherwise the dialog closes and GetText gives the name
// without the blanks around it.

#include <QDialog>
#include <string>

#include "manager/controls/BalloonTip.h"

class QLineEdit;

class CDlgOne : public QDialog {
  Q_OBJECT

 public:
  // The lookup forms take names of at most this many characters.
  static constexpr int kNameLimit = 50;

  CDlgOne(const std::string& caption, const std::string& text, QWidget* owner, int maxLength);
  ~CDlgOne() override;

  std::string GetText() const { return text_; }
  QLineEdit* NameEdit() const { return edit_; }
  CBalloonTip& Balloon() { return balloon_; }

 private:
  void OnOK();

  CBalloonTip balloon_;
  QLineEdit* edit_;
  std::string text_;
};
