#pragma once
// CServerAboutDlg: "About Hirobe" of the server: its version line, a link to
// the maker's web site, and the server's program file and the libraries of
// the system with their versions.

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

class CComponentVersions;

class CServerAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CServerAboutDlg(QWidget* parent = nullptr);

  // (file, version) of the program and of each library, in the order the box
  // lists them.
  static std::vector<std::pair<std::string, std::string>> ModuleRows(const CComponentVersions& versions);
};
