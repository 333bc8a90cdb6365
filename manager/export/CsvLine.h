#pragma once
// CCsvLine: one line of a delimited export file. Every value is followed by
// the separator, the last one too, and the line ends with CR LF. A value is
// quoted as RFC 4180 asks (its quotes doubled) when it holds the separator, a
// comma, semicolon, tab, quote, CR or LF, whatever the separator, since the
// file may be opened with another one. A value that a spreadsheet would read
// as a formula (beginning, after any white space, with "=", "+", "-", "@" or
// their full-width forms, or with a tab or CR) gets a leading "'" so that it
// is shown as text instead of being run.

#include <string>
#include <string_view>

class CCsvLine {
 public:
  explicit CCsvLine(std::string separator);

  // Appends the value, guarded and quoted, and the separator.
  void Append(std::string_view value);
  // The line so far with its CR LF.
  std::string Text() const;

  // The value as it is written between two separators.
  static std::string Field(std::string_view value, std::string_view separator);

 private:
  std::string separator_;
  std::string line_;
};
