#pragma once
// CListEntries: the entries of a filter list file as the list editor shows
// them: kept as typed, no two equal when letter case is ignored, sorted when
// read and added (an edited entry keeps its place), and marked changed by
// every Add, Edit and Remove. It knows no window.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class CListEntries {
 public:
  // The lines of a list file in file order: the first spelling of each entry
  // is kept, empty lines are skipped.
  static CListEntries FromLines(const std::vector<std::string>& lines);

  const QStringList& Entries() const { return entries_; }
  bool IsChanged() const { return changed_; }
  // The position of the entry equal to text ignoring case, -1 when none.
  int Find(const QString& text) const;

  // Adds text at its sorted place unless an equal entry is there; returns
  // the position of the new or the existing entry.
  int Add(const QString& text);
  // Replaces the entry at position with text, in the same place, unless
  // another entry equals text: the edited entry is then merged into it.
  // Returns the position of the entry to select.
  int Edit(int position, const QString& text);
  // Removes the entry at position; returns the position to select: the
  // entry before it, the new first entry, or -1 when the list is empty.
  int Remove(int position);

  // The file's new content: every entry followed by CR LF.
  std::string FileText() const;

 private:
  // The sorted place of text among entries that are themselves sorted.
  int SortedPlace(const QString& text) const;

  QStringList entries_;
  bool changed_ = false;
};
