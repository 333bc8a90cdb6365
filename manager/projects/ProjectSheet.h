#pragma once
// CProjectSheet: the property sheet of an existing project: "General Setup",
// "Owners", "Emails" and "Web Ad", chosen in a navigation bar. A page is
// built the first time it is shown; one never opened keeps the values the
// caller gave. OK checks the general page and ends with Accepted.

#include <QDialog>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class CProject1;
class CProject2;
class CProject3;
class CProjectWebAdDlg;
class QListWidget;
class QStackedWidget;

class CProjectSheet : public QDialog {
  Q_OBJECT

 public:
  CProjectSheet(IProject& project, const QString& caption, QWidget* parent = nullptr, int firstPage = 0);
  ~CProjectSheet() override;

  CProject1& General() const { return *general_; }
  CProject2& Owners() const { return *owners_; }
  CProject3& Mailboxes() const { return *mailboxes_; }
  CProjectWebAdDlg& WebAd() const { return *webAd_; }
  QListWidget* Navigation() const { return navigation_; }
  // Shows the page at this place, building it first when needed.
  void SetActivePage(int index);
  int ActivePage() const;
  bool IsOpened(int index) const { return opened_[index]; }

  void OnOk();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int pendingFirst_ = 0;
  CBalloonTip balloon_;
  CProject1* general_;
  CProject2* owners_;
  CProject3* mailboxes_;
  CProjectWebAdDlg* webAd_;
  QListWidget* navigation_;
  QStackedWidget* pages_;
  bool opened_[4] = {false, false, false, false};
};
