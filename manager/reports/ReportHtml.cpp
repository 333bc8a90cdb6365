/*
 * Builds the HTML fragments of the reports as strings, without touching files or windows. The
 * table builders pass their texts through Escape, directly or through CellText and UserLine, and
 * return complete tables, which Fill can then put in place of a placeholder. There is no shared
 * state, so the functions can be called in any order.
 */
#include "manager/reports/ReportHtml.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>

#include "manager/controls/AccessLevelList.h"
#include "manager/controls/ClientFormats.h"
#include "manager/mail/MailDraft.h"

namespace {

constexpr const char* kTableEnd = "</TABLE>";

// For "ab  " the last kept character is at index 1, so two characters remain; a text of blanks
// alone gives an empty string. Blanks at the left stay.
std::string TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

// A cell's text as the tables write it: trimmed at the right, escaped, the
// blank filler when nothing is left.
std::string CellText(std::string_view text) {
  // Trimming comes before the test and the escaping, so a cell of blanks gets the filler, and the
  // filler's own "&" is never escaped.
  const std::string trimmed = TrimRight(text);
  return trimmed.empty() ? CReportHtml::kNbsp : CReportHtml::Escape(trimmed);
}

// Writes exactly `columns` cells: a shorter row is padded with filler cells and surplus texts are
// dropped, so the columns stay aligned with the headers. The last column has no right border class
// and the last row no bottom one.
std::string Cells(const std::vector<std::string>& row, std::size_t columns, bool lastRow) {
  std::string html;
  for (std::size_t column = 0; column < columns; ++column) {
    const bool lastColumn = column + 1 == columns;
    if (lastRow)
      html += lastColumn ? "<TD>" : "<TD  class=\"br\">";
    else
      html += lastColumn ? "<TD class=\"bb\">" : "<TD class=\"bb br\">";
    html += CellText(column < row.size() ? row[column] : std::string());
    html += "</TD>";
  }
  return html;
}

}  // namespace

// The bytes are read as UTF-8; invalid sequences come out as replacement characters.
std::string CReportHtml::Escape(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toHtmlEscaped().toStdString();
}

std::string CReportHtml::NbspIfEmpty(std::string_view text) {
  return TrimString(text).empty() ? kNbsp : std::string(text);
}

// The number of headers sets the width of the whole table; a list without headers gives rows
// without cells.
std::string CReportHtml::ListToHtml(const ReportTable& list) {
  const std::size_t columns = list.headers.size();
  std::string html = kTableStart;
  html += "<tr class=\"b h\">";
  for (std::size_t column = 0; column < columns; ++column) {
    html += column + 1 == columns ? "<TD class=\"bb\">" : "<TD class=\"bb br\">";
    html += Escape(list.headers[column]) + "</TD>";
  }
  html += "</TR>";
  for (std::size_t row = 0; row < list.rows.size(); ++row) {
    html += row % 2 == 0 ? "<TR class=\"a\">" : "<TR class=\"b\">";
    html += Cells(list.rows[row], columns, row + 1 == list.rows.size());
    html += "</TR>";
  }
  return html + kTableEnd;
}

// Period texts belong to the rows by index, so both must be in the same order. With three rows and
// two texts, the third row stands alone.
std::string CReportHtml::EmploymentToHtml(const ReportTable& list, const std::vector<std::string>& periodTexts) {
  static constexpr std::array<const char*, 5> kHeaderCells = {
      "<TD style=\"width: 10%;\" class=\"bb br\">", "<TD style=\"width: 7%;\" class=\"bb br\">",
      "<TD style=\"width: 10%;\" class=\"bb br\">", "<TD style=\"width: 13%;\" class=\"bb br\">",
      "<TD style=\"width: 60%;\" class=\"bb\">"};
  const std::size_t columns = list.headers.size();
  std::string html = kTableStart;
  html += "<TR class = \"b h\">";
  // The widths cover five columns; further headers get no header cell, although the rows below
  // still write all columns.
  for (std::size_t column = 0; column < std::min(columns, kHeaderCells.size()); ++column)
    html += std::string(kHeaderCells[column]) + Escape(list.headers[column]) + "</TD>";
  html += "</TR>";
  const std::string span = std::to_string(columns);
  for (std::size_t row = 0; row < list.rows.size(); ++row) {
    // Passes false even for the last row, so that it keeps its bottom border above the period
    // text.
    html += "<TR class = \"i\">" + Cells(list.rows[row], columns, false) + "</TR>";
    if (row >= periodTexts.size()) continue;
    html += row % 2 == 0 ? "<TR>" : "<TR class = \"b\">";
    html += row + 1 == list.rows.size() ? "<TD colspan = " + span + ">" : "<TD colspan = " + span + " class=\"bb\">";
    html += NbspIfEmpty(Escape(periodTexts[row])) + "</TD></TR>";
  }
  return html + kTableEnd;
}

bool CReportHtml::IsMailAddress(std::string_view address) {
  const std::string text(address);
  if (text.empty() || text.front() == '-' || !CMailDraft::IsSingleAddress(text)) return false;
  // Bytes of non-ASCII characters fail this range whether char is signed or not: they are negative
  // or above 0x7e.
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::string CReportHtml::MailLink(std::string_view address) {
  if (!IsMailAddress(address)) return Escape(address);
  // fromRawData does not copy the bytes, which is enough here because the encoding is finished
  // while address is still valid. The "@" is left as it is, whereas a "+" becomes "%2B".
  const QByteArray encoded =
      QByteArray::fromRawData(address.data(), static_cast<qsizetype>(address.size())).toPercentEncoding("@");
  return "<a href = \"mailto:" + encoded.toStdString() + "\">" + Escape(address) + "</a>";
}

std::string CReportHtml::Footer(DATE now) {
  return "Generated on " + FormatEnglishDate(now, "%A, %B %d, %Y") + " - " + FormatEnglishDate(now, "%H:%M:%S");
}

std::string CReportHtml::ReportDate(DATE date, bool anyDate) {
  return anyDate ? "n/a" : FormatEnglishDate(date, "%m.%d.%y");
}

// "Ann" and "Lee" give "Ann_Lee". Two blank names leave only "_", one character, and so the
// fallback; a single initial such as "A_" is kept.
std::string CReportHtml::ProfileOutputName(std::string_view firstName, std::string_view lastName) {
  std::string name = TrimString(firstName) + "_" + TrimString(lastName);
  return name.size() < 2 ? "ProfileScreen" : name;
}

std::string CReportHtml::UserLine(const RecruiterEntry& user) {
  const std::string level = CAccessLevelList().GetName(static_cast<unsigned>(user.accessLevel));
  // Trimming after joining removes the blank a missing first or last name would leave: " Lee"
  // becomes "Lee".
  const std::string name = TrimString(user.firstName + " " + user.lastName);
  return Escape(user.login) + " (" + Escape(name) + ") - " + Escape(level);
}

std::string CReportHtml::RecruitersTable(const std::vector<RecruiterEntry>& users) {
  std::string html = kTableStart;
  for (const RecruiterEntry& user : users) {
    html += "<TR class = \"b h\"><TD colspan = 2 valign = \"left\" class = \"bb\">" + UserLine(user);
    // A collection that is present but empty still gets its total line, with 0; without a
    // collection only the user line is written.
    if (user.hasStatuses) {
      LONG total = 0;
      for (const auto& [name, count] : user.statuses) {
        html += "<TR class = \"a\"><TD class = \"bb br\" width= 50%>" + Escape(name) + "</TD><TD class = \"bb\">" +
                std::to_string(count) + "</TD></TR>";
        total += count;
      }
      html += "<TR><TD><B>Total Candidates</B></TD><TD><B>" + std::to_string(total) + "</B></TD></TR>";
    }
    html += "</TD></TR>";
  }
  return html + kTableEnd;
}

// An empty placeholder would be found at every position and the loop would not end, hence the
// early return.
void CReportHtml::Fill(std::string& text, std::string_view placeholder, std::string_view value) {
  if (placeholder.empty()) return;
  // The search goes on behind the inserted value, so a value containing the placeholder is not
  // replaced again: "x" by "xx" turns "axbx" into "axxbxx".
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}
