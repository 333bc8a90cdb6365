#include "manager/export/CsvLine.h"

#include <array>

namespace {

// Signs that make a spreadsheet read a value as a formula, and their full-width forms (＝ ＋ － ＠).
constexpr std::string_view kFormulaSigns = "=+-@";
constexpr std::array<std::string_view, 4> kWideFormulaStarts = {"\xEF\xBC\x9D", "\xEF\xBC\x8B", "\xEF\xBC\x8D",
                                                                "\xEF\xBC\xA0"};
// Whatever the chosen separator, a value holding one of these is quoted: the
// file may be read with another one.
constexpr std::string_view kQuotedCharacters = ",;\t\"\r\n";

bool NeedsQuotes(std::string_view value, std::string_view separator) {
  if (!separator.empty() && value.find(separator) != std::string_view::npos) return true;
  return value.find_first_of(kQuotedCharacters) != std::string_view::npos;
}

bool ReadsAsFormula(std::string_view value) {
  const std::size_t start = value.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  // The tab and CR guard the value where they stand, blanks or not before them.
  if (value.front() == '\t' || value.front() == '\r') return true;
  const std::string_view rest = value.substr(start);
  if (kFormulaSigns.find(rest.front()) != std::string_view::npos) return true;
  for (std::string_view wide : kWideFormulaStarts)
    if (rest.substr(0, wide.size()) == wide) return true;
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
