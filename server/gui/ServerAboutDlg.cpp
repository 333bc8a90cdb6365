#include "server/gui/ServerAboutDlg.h"

namespace {
// The server's own version text; the list dates it by the program's file.
constexpr const char* kServerVersion = "Version 3.2. Last build on 09/05/10";
}  // namespace

CServerAboutDlg::CServerAboutDlg(QWidget* parent) : CAboutBox("Hirobe Server Version 3.2", "", kServerVersion, parent) {
  setObjectName("ServerAboutDlg");
}
