#pragma once
// CListSorter: the order of a record list's rows by one column. A column
// whose filled cells all read as numbers sorts by value, one whose filled
// cells all read as dates ("mm.dd.yyyy") sorts by date, any other column by
// text without regard to case. Empty cells always come last, in either
// direction; rows that compare equal keep their order.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ListColumnKind { Text, Number, Date };

class CListSorter {
 public:
  // The cells of the sorted column (UTF-8), in the rows' present order.
  explicit CListSorter(const std::vector<std::string_view>& cells);

  ListColumnKind Kind() const { return kind_; }

  // The rows' new order: element i is the present index of the row that
  // goes to position i.
  std::vector<int> Order(bool ascending) const;

  // The value of a number cell: optional blanks, a sign, digits with at most
  // one decimal point, optional blanks; nothing else.
  static std::optional<double> ReadNumber(std::string_view cell);
  // A "mm.dd.yyyy" cell as yyyymmdd, with month 1..12 and day 1..31.
  static std::optional<int> ReadDate(std::string_view cell);

 private:
  struct Key {
    bool empty = true;
    double value = 0;
    QString text;
  };

  static ListColumnKind KindOf(const std::vector<std::string_view>& cells);
  Key MakeKey(std::string_view cell) const;
  // -1, 0 or 1 of two filled keys, ascending.
  int Compare(const Key& first, const Key& second) const;

  ListColumnKind kind_;
  std::vector<Key> keys_;
};
