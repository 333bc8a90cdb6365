#include "manager/export/CsvLine.h"

#include <QString>
#include <QStringView>

namespace {

// Signs that make a spreadsheet read a value as a formula, and their full-width forms.
constexpr QStringView kFormulaSigns = u"=+-@\uFF1D\uFF0B\uFF0D\uFF20";
// Whatever the chosen separator, a value holding one of these is quoted: the
// file may be read with another one.
constexpr std::string_view kQuotedCharacters = ",;\t\"\r\n";

bool NeedsQuotes(std::string_view value, std::string_view separator) {
  if (!separator.empty() && value.find(separator) != std::string_view::npos) return true;
  return value.find_first_of(kQuotedCharacters) != std::string_view::npos;
}

bool ReadsAsFormula(std::string_view value) {
  if (value.empty()) return false;
  // A leading tab or CR guards the value whatever follows.
  if (value.front() == '\t' || value.front() == '\r') return true;
  // Spreadsheets pass over any white space before the sign, not only blanks:
  // no-break and ideographic spaces, vertical tabs, line breaks.
  const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  for (QChar c : text)
    if (!c.isSpace()) return kFormulaSigns.contains(c);
  return false;
}

}  // namespace

CCsvLine::CCsvLine(std::string separator) : separator_(std::move(separator)) {}

void CCsvLine::Append(std::string_view value) {
  line_ += Field(value, separator_);
  line_ += separator_;
}

std::string CCsvLine::Text() const { return line_ + "\r\n"; }

std::string CCsvLine::Field(std::string_view value, std::string_view separator) {
  std::string text;
  if (ReadsAsFormula(value)) text = "'";
  text += value;
  if (!NeedsQuotes(text, separator)) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
