/*
 * Hands the shared about box the application title, the home page text and the client version.
 */
#include "manager/shell/AboutDlg.h"

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "sharedgui/ComponentVersions.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : CAboutBox(LoadResString(str::kAppTitle), LoadResString(str::kVisitHomePage), kClientVersion, parent) {
  setObjectName("AboutDlg");
}
