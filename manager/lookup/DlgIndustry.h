#pragma once
// CDlgIndustry: an industry's name and whether it takes part in parsing.
// OK with a blank name shows the required-field balloon and keeps the
// dialog open; otherwise the name is kept without the blanks around it.

#include <QDialog>
#include <string>

#include "manager/controls/BalloonTip.h"

class QCheckBox;
class QLineEdit;

class CDlgIndustry : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kNameLimit = 50;

  CDlgIndustry(const std::string& caption, const std::string& name, bool active, QWidget* owner);
  ~CDlgIndustry() override;

  void GetValues(std::string& name, bool& active) const;

  QLineEdit* NameEdit() const { return name_; }
  QCheckBox* ActiveCheck() const { return active_; }
  CBalloonTip& Balloon() { return balloon_; }

 private:
  void OnOK();

  CBalloonTip balloon_;
  QLineEdit* name_;
  QCheckBox* active_;
};
