#include "convert/TableText.h"

#include <algorithm>
#include <cstring>

namespace kvconvert {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One cell of a row in text: [begin, end) up to the next kCellEnd or the
// end of the text, and its text without the blanks around it.
struct Cell {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string_view trimmed;
};

Cell CellAt(std::string_view text, std::size_t begin) {
  const std::size_t end = std::min(text.find(kCellEnd, begin), text.size());
  return {begin, end, Trimmed(text.substr(begin, end - begin))};
}

// Whether some cell of the row holds several lines (a single cell is laid
// out the same either way, so a row without marks is not looked through).
bool HasCellOfSeveralLines(std::string_view row) {
  if (row.find(kCellEnd) == std::string_view::npos) return false;
  for (std::size_t at = 0; at <= row.size();) {
    const Cell cell = CellAt(row, at);
    if (cell.trimmed.find('\n') != std::string_view::npos) return true;
    at = cell.end + 1;
  }
  return false;
}

}  // namespace

// Each cell's output ends no later than the mark that follows it (or one
// place past the text, for the last line break), so the row is laid out
// from front to back over itself.
void LayOutRow(std::string& text, std::size_t start) {
  const bool severalLines = HasCellOfSeveralLines(std::string_view(text).substr(start));
  std::size_t written = start;
  const auto put = [&](char c) {
    if (written < text.size())
      text[written] = c;
    else
      text.push_back(c);
    ++written;
  };
  for (std::size_t at = start, end = text.size(); at <= end;) {
    const Cell cell = CellAt(text, at);
    at = cell.end + 1;
    if (severalLines && cell.trimmed.empty()) continue;
    // Empty cells keep their place between others, as in the table.
    if (!severalLines && written > start) put('\t');
    std::memmove(text.data() + written, cell.trimmed.data(), cell.trimmed.size());
    written += cell.trimmed.size();
    if (severalLines) put('\n');
  }
  if (!severalLines) {
    while (written > start && text[written - 1] == '\t') --written;
    if (written > start) put('\n');
  }
  text.resize(written);
}

void AppendRowText(std::string_view row, std::string& out) {
  const std::size_t start = out.size();
  out.append(row);
  LayOutRow(out, start);
}

std::string TextWithTableRows(std::string_view marked) {
  std::string text;
  text.reserve(marked.size());
  for (std::size_t at = 0; at < marked.size();) {
    const std::size_t rowEnd = marked.find(kRowEnd, at);
    const std::string_view chunk = marked.substr(at, rowEnd == std::string_view::npos ? rowEnd : rowEnd - at);
    const std::size_t firstCellEnd = chunk.find(kCellEnd);
    // Text after the last row is text, unless a row was cut short in it.
    if (rowEnd == std::string_view::npos && firstCellEnd == std::string_view::npos) {
      text.append(chunk);
      break;
    }
    const std::size_t lineEnd = chunk.rfind('\n', firstCellEnd);
    const std::size_t rowStart = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    text.append(chunk.substr(0, rowStart));
    AppendRowText(chunk.substr(rowStart), text);
    at += chunk.size() + 1;
  }
  return text;
}

}  // namespace kvconvert
