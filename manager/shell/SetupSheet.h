#pragma once
// CSetupSheet: the user's "Setup" sheet: general options, the user's own mail
// account, the resume highlighting and the list row colours. OK keeps the
// sheet open on a page whose values are refused: the mail account when it
// was shown and a required field is empty, the general page when a value is
// out of range. The general page stores itself on OK; the setup command puts
// the other pages' values in and takes them out.

#include "ui/NavigationSheet.h"

class CPageCommon;
class CPageSetupSelection;
class CPageTableColor;
class CUser2Prop;

class CSetupSheet : public NavigationSheet {
  Q_OBJECT

 public:
  enum Page { kCommonPage, kMailPage, kSelectionPage, kTableColorPage };

  explicit CSetupSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = kCommonPage);

  CPageCommon* CommonPage() const { return common_; }
  CUser2Prop* MailPage() const { return mail_; }
  CPageSetupSelection* SelectionPage() const { return selection_; }
  CPageTableColor* TableColorPage() const { return tableColor_; }

  void accept() override;

 private:
  CPageCommon* common_;
  CUser2Prop* mail_;
  CPageSetupSelection* selection_;
  CPageTableColor* tableColor_;
};
