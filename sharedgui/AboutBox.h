#pragma once
// CAboutBox: "About Hirobe" as both programs show it: the program's product
// line in bold, a link to the product's home page, and every module of this
// installation with its version (CComponentVersions), each name and version
// shown whole.

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

class CComponentVersions;

inline constexpr const char* kHomePageAddress = "https://www.example.com/hirobe/";

class CAboutBox : public QDialog {
  Q_OBJECT

 public:
  // `productLine`: the bold first line. `linkText`: the link's text and
  // tooltip; empty shows the address itself. `programVersion`: the running
  // program's version text.
  CAboutBox(const std::string& productLine, const std::string& linkText, const std::string& programVersion,
            QWidget* parent = nullptr);

  // (file, version) of each module: program, parsing, mail, data objects,
  // conversion, database engine, ODBC browsing, server list.
  static std::vector<std::pair<std::string, std::string>> ModuleRows(const CComponentVersions& versions);
};
