/*
 * Holds the entries in order and gives back, from each change, the row to select next. Duplicates
 * are looked for with a full scan, while a new entry's place comes from a binary search.
 */
#include "server/gui/ListEntries.h"

#include <algorithm>

namespace {

bool SortsBefore(const QString& left, const QString& right) {
  int order = QString::compare(left, right, Qt::CaseInsensitive);
  return order != 0 ? order < 0 : left < right;
}

}  // namespace

CListEntries CListEntries::FromLines(const std::vector<std::string>& lines) {
  CListEntries list;
  for (const std::string& line : lines) {
    QString entry = QString::fromStdString(line);
    if (!entry.isEmpty() && list.Find(entry) < 0) list.entries_.insert(list.SortedPlace(entry), entry);
  }
  return list;
}

int CListEntries::Find(const QString& text) const {
  // Edit can leave the list out of order, where a binary search could miss an entry.
  for (int i = 0; i < entries_.size(); ++i)
    if (QString::compare(entries_[i], text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int CListEntries::SortedPlace(const QString& text) const {
  auto place = std::upper_bound(entries_.begin(), entries_.end(), text, SortsBefore);
  return static_cast<int>(place - entries_.begin());
}

int CListEntries::Add(const QString& text) {
  changed_ = true;
  int existing = Find(text);
  if (existing >= 0) return existing;
  int place = SortedPlace(text);
  entries_.insert(place, text);
  return place;
}

int CListEntries::Edit(int position, const QString& text) {
  if (position < 0 || position >= entries_.size()) return -1;
  changed_ = true;
  // Removed before the search so that it cannot match itself: "abc" edited to "ABC" goes back to
  // the same position in the new spelling.
  entries_.removeAt(position);
  int existing = Find(text);
  if (existing >= 0) return existing;
  entries_.insert(position, text);
  return position;
}

int CListEntries::Remove(int position) {
  if (position < 0 || position >= entries_.size()) return -1;
  changed_ = true;
  entries_.removeAt(position);
  if (entries_.isEmpty()) return -1;
  // Removing row 2 selects row 1; removing row 0 selects the entry that moved up into row 0.
  return position == 0 ? 0 : position - 1;
}

std::string CListEntries::FileText() const {
  std::string text;
  for (const QString& entry : entries_) text += entry.toStdString() + "\r\n";
  return text;
}
