/*
 * Builds the four-page setup sheet, adding the pages in the order of the Page enum that accept()
 * addresses them by, and decides on OK whether it may close.
 */
#include "manager/shell/SetupSheet.h"

#include <QIcon>

#include "manager/shell/PageCommon.h"
#include "manager/shell/PageSetupSelection.h"
#include "manager/shell/PageTableColor.h"
#include "manager/users/User2Prop.h"

CSetupSheet::CSetupSheet(const QString& caption, QWidget* parent, int firstPage)
    : NavigationSheet(caption, parent),
      common_(new CPageCommon),
      mail_(new CUser2Prop),
      selection_(new CPageSetupSelection),
      tableColor_(new CPageTableColor) {
  setObjectName("SetupSheet");
  AddPage(common_, QIcon(":/icons/settings.svg"), "General");
  AddPage(mail_, QIcon(":/icons/mail.svg"), "Mail Account");
  AddPage(selection_, QIcon(":/icons/tag.svg"), "Resume selection");
  AddPage(tableColor_, QIcon(":/icons/columns-3.svg"), "Table colors");
  SetActivePage(firstPage);
  resize(640, 560);
}

void CSetupSheet::accept() {
  // A page the user never opened cannot hold the sheet open.
  if (WasShown(kMailPage) && !mail_->IsComplete()) {
    SetActivePage(kMailPage);
    if (!mail_->CheckFields()) return;
  }
  // Runs after the mail check, so a refused mail account leaves the general options unapplied.
  if (WasShown(kCommonPage) && !common_->Apply()) {
    SetActivePage(kCommonPage);
    return;
  }
  mail_->HideBalloon();
  NavigationSheet::accept();
}
