#pragma once
// Where the client keeps its files. Writable data lies in the program folder,
// $KV_HOME/manager/ (see DataHome); the files the client ships read-only
// (the home page template, the help) lie in the resources folder. Every
// folder name ends in "/".

#include <string>

// $KV_HOME/manager/.
std::string GetAppFolder();
// <program folder>Common Data/Temp/, made (mode 0700) when missing.
std::string GetTempFolder();

class CAppPaths {
 public:
  CAppPaths() = default;
  virtual ~CAppPaths() = default;

  // <program folder>Common Data/Data/: the spell checker's lexicon.
  std::string GetDataFolder() const;
  // The read-only resources: <prefix>/share/hirobe/ beside an installed
  // program (<prefix>/bin), else the build tree's resources/ beside bin/.
  std::string GetResourcesFolder() const;
  // <program folder>Common Data/Files/: files the client generates.
  std::string GetFilesFolder() const;
  std::string GetMainHtmlPath() const;      // <resources>main.htm
  std::string GetTempHtmlPath() const;      // <files>temp.htm
  std::string GetSpellLexiconPath() const;  // <data>SpellUS.lex
  std::string GetHelpPath() const;          // <resources>help/index.html
  std::string GetQuickStartPath() const;    // <resources>help/quickstart.html
  std::string GetLogFolder() const;         // <program folder>LogsApp/: the daily log

  // The resources folder for a program in `programFolder` (ending in "/"):
  // share/hirobe/ when `installed`, else resources/, both one level up.
  static std::string ResourcesFolderFor(const std::string& programFolder, bool installed);

  // The whole file into `text`; false (and `text` empty) when it cannot be
  // opened or read to its end.
  static bool ReadTextFile(const std::string& path, std::string& text);
  // Creates or truncates the file, readable by its owner only, and writes the
  // text; a file that cannot be created (or a link in its place) is skipped
  // silently.
  static void WriteTextFile(const std::string& path, const std::string& text);
};
