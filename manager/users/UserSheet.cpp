/*
 * Joins the two pages in a navigation sheet and lets OK through only when their checks pass. The
 * order of the AddPage calls must match kAccountPage and kMailPage.
 */
#include "manager/users/UserSheet.h"

#include <QIcon>

#include "manager/users/User1Prop.h"
#include "manager/users/User2Prop.h"
#include "manager/users/UserAccountRules.h"

CUserSheet::CUserSheet(QWidget* parent)
    : NavigationSheet("Properties", parent), account_(new CUser1Prop), mail_(new CUser2Prop) {
  setObjectName("UserSheet");
  AddPage(account_, QIcon(":/icons/id-card.svg"), "User Account");
  AddPage(mail_, QIcon(":/icons/mail.svg"), "Mail Account");
  resize(620, 440);
}

void CUserSheet::SetActivePage(int index) {
  // A balloon belongs to the page it points into.
  account_->HideBalloon();
  mail_->HideBalloon();
  NavigationSheet::SetActivePage(index);
}

void CUserSheet::accept() {
  if (CUserAccountRules::CheckAccount(account_->Values(), false) != AccountProblem::None) {
    // The switch comes first because SetActivePage hides both balloons, and would hide one that
    // CheckFields had just raised.
    SetActivePage(kAccountPage);
    account_->CheckFields();
    return;
  }
  if (WasShown(kMailPage) && !mail_->IsComplete()) {
    SetActivePage(kMailPage);
    mail_->CheckFields();
    return;
  }
  NavigationSheet::accept();
}
