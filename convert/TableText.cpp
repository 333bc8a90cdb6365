#include "convert/TableText.h"

#include <vector>

namespace kvconvert {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> CellsOf(std::string_view row) {
  std::vector<std::string_view> cells;
  for (std::size_t start = 0;;) {
    const std::size_t end = row.find(kCellEnd, start);
    cells.push_back(Trimmed(row.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return cells;
    start = end + 1;
  }
}

}  // namespace

void AppendRowText(std::string_view row, std::string& out) {
  const std::vector<std::string_view> cells = CellsOf(row);
  bool severalLines = false;
  for (std::string_view cell : cells) severalLines = severalLines || cell.find('\n') != std::string_view::npos;
  const std::size_t start = out.size();
  for (std::string_view cell : cells) {
    if (severalLines) {
      if (cell.empty()) continue;
      out.append(cell);
      out += '\n';
    } else {
      // Empty cells keep their place between others, as in the table.
      if (out.size() > start) out += '\t';
      out.append(cell);
    }
  }
  if (severalLines) return;
  while (out.size() > start && out.back() == '\t') out.pop_back();
  if (out.size() > start) out += '\n';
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
