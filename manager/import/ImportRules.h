#pragma once
// The plain rules of the file import: which files a folder scan lists, when
// the log names a new folder, and the texts of the run's closing lines.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "com/Types.h"

// The four format switches of the resume files page.
struct ImportFormats {
  bool word = true;  // .doc, .rtf, .odt
  bool pdf = true;   // .pdf
  bool text = true;  // .txt
  bool html = true;  // .htm, .html

  bool Any() const { return word || pdf || text || html; }
};

class CImportRules {
 public:
  // The extension after the last dot of the file name, in lower case, with the dot; "" without one.
  static std::string Extension(std::string_view path);
  // True when the file's extension (any letter case) belongs to a switched-on format.
  static bool IsWanted(std::string_view path, const ImportFormats& formats);
  // Why a folder scan does not list a file of this name: a format the import
  // does not read (with what to do for the newer Word formats), or one
  // switched off on the page; nothing for a file it lists.
  static std::optional<std::string> NotListedReason(std::string_view path, const ImportFormats& formats);
  // True for a format that only the word processor (LibreOffice) converts,
  // not the text extractor: OpenDocument text (.odt).
  static bool NeedsWordProcessor(std::string_view path);
  // Why a file of such a format is skipped when the text extractor converts.
  static std::string WordProcessorOnlyText();
  // The folder part of a path, with its trailing "/"; "" for a bare name.
  static std::string FolderOf(std::string_view path);
  // The name part of a path, after its last "/".
  static std::string FileNameOf(std::string_view path);
  // A file name or path as the logs and the list show it: control
  // characters and line and paragraph separators escaped ("\n", "\r",
  // "\t", "\x1B", "\u0085", "\u2028"), as are bytes that are no UTF-8
  // ("\xFF"), so that a name can neither break a line nor hide in one.
  static std::string Shown(std::string_view text);
  // True when two folders name the same one (letter case aside).
  static bool SameFolder(std::string_view first, std::string_view second);
  // "Imported 1 resume", else "Imported N resumes", for the candidates added;
  // with ", updated M" when M stored ones were updated.
  static std::string ImportedText(int added, int updated);
  // "Not imported N older resume(s)": documents older than the stored resumes.
  static std::string OlderText(int older);
  // "Not stored N resume(s)": candidates the database refused.
  static std::string NotStoredText(int refused);
  // The rate as whole salary: its leading number when the text has more than
  // one character, else 0.
  static double SalaryOf(std::string_view rate);
  // The rate of a row of an ODBC source as whole salary: its leading number
  // when the text is not empty, else 0.
  static double RowSalaryOf(std::string_view rate);
  // What a candidate of an ODBC row is sent from and to: "Manual
  // mm/dd/yyyy hh:mm:ss " and the row's number from 1.
  static std::string RowIdentifier(DATE now, int row);
  // The position of the first name equal to the text (letter case aside);
  // the first position when none is, -1 for no name.
  static int MatchingIndex(const std::vector<std::string>& names, std::string_view text);
  // The position of the first name that is not among the previous ones.
  static std::optional<std::size_t> FirstNewName(const std::vector<std::string>& names,
                                                 const std::vector<std::string>& previous);
  // The ODBC administrator programs looked for, in order of preference.
  static const std::vector<std::string>& OdbcAdministrators();
  // The full path of the first one on PATH; empty when none is installed.
  static std::string FindOdbcAdministrator();
  static std::string NoOdbcAdministratorText();
  // "Import process   i(n)".
  static std::string ProcessText(int number, int count);
};
