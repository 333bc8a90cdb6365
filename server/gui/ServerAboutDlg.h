#pragma once
// CServerAboutDlg: "About Hirobe" of the server (CAboutBox): its version
// line, a link to the maker's web site, and the server's program file and the
// libraries of the system with their versions.

#include "sharedgui/AboutBox.h"

class CServerAboutDlg : public CAboutBox {
  Q_OBJECT

 public:
  explicit CServerAboutDlg(QWidget* parent = nullptr);
};
