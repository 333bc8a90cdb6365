/*
 * Builds the rows of a candidate's children as text, joins them into one array literal for a save
 * call, and reads the ids out of the call's answer. Rows keep the order in which they were added,
 * and an id is looked up by that same row number, so a caller has to remember which child went
 * into which row. Deleted and stored children share the one numbering.
 */
#include "flow/ChildRows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "com/OleDate.h"
#include "common/MessageTable.h"

namespace {

// A parameter's value as the engine sends it as text: NULL for an empty
// value, integers in decimal, reals with every digit, dates as
// "YYYY-MM-DD HH:MM:SS", texts up to their first zero character.
std::optional<std::string> TextOf(const Variant& value) {
  switch (value.vt()) {
    case VT_EMPTY:
    case VT_NULL:
      return std::nullopt;
    case VT_I2:
      return std::to_string(value.iVal());
    case VT_I4:
      return std::to_string(value.lVal());
    case VT_R8: {
      char text[40];
      // Seventeen significant digits let a double come back unchanged when parsed: 0.1 is sent as
      // 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", value.dblVal());
      return text;
    }
    case VT_DATE: {
      const std::optional<DateParts> parts = DateToParts(value.date());
      if (!parts) throw TextError("Date value out of range.");
      char text[32];
      std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts->year, parts->month, parts->day,
                    parts->hour, parts->minute, parts->second);
      return text;
    }
    case VT_BSTR:
      return value.bstrVal().UpToFirstZero().str();
    default: {
      Variant text;
      if (FAILED(value.ChangeType(VT_BSTR, &text)))
        throw TextError("Application uses a value of the wrong type for the current operation.");
      return text.bstrVal().UpToFirstZero().str();
    }
  }
}

// An element of an array literal: NULL, or the text quoted with its quotes
// and backslashes escaped.
void AppendElement(std::string& literal, const std::optional<std::string>& text) {
  // Only the null marker goes out unquoted. Quoting everything else keeps a text that reads NULL,
  // an empty text, or one with commas or braces a plain element; a"b becomes "a\"b".
  if (!text) {
    literal += "NULL";
    return;
  }
  literal += '"';
  for (char c : *text) {
    if (c == '"' || c == '\\') literal += '\\';
    literal += c;
  }
  literal += '"';
}

}  // namespace

void ChildRows::AddDeleted(LONG id) { rows_.push_back({"1", std::to_string(id)}); }

void ChildRows::AddStored(IDbases& inputs) {
  Row row{"0"};
  LONG count = 0;
  ThrowIfFailed(inputs.get_Count(&count));
  for (LONG position = 0; position < count; ++position) {
    Variant item;
    ThrowIfFailed(inputs.Item(Variant(position), &item));
    ComPtr<IDbase> entry = QueryTo<IDbase>(item.pdispVal());
    if (!entry) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IDbase"));
    SHORT direction = 0;
    ThrowIfFailed(entry->get_ParameterDirectionEnum(&direction));
    if (direction == 2) continue;  // an output
    Variant value;
    ThrowIfFailed(entry->get_Value(&value));
    row.push_back(TextOf(value));
  }
  // Appended only once every input has been read, so a failure above leaves the rows as they were.
  rows_.push_back(std::move(row));
}

// PostgreSQL rejects sub-arrays of unequal length, so shorter rows are padded with NULL up to the
// widest: a delete of id 7 beside a row of four goes out as {"1","7",NULL,NULL}.
std::string ChildRows::ArrayText() const {
  std::size_t width = 0;
  for (const Row& row : rows_) width = std::max(width, row.size());
  std::string literal = "{";
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    literal += r ? ",{" : "{";
    for (std::size_t i = 0; i < width; ++i) {
      if (i) literal += ',';
      AppendElement(literal, i < rows_[r].size() ? rows_[r][i] : std::nullopt);
    }
    literal += '}';
  }
  return literal + "}";
}

// Replaces the ids of an earlier answer. "{12,NULL,15}" gives 12, -1, 15; an answer that is not
// text, or is "{}", leaves no ids, and IdAt then gives -1 for each row.
void ChildRows::TakeIds(const Variant& answer) {
  ids_.clear();
  const std::string text = answer.vt() == VT_BSTR ? answer.bstrVal().str() : std::string();
  const std::size_t open = text.find('{');
  const std::size_t close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) return;
  std::istringstream elements(text.substr(open + 1, close - open - 1));
  for (std::string element; std::getline(elements, element, ',');)
    ids_.push_back(element == "NULL" ? -1 : static_cast<LONG>(std::strtol(element.c_str(), nullptr, 10)));
}

LONG ChildRows::IdAt(std::size_t row) const { return row < ids_.size() ? ids_[row] : -1; }
