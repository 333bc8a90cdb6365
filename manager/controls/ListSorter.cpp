/*
 * Computes a row order without moving any rows. The constructor settles one kind for the whole
 * column, then turns each cell into a key of that kind, and Order sorts row indexes by those keys.
 * The keys hold their own values, so the cells are needed only during construction and one sorter
 * can answer both directions.
 */
#include "manager/controls/ListSorter.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// The result is a view into the caller's characters, empty for a cell of blanks only. For "  7 "
// the first and last filled positions are both 2, so the length is 1.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two or four digits as a number.
int Digits(std::string_view text) {
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

// kind_ must be set before the keys are made, as MakeKey chooses by it.
CListSorter::CListSorter(const std::vector<std::string_view>& cells) : kind_(KindOf(cells)) {
  keys_.reserve(cells.size());
  for (std::string_view cell : cells) keys_.push_back(MakeKey(cell));
}

std::vector<int> CListSorter::Order(bool ascending) const {
  std::vector<int> order(keys_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int first, int second) {
    const Key& a = keys_[first];
    const Key& b = keys_[second];
    // Decided before the direction is looked at, so empty cells stay last when descending too; two
    // empty cells count as equal. Cells "10", "", "9" give {2, 0, 1} ascending and {0, 2, 1}
    // descending.
    if (a.empty || b.empty) return !a.empty && b.empty;
    const int result = Compare(a, b);
    // Descending asks for "greater" instead of negating "less": equal rows must answer false both
    // ways, or the comparison would break the rules of stable_sort.
    return ascending ? result < 0 : result > 0;
  });
  return order;
}

std::optional<double> CListSorter::ReadNumber(std::string_view cell) {
  std::string_view text = Trimmed(cell);
  // from_chars reads a minus sign but no plus sign.
  const bool plus = !text.empty() && text.front() == '+';
  if (plus) text.remove_prefix(1);
  int digits = 0;
  int points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDigit(text[i]))
      ++digits;
    else if (text[i] == '.')
      ++points;
    else if (!(i == 0 && text[i] == '-' && !plus))
      return std::nullopt;
  }
  // Refuses "-", "." and "1.2.3". Exponents and words such as "inf", which from_chars would
  // accept, already failed on their letters.
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A value out of double's range is refused as well, which makes the whole column text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> CListSorter::ReadDate(std::string_view cell) {
  const std::string_view text = Trimmed(cell);
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!IsDigit(text[i])) return std::nullopt;
  const int month = Digits(text.substr(0, 2));
  const int day = Digits(text.substr(3, 2));
  const int year = Digits(text.substr(6, 4));
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  // "03.15.2024" becomes 20240315, so comparing the numbers compares the dates. The day is not
  // checked against its month: "02.30.2024" passes as 20240230.
  return year * 10000 + month * 100 + day;
}

// One filled cell that is neither kind is enough to make the column text. A date has two points
// and so never reads as a number.
ListColumnKind CListSorter::KindOf(const std::vector<std::string_view>& cells) {
  bool numbers = true;
  bool dates = true;
  bool anyFilled = false;
  for (std::string_view cell : cells) {
    if (Trimmed(cell).empty()) continue;
    anyFilled = true;
    numbers = numbers && ReadNumber(cell).has_value();
    dates = dates && ReadDate(cell).has_value();
    if (!numbers && !dates) return ListColumnKind::Text;
  }
  if (!anyFilled) return ListColumnKind::Text;
  return numbers ? ListColumnKind::Number : dates ? ListColumnKind::Date : ListColumnKind::Text;
}

CListSorter::Key CListSorter::MakeKey(std::string_view cell) const {
  Key key;
  key.empty = Trimmed(cell).empty();
  if (key.empty) return key;
  switch (kind_) {
    case ListColumnKind::Number:
      // Safe to dereference: KindOf picks Number or Date only after every filled cell was read
      // that way.
      key.value = *ReadNumber(cell);
      break;
    case ListColumnKind::Date:
      key.value = *ReadDate(cell);
      break;
    case ListColumnKind::Text:
      key.text = QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())).toCaseFolded();
      break;
  }
  return key;
}

int CListSorter::Compare(const Key& first, const Key& second) const {
  if (kind_ == ListColumnKind::Text) {
    const int result = first.text.compare(second.text);
    return (result > 0) - (result < 0);
  }
  return (first.value > second.value) - (first.value < second.value);
}
