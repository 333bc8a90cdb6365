#pragma once
// The pieces the HTML reports are made of, worked out without a window: the
// escaping of every value, the tables built from a list's texts, the mail
// link, the footer, the dates and the output name of a profile. Every text
// that comes from the database or the user passes Escape before it joins
// the page, so that a name such as "<script>" shows as text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/Types.h"

// The texts of a list as it is shown: its column headers and its rows.
struct ReportTable {
  std::vector<std::string> headers;
  std::vector<std::vector<std::string>> rows;
};

// One user of the recruiters report: the user line and, when the user has
// a status collection, each status with its number of candidates.
struct RecruiterEntry {
  std::string login;
  std::string firstName;
  std::string lastName;
  SHORT accessLevel = 0;
  bool hasStatuses = false;
  std::vector<std::pair<std::string, LONG>> statuses;
};

class CReportHtml {
 public:
  // The blank filler, as the report pages write it (no semicolon).
  static constexpr const char* kNbsp = "&nbsp";
  // The opening of every table the reports write.
  static constexpr const char* kTableStart = "<table style=\"width: 100%;\" cellpadding=\"0\" cellspacing=\"0\">";

  // The text with &, <, > and " written as entities.
  static std::string Escape(std::string_view text);
  // kNbsp for a text that is empty after trimming both ends, else the text.
  static std::string NbspIfEmpty(std::string_view text);

  // The list as an HTML table: a header row, then the rows in alternating
  // classes, cells trimmed at the right, escaped, an empty cell kNbsp.
  static std::string ListToHtml(const ReportTable& list);
  // The employment history list as an HTML table: each row followed, while
  // a period text is given for it, by that text across all columns.
  static std::string EmploymentToHtml(const ReportTable& list, const std::vector<std::string>& periodTexts);

  // True for one plain mail address (local part, "@", domain) of printable
  // characters, without blanks, quotes, brackets, separators or a leading "-".
  static bool IsMailAddress(std::string_view address);
  // A mailto link for a plain address (percent-encoded in the link, escaped
  // in the text); any other text escaped, without a link.
  static std::string MailLink(std::string_view address);

  // "Generated on <day, month dd, yyyy> - <hh:mm:ss>" of the moment.
  static std::string Footer(DATE now);
  // "mm.dd.yy" of the date; "n/a" for any date.
  static std::string ReportDate(DATE date, bool anyDate);
  // The first and the last name, each trimmed, joined by "_"; "ProfileScreen"
  // when that is shorter than two characters.
  static std::string ProfileOutputName(std::string_view firstName, std::string_view lastName);

  // "login (first last) - level name", escaped; a missing name leaves no blank.
  static std::string UserLine(const RecruiterEntry& user);
  // The table of the recruiters report: per user the user line, then the
  // user's statuses with their counts and the total.
  static std::string RecruitersTable(const std::vector<RecruiterEntry>& users);

  // Replaces every occurrence of the placeholder in the text.
  static void Fill(std::string& text, std::string_view placeholder, std::string_view value);
};
