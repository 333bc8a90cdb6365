#pragma once
// CAboutDlg: "About Hirobe": the product line, a link to the product's home
// page and every module of the system with its version.

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

class CComponentVersions;

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  // (file, version) of each module: client, parsing, mail, data objects,
  // conversion, database engine, ODBC browsing, server list.
  static std::vector<std::pair<std::string, std::string>> ModuleRows(const CComponentVersions& versions);
};

inline constexpr const char* kHomePageAddress = "https://www.example.com/hirobe/";
