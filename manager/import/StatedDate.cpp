#include "manager/import/StatedDate.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "com/OleDate.h"

namespace {

// Lines looked at from each end of the text: a letter's date and a resume's
// "updated" line stand there, and a date deeper inside is a job's.
constexpr std::size_t kEndLines = 8;
constexpr int kFirstYear = 1980;

const QString kMonth = QStringLiteral(
    "(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|sept?(?:ember)?|oct(?:ober)?|"
    "nov(?:ember)?|dec(?:ember)?)\\.?");

// The expressions are made once per thread: the import prepares files on
// several at once, and a QRegularExpression is not to be shared between them.
QRegularExpression Whole(const QString& pattern) {
  return QRegularExpression("^" + pattern + "$", QRegularExpression::CaseInsensitiveOption);
}

int MonthNumber(const QString& name) {
  static const QStringList starts = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
  return static_cast<int>(starts.indexOf(name.left(3).toLower())) + 1;
}

// A day of a month; day 0 stands for the month's last day.
struct StatedDay {
  int year = 0, month = 0, day = 0;
};

std::optional<StatedDay> FullDate(const QString& text) {
  static const QString weekday = "(?:(?:mon|tue|tues|wed|wednes|thu|thur|thurs|fri|sat|satur|sun)(?:day)?\\.?,?\\s+)?";
  static const QString ordinal = "(\\d{1,2})(?:st|nd|rd|th)?";
  thread_local const QRegularExpression monthFirst = Whole(weekday + kMonth + "\\s+" + ordinal + ",?\\s+(\\d{4})");
  thread_local const QRegularExpression dayFirst = Whole(weekday + ordinal + "\\s+" + kMonth + ",?\\s+(\\d{4})");
  thread_local const QRegularExpression iso = Whole("(\\d{4})-(\\d{2})-(\\d{2})");
  thread_local const QRegularExpression slashes = Whole("(\\d{1,2})/(\\d{1,2})/(\\d{4})");
  if (QRegularExpressionMatch m = monthFirst.match(text); m.hasMatch())
    return StatedDay{m.captured(3).toInt(), MonthNumber(m.captured(1)), m.captured(2).toInt()};
  if (QRegularExpressionMatch m = dayFirst.match(text); m.hasMatch())
    return StatedDay{m.captured(3).toInt(), MonthNumber(m.captured(2)), m.captured(1).toInt()};
  if (QRegularExpressionMatch m = iso.match(text); m.hasMatch())
    return StatedDay{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
  if (QRegularExpressionMatch m = slashes.match(text); m.hasMatch())
    return StatedDay{m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt()};
  return std::nullopt;
}

std::optional<StatedDay> MonthOfYear(const QString& text) {
  thread_local const QRegularExpression named = Whole(kMonth + ",?\\s+(\\d{4})");
  thread_local const QRegularExpression iso = Whole("(\\d{4})-(\\d{2})");
  thread_local const QRegularExpression slash = Whole("(\\d{1,2})/(\\d{4})");
  if (QRegularExpressionMatch m = named.match(text); m.hasMatch())
    return StatedDay{m.captured(2).toInt(), MonthNumber(m.captured(1)), 0};
  if (QRegularExpressionMatch m = iso.match(text); m.hasMatch())
    return StatedDay{m.captured(1).toInt(), m.captured(2).toInt(), 0};
  if (QRegularExpressionMatch m = slash.match(text); m.hasMatch())
    return StatedDay{m.captured(2).toInt(), m.captured(1).toInt(), 0};
  return std::nullopt;
}

// The rest of a line that labels its date ("Last updated: ..."), or nothing.
std::optional<QString> AfterLabel(const QString& line) {
  thread_local const QRegularExpression label(
      "^(?:(?:resume|résumé|cv)\\s+)?(?:(?:last\\s+)?(?:updated|revised|modified)(?:\\s+on)?\\s*[:\\-–—]?|dated\\s*:?|"
      "date\\s*:)\\s*(.+)$",
      QRegularExpression::CaseInsensitiveOption);
  QRegularExpressionMatch m = label.match(line);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1);
}

std::optional<DATE> DateOf(const StatedDay& stated, DATE now) {
  const std::optional<DateParts> today = DateToParts(now);
  if (!today || stated.year < kFirstYear || stated.year > today->year || stated.month < 1 || stated.month > 12)
    return std::nullopt;
  std::optional<DATE> date = DateFromParts(stated.year, stated.month, std::max(stated.day, 1));
  if (date && stated.day == 0) {
    const std::optional<DATE> next =
        stated.month == 12 ? DateFromParts(stated.year + 1, 1, 1) : DateFromParts(stated.year, stated.month + 1, 1);
    date = next ? std::optional<DATE>(*next - 1) : std::nullopt;
    if (date && *date > now) date = DateFromParts(today->year, today->month, today->day);
  }
  if (!date || *date > now) return std::nullopt;
  return date;
}

std::optional<StatedDay> StatedIn(const QString& line, bool inHead) {
  // Trailing full stops and blanks are no part of the date.
  QString trimmed = line.trimmed();
  while (trimmed.endsWith('.')) trimmed.chop(1);
  if (std::optional<QString> rest = AfterLabel(trimmed)) {
    const QString date = rest->trimmed();
    if (std::optional<StatedDay> day = FullDate(date)) return day;
    return MonthOfYear(date);
  }
  // An unlabelled date is a letter's only where its head stands.
  if (inHead) return FullDate(trimmed);
  return std::nullopt;
}

// The first kEndLines lines that hold more than blanks, and the last
// kEndLines after those, both in the text's order.
struct EndLines {
  std::vector<QString> head, tail;
};

QString LineText(std::string_view line) {
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).trimmed();
}

EndLines EndLinesOf(std::string_view text) {
  EndLines ends;
  std::size_t headEnd = 0;
  for (std::size_t start = 0; start < text.size() && ends.head.size() < kEndLines;) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (QString line = LineText(text.substr(start, end - start)); !line.isEmpty()) ends.head.push_back(line);
    start = headEnd = end + 1;
  }
  for (std::size_t end = text.size(); end > headEnd && ends.tail.size() < kEndLines;) {
    const std::size_t newline = text.rfind('\n', end - 1);
    const std::size_t start = newline == std::string_view::npos || newline < headEnd ? headEnd : newline + 1;
    if (QString line = LineText(text.substr(start, end - start)); !line.isEmpty())
      ends.tail.insert(ends.tail.begin(), line);
    end = start == headEnd ? headEnd : start - 1;
  }
  return ends;
}

}  // namespace

std::optional<DATE> CStatedDate::Of(std::string_view text, DATE now) {
  // Only the lines at the ends are decoded: the text may be megabytes long.
  const EndLines ends = EndLinesOf(text);
  for (const QString& line : ends.head)
    if (std::optional<StatedDay> day = StatedIn(line, true))
      if (std::optional<DATE> date = DateOf(*day, now)) return date;
  for (const QString& line : ends.tail)
    if (std::optional<StatedDay> day = StatedIn(line, false))
      if (std::optional<DATE> date = DateOf(*day, now)) return date;
  return std::nullopt;
}

std::optional<DATE> CStatedDate::DocumentDate(std::string_view text, std::optional<DATE> written, DATE now) {
  const std::optional<DATE> stated = Of(text, now);
  if (stated && written) return std::min(*stated, *written);
  return stated ? stated : written;
}
