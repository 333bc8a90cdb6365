#include "manager/shell/AboutDlg.h"

#include "common/gui/ComponentVersions.h"
#include "manager/shell/StringTable.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CAboutBox(LoadResString(61559), LoadResString(61489), kClientVersion, parent) {
  setObjectName("AboutDlg");
}
