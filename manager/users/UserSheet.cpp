#include "manager/users/UserSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "manager/users/User1Prop.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserAccountRules.h"

CUserSheet::CUserSheet(QWidget* parent)
    : QDialog(parent),
      navigation_(new QListWidget),
      pages_(new QStackedWidget),
      account_(new CUser1Prop),
      mail_(new CUser2Prop) {
  setObjectName("UserSheet");
  setWindowTitle("Properties");
  navigation_->setObjectName("navigation");
  navigation_->setFixedWidth(120);
  navigation_->setViewMode(QListView::IconMode);
  navigation_->setIconSize(QSize(32, 32));
  navigation_->setMovement(QListView::Static);
  navigation_->setFlow(QListView::TopToBottom);
  navigation_->setGridSize(QSize(112, 64));
  navigation_->addItem(new QListWidgetItem(QIcon(":/icons/id-card.svg"), "User Account"));
  navigation_->addItem(new QListWidgetItem(QIcon(":/icons/mail.svg"), "Mail Account"));
  pages_->addWidget(account_);
  pages_->addWidget(mail_);
  connect(navigation_, &QListWidget::currentRowChanged, this, &CUserSheet::SetActivePage);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &CUserSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(navigation_);
  body->addWidget(pages_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);
  resize(620, 440);
  SetActivePage(kAccountPage);
}

void CUserSheet::SetActivePage(int index) {
  if (index < 0 || index > kMailPage) return;
  // A balloon belongs to the page it points into.
  account_->HideBalloon();
  mail_->HideBalloon();
  shown_[index] = true;
  pages_->setCurrentIndex(index);
  if (navigation_->currentRow() != index) navigation_->setCurrentRow(index);
}

int CUserSheet::ActivePage() const { return pages_->currentIndex(); }

void CUserSheet::accept() {
  if (CUserAccountRules::CheckAccount(account_->Values(), false) != AccountProblem::None) {
    SetActivePage(kAccountPage);
    account_->CheckFields();
    return;
  }
  if (shown_[kMailPage] && !mail_->IsComplete()) {
    SetActivePage(kMailPage);
    mail_->CheckFields();
    return;
  }
  QDialog::accept();
}
