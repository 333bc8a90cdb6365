/*
 * Works out the row order for sorting a list by one column. The constructor finds the column's
 * kind from all its cells and turns each cell into a key of that kind; Order then sorts row
 * indexes by these keys and leaves the cells alone.
 */
#include "manager/shell/ListSorter.h"

#include <algorithm>
#include <numeric>

CListSorter::CListSorter(const std::vector<QString>& cells) : kind_(KindOf(cells)) {
  keys_.reserve(cells.size());
  for (const QString& cell : cells) keys_.push_back(MakeKey(cell));
}

std::vector<int> CListSorter::Order(bool ascending) const {
  std::vector<int> order(keys_.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps rows with equal keys in their given order, in both directions.
  std::stable_sort(order.begin(), order.end(), [&](int first, int second) {
    const Key& a = keys_[first];
    const Key& b = keys_[second];
    // Empty cells go last whether ascending or descending. Two empty cells count as equal, as the
    // sort requires.
    if (a.empty || b.empty) return !a.empty && b.empty;
    const int result = Compare(a, b);
    return ascending ? result < 0 : result > 0;
  });
  return order;
}

std::optional<double> CListSorter::ReadNumber(const QString& cell) {
  const QString text = cell.trimmed();
  int digits = 0;
  int points = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isDigit() && c.unicode() < 128)
      ++digits;
    else if (c == u'.')
      ++points;
    else if (!(i == 0 && (c == u'-' || c == u'+')))
      return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> CListSorter::ReadDate(const QString& cell) {
  const QString text = cell.trimmed();
  if (text.size() != 10 || text[2] != u'.' || text[5] != u'.') return std::nullopt;
  bool monthOk = false, dayOk = false, yearOk = false;
  const int month = text.mid(0, 2).toInt(&monthOk);
  const int day = text.mid(3, 2).toInt(&dayOk);
  const int year = text.mid(6, 4).toInt(&yearOk);
  if (!monthOk || !dayOk || !yearOk || month < 1 || month > 12 || day < 1 || day > 31 || year < 0) return std::nullopt;
  // Makes dates comparable as plain numbers: "04.01.2011", month first, becomes 20110401.
  return year * 10000 + month * 100 + day;
}

ListColumnKind CListSorter::KindOf(const std::vector<QString>& cells) {
  bool numbers = true;
  bool dates = true;
  bool anyFilled = false;
  for (const QString& cell : cells) {
    if (cell.trimmed().isEmpty()) continue;
    anyFilled = true;
    numbers = numbers && ReadNumber(cell).has_value();
    dates = dates && ReadDate(cell).has_value();
    // One filled cell that rules out the last kind left makes the whole column text.
    if (!numbers && !dates) return ListColumnKind::Text;
  }
  if (!anyFilled) return ListColumnKind::Text;
  return numbers ? ListColumnKind::Number : dates ? ListColumnKind::Date : ListColumnKind::Text;
}

CListSorter::Key CListSorter::MakeKey(const QString& cell) const {
  Key key;
  key.empty = cell.trimmed().isEmpty();
  if (key.empty) return key;
  switch (kind_) {
    case ListColumnKind::Number:
      // KindOf chose this kind only after each filled cell was read as a number, so the value is
      // there; the same holds for dates.
      key.value = *ReadNumber(cell);
      break;
    case ListColumnKind::Date:
      key.value = *ReadDate(cell);
      break;
    case ListColumnKind::Text:
      key.text = cell.toCaseFolded();
      break;
  }
  return key;
}

int CListSorter::Compare(const Key& first, const Key& second) const {
  if (kind_ == ListColumnKind::Text) {
    const int result = first.text.compare(second.text);
    return (result > 0) - (result < 0);
  }
  // Compares instead of subtracting, as a difference cut to int would make 1.5 and 1.2 equal.
  return (first.value > second.value) - (first.value < second.value);
}
