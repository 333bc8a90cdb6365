#pragma once
// CAboutDlg: the client's "About Hirobe" (CAboutBox): its product line, the
// link to the product's home page and every module with its version.

#include "sharedgui/AboutBox.h"

class CAboutDlg : public CAboutBox {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};
