/*
 * Decides from the file name alone which files the import reads, and builds texts for its log.
 * Extension() is the base of the format rules: IsWanted(), NotListedReason() and
 * NeedsWordProcessor() all compare its lower-case result, so they see a name in the same way.
 * Paths are split at "/" only. Nothing is kept between calls except a constant list of program
 * names.
 */
#include "manager/import/ImportRules.h"

#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "manager/controls/ClientFormats.h"
#include "text/Utf8.h"

namespace {

// Works byte by byte. The unsigned char parameter is needed because std::tolower is undefined for
// negative values, which the bytes of a non-ASCII name can be as plain char.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

}  // namespace

// The folder is cut off first, so that a dot in it does not count: "/a.b/readme" gives "",
// "/a/CV.PDF" gives ".pdf". A name that is only ".txt" counts as an extension as a whole.
std::string CImportRules::Extension(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string() : Lower(name.substr(dot));
}

bool CImportRules::IsWanted(std::string_view path, const ImportFormats& formats) {
  const std::string extension = Extension(path);
  if (extension == ".html" || extension == ".htm") return formats.html;
  if (extension == ".rtf" || extension == ".doc" || extension == ".odt") return formats.word;
  if (extension == ".pdf") return formats.pdf;
  if (extension == ".txt") return formats.text;
  return false;
}

std::optional<std::string> CImportRules::NotListedReason(std::string_view path, const ImportFormats& formats) {
  if (IsWanted(path, formats)) return std::nullopt;
  const std::string extension = Extension(path);
  if (extension.empty()) return "a file without an extension is not read";
  if (extension == ".docx" || extension == ".docm" || extension == ".dotx")
    return extension + " is not read: save it as .doc or .rtf";
  // A default ImportFormats has all four switches on, so this asks whether the format is read at
  // all. With pdf switched off, "cv.pdf" is told as not among the chosen formats, while "cv.png"
  // falls through to "is not read".
  if (IsWanted(path, ImportFormats{})) return extension + " is not among the chosen formats";
  return extension + " is not read";
}

bool CImportRules::NeedsWordProcessor(std::string_view path) { return Extension(path) == ".odt"; }

std::string CImportRules::WordProcessorOnlyText() { return ".odt needs LibreOffice for conversion"; }

std::string CImportRules::FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string CImportRules::FileNameOf(std::string_view path) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so a bare name comes back
  // whole.
  return std::string(path.substr(path.find_last_of('/') + 1));
}

std::string CImportRules::Shown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  char escape[8];
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = text::DecodeUtf8(text, pos);
    if (!c) {
      // Only this one byte is escaped and decoding starts again right after it, wherever the
      // decoder left pos. This also keeps the loop moving.
      pos = start + 1;
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[start]));
      shown += escape;
    } else if (*c == '\n') {
      shown += "\\n";
    } else if (*c == '\r') {
      shown += "\\r";
    } else if (*c == '\t') {
      shown += "\\t";
    } else if (*c < 0x20 || *c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(*c));
      shown += escape;
    } else if ((*c >= 0x80 && *c < 0xA0) || *c == 0x2028 || *c == 0x2029) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(*c));
      shown += escape;
    } else {
      shown.append(text.substr(start, pos - start));
    }
  }
  return shown;
}

// Only the text is compared: "/cv/" and "/CV/" match, but "/cv" and "/cv/" do not, so both sides
// need the same form, such as the one FolderOf() gives.
bool CImportRules::SameFolder(std::string_view first, std::string_view second) {
  // Case folding of the whole text, not only of ASCII letters.
  return QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()))
             .compare(QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size())), Qt::CaseInsensitive) ==
         0;
}

// The added count is named even when it is zero: 0 and 2 give "Imported 0 resumes, updated 2".
std::string CImportRules::ImportedText(int added, int updated) {
  std::string text = "Imported " + std::to_string(added) + (added == 1 ? " resume" : " resumes");
  if (updated > 0) text += ", updated " + std::to_string(updated);
  return text;
}

std::string CImportRules::OlderText(int older) {
  return "Not imported " + std::to_string(older) + (older == 1 ? " older resume" : " older resumes");
}

std::string CImportRules::NotStoredText(int refused) {
  return "Not stored " + std::to_string(refused) + (refused == 1 ? " resume" : " resumes");
}

// A single character counts as no rate here but not in RowSalaryOf(): "7" gives 0 here and 7
// there.
double CImportRules::SalaryOf(std::string_view rate) { return rate.size() <= 1 ? 0 : RowSalaryOf(rate); }

double CImportRules::RowSalaryOf(std::string_view rate) {
  // The copy gives atol the terminating null that a string_view does not promise. Reading stops at
  // the first character that is no digit: "85000.50" gives 85000, "85,000" gives 85 and "$85"
  // gives 0.
  return rate.empty() ? 0 : static_cast<double>(std::atol(std::string(rate).c_str()));
}

std::string CImportRules::RowIdentifier(DATE now, int row) {
  return FormatEnglishDate(now, "Manual %m/%d/%Y %H:%M:%S ") + std::to_string(row);
}

// A result of 0 means either a match at the first name or no match: for the names A and B, "b"
// gives 1 and "x" gives 0.
int CImportRules::MatchingIndex(const std::vector<std::string>& names, std::string_view text) {
  if (names.empty()) return -1;
  const QString wanted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (std::size_t i = 0; i < names.size(); ++i)
    if (QString::fromStdString(names[i]).compare(wanted, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return 0;
}

// Names are compared exactly here, letter case included. With "a" and "b" now and only "a" before,
// the result is 1.
std::optional<std::size_t> CImportRules::FirstNewName(const std::vector<std::string>& names,
                                                      const std::vector<std::string>& previous) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (std::find(previous.begin(), previous.end(), names[i]) == previous.end()) return i;
  return std::nullopt;
}

const std::vector<std::string>& CImportRules::OdbcAdministrators() {
  static const std::vector<std::string> programs = {"ODBCManageDataSourcesQ5",
                                                    "ODBCManageDataSourcesQ4",
                                                    "ODBCCreateDataSourceQ5",
                                                    "ODBCCreateDataSourceQ4",
                                                    "iodbcadm-gtk",
                                                    "gODBCConfig"};
  return programs;
}

std::string CImportRules::FindOdbcAdministrator() {
  for (const std::string& program : OdbcAdministrators()) {
    const QString path = QStandardPaths::findExecutable(QString::fromStdString(program));
    if (!path.isEmpty()) return path.toStdString();
  }
  return {};
}

// The names come from the same list that FindOdbcAdministrator() walks, so the message and the
// search stay in step.
std::string CImportRules::NoOdbcAdministratorText() {
  std::string names;
  for (const std::string& program : OdbcAdministrators()) names += (names.empty() ? "" : ", ") + program;
  return "No ODBC data source administrator is installed on this system (looked for " + names +
         "). Add the data source to the ODBC configuration (odbc.ini) instead.";
}

std::string CImportRules::ProcessText(int number, int count) {
  return "Import process   " + std::to_string(number) + "(" + std::to_string(count) + ")";
}
