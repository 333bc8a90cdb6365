#include "manager/shell/AboutDlg.h"

#include "common/gui/ComponentVersions.h"
#include "manager/shell/StringIds.h"
#include "manager/shell/StringTable.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : CAboutBox(LoadResString(str::kAppTitle), LoadResString(str::kVisitHomePage), kClientVersion, parent) {
  setObjectName("AboutDlg");
}
