#pragma once
// Where the HTML reports come from and go: the templates ("<name>.kvt") and
// their companion files ("Maket/": style sheet, pictures) among the client's
// read-only resources, and the written pages in a private reports folder
// under the client's temporary folder (mode 0700, owned by the user, never
// a symbolic link). Every file is written there under a sanitised name,
// created or truncated without following a symbolic link, mode 0600.

#include <optional>
#include <string>
#include <string_view>

class CReportFiles {
 public:
  // <resources>reports/ and <temporary folder>Reports/.
  CReportFiles();
  CReportFiles(std::string templateFolder, std::string outputFolder);

  // <template folder><name>.kvt
  std::string TemplatePath(std::string_view name) const;
  // The whole template; empty when it cannot be read.
  std::string ReadTemplate(std::string_view name) const;

  // Makes the reports folder when missing; false when it cannot be made or
  // is not a folder of the user's own (a symbolic link is refused).
  bool OpenOutputFolder() const;
  // Copies every file (no subfolder) of the companion folder into the
  // reports folder; one that cannot be copied is skipped.
  void CopyTemplateFiles() const;
  // Writes the page as "<sanitised name>.htm" into the reports folder; its
  // path, or nullopt when the file cannot be made (an existing symbolic
  // link in its place is not followed).
  std::optional<std::string> Write(std::string_view text, std::string_view outputName) const;
  // The path a page of that name is written to.
  std::string OutputPath(std::string_view outputName) const;

  const std::string& OutputFolder() const { return outputFolder_; }

 private:
  std::string templateFolder_;
  std::string outputFolder_;
};
