#include "manager/export/CsvLine.h"

namespace {

constexpr std::string_view kFormulaStarts = "=+-@\t\r";

bool NeedsQuotes(std::string_view value, std::string_view separator) {
  if (!separator.empty() && value.find(separator) != std::string_view::npos) return true;
  return value.find_first_of("\"\r\n") != std::string_view::npos;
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
  if (!value.empty() && kFormulaStarts.find(value.front()) != std::string_view::npos) text = "'";
  text += value;
  if (!NeedsQuotes(text, separator)) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}
