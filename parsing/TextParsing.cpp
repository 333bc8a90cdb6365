#include "parsing/TextParsing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "com/ComError.h"
#include "parsing/AddressLine.h"
#include "parsing/AnsiText.h"
#include "parsing/LineAnalyzer.h"
#include "parsing/PeriodContent.h"
#include "parsing/TextNormalizer.h"

using namespace parsing_variable;

namespace {

constexpr double kExperienceLimit = 40.0;

[[noreturn]] void ThrowEmptyInput(int line) {
  char message[128];
  std::snprintf(message, sizeof message, "Empty input string in loadResume(). File: %s, line %d.", "TextParsing", line);
  throw TextError(message);
}

MonthYear Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_mon, local.tm_year + 1900};
}

// The start of the last line before `lineStart` that holds more than blanks
// and ends in "wrote:" ("On Tue, Jun 3, 2025, Renee Lee <r.lee@…> wrote:"), or npos.
std::size_t AttributionLineBefore(std::string_view text, std::size_t lineStart) {
  std::size_t end = lineStart;
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ')) --end;
  if (!text.substr(0, end).ends_with("wrote:")) return std::string_view::npos;
  const std::size_t newline = text.rfind('\n', end - 1);
  return newline == std::string_view::npos ? 0 : newline + 1;
}

// Blanks the line from `start` to its end; the start of the next line, or npos.
std::size_t BlankLine(std::string& text, std::size_t start) {
  const std::size_t newline = text.find('\n', start);
  const std::size_t end = newline == std::string::npos ? text.size() : newline;
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
  return newline == std::string::npos ? std::string::npos : newline + 1;
}

// "> Payroll Specialist, …": a text quoted in a mail, each line after its
// quote marks. The marks become blanks, so every offset stays the text's.
// A quote under a line "… wrote:" is the other writer's letter (a reply
// quoting the recruiter): that line and the quoted lines become blanks whole.
// Most texts hold no ">" at all: it is looked for alone.
void BlankQuoteMarks(std::string& text) {
  for (std::size_t pos = text.find('>'); pos != std::string::npos; pos = text.find('>', pos)) {
    if (pos > 0 && text[pos - 1] != '\n') {
      ++pos;
      continue;
    }
    const std::size_t attribution = AttributionLineBefore(text, pos);
    if (attribution == std::string::npos) {
      while (pos < text.size() && (text[pos] == '>' || text[pos] == ' ')) text[pos++] = ' ';
      continue;
    }
    // The attribution line, then each line of the quote while they begin with ">".
    std::size_t next = attribution;
    while (next != std::string::npos && next < pos) next = BlankLine(text, next);
    while (next != std::string::npos && next < text.size() && text[next] == '>') next = BlankLine(text, next);
    if (next == std::string::npos) return;
    pos = next;
  }
}

std::string JoinLines(const LineSet& lines, int first, int last) {
  std::string text;
  for (int l = first; l <= last && l < lines.Count(); ++l) text += lines.lines[static_cast<std::size_t>(l)].text;
  return text;
}

// Whether a line ends in a colon, its trailing blank aside.
bool EndsWithColon(const LineRecord& line) {
  std::size_t last = line.text.find_last_not_of(' ');
  return last != std::string::npos && line.text[last] == ':';
}

// The text of a skills section. A list whose every item ends in a colon with
// nothing after it (a web theme prints a skill so when it has no keywords)
// names its skills: the colons go, as a name before a colon is a label.
std::string SkillsSectionText(const LineSet& lines, int first, int last) {
  if (last <= first) return JoinLines(lines, first, last);
  for (int l = first + 1; l <= last; ++l)
    if (!EndsWithColon(lines.lines[static_cast<std::size_t>(l)])) return JoinLines(lines, first, last);
  std::string text = lines.lines[static_cast<std::size_t>(first)].text;
  for (int l = first + 1; l <= last; ++l) {
    std::string item = lines.lines[static_cast<std::size_t>(l)].text;
    item.erase(item.find_last_not_of(' '), 1);
    text += item;
  }
  return text;
}

}  // namespace

CTextParsing::CTextParsing() : CTextParsing(ZipTable::BuiltIn()) {}

CTextParsing::CTextParsing(ZipTable zips) : zips_(zips) {}

void CTextParsing::SetCurrentDate(int month, int year) {
  if (month >= 0 && month <= 11 && year >= 1900 && year <= 2100)
    fixedDate_ = MonthYear{month, year};
  else
    fixedDate_ = Today();
}

MonthYear CTextParsing::ReferenceDate() const { return fixedDate_ ? *fixedDate_ : Today(); }

void CTextParsing::LoadResume(const char* utf8, std::size_t size) {
  result_ = ParseResult{};
  std::string senderName = std::exchange(senderName_, {});
  if (!utf8) ThrowEmptyInput(__LINE__);
  // Tables filled without the loader get their joint index here, once.
  if (!tables_.EmploymentIndexed()) tables_.IndexEmployment();
  std::string_view input(utf8, size);
  ansi::OtherLetters others;
  std::string text = ansi::FromUtf8(input, &others);
  BlankQuoteMarks(text);
  Analyse(input, text, others, senderName);
}

void CTextParsing::Analyse(std::string_view utf8, std::string_view text, const ansi::OtherLetters& others,
                           std::string_view senderName) {
  TextNormalizer::Split(text, others, lines_);
  LineSet& lines = lines_;
  if (lines.Count() == 0) return;
  LineAnalyzer analyzer(tables_, lines, ReferenceDate(), result_);
  analyzer.Run();
  FinishNames(analyzer, lines, senderName);
  LookupLocation(analyzer, lines);
  FinishEducation(analyzer, lines, utf8);
  FillPeriods(analyzer, lines);
}

void CTextParsing::FinishNames(LineAnalyzer& analyzer, const LineSet& lines, std::string_view senderName) {
  NameFinder& names = analyzer.Names();
  if (!names.Complete()) names.Fallback(lines, senderName, result_.texts[kEmail].value_or(""));
  names.TakeOwnCapitals(lines);
  result_.texts[kFirstName] = names.FirstName();
  result_.texts[kLastName] = names.LastName();
  if (!result_.texts[kFirstName] || !result_.texts[kLastName])
    result_.texts[kFirstName] = result_.texts[kLastName] = {};
}

// County and residence state from the ZIP code, else the state of the phone's
// area code (after a leading country code "1"), else the state of a line of
// the head that is a place ("Seattle, Washington, United States"), else of
// such a line elsewhere above the jobs (a profile's side column).
void CTextParsing::LookupLocation(const LineAnalyzer& analyzer, const LineSet& lines) {
  if (const auto& zip = result_.texts[kZip]) {
    if (const ZipCounty* row = zips_.Find(*zip)) {
      result_.texts[kCounty] = std::string(row->county);
      result_.texts[kResidenceState] = std::string(row->state);
      return;
    }
  }
  if (const auto& phone = result_.texts[kPhone]) {
    std::string digits;
    std::copy_if(phone->begin(), phone->end(), std::back_inserter(digits), ansi::IsDigit);
    if (digits.size() > 10 && digits.front() == '1') digits.erase(0, 1);
    if (const StateEntry* state = tables_.StateOfAreaCode(digits.substr(0, 3))) {
      result_.texts[kResidenceState] = ansi::ToUtf8(state->code);
      return;
    }
  }
  auto placeLine = [&](int l) {
    const StateEntry* state = address_line::StateOfPlace(lines.lines[static_cast<std::size_t>(l)].text, tables_.states);
    if (state) result_.texts[kResidenceState] = ansi::ToUtf8(state->code);
    return state != nullptr;
  };
  for (int l : analyzer.HeadLines())
    if (placeLine(l)) return;
  const std::vector<PeriodRecord>& periods = analyzer.Periods().Periods();
  const int aboveJobs = periods.empty() ? lines.Count() : periods.front().firstLine;
  for (int l = 0; l < aboveJobs; ++l)
    if (placeLine(l)) return;
}

void CTextParsing::FinishEducation(const LineAnalyzer& analyzer, const LineSet& lines, std::string_view utf8) {
  int first = analyzer.EducationFirst();
  int last = analyzer.EducationLast();
  // The education section names no degree: the one the head names with its
  // school is the candidate's.
  if (int line = analyzer.DegreeFound() ? -1 : analyzer.DegreeWithSchool(); line >= 0) {
    auto named = analyzer.Education().Analyse(JoinLines(lines, line, line), true);
    result_.texts[kEducationLevel] = named.level;
    result_.texts[kEducationSubject] = named.subject;
  }
  if (first < 0 || last < first) return;
  result_.educationBegin = lines.OffsetOf(first);
  result_.educationEnd = lines.EndOf(last) - 1;
  auto education = analyzer.Education().Analyse(JoinLines(lines, first, last), analyzer.DegreeFound());
  result_.institution = education.institution;
  if (analyzer.DegreeFound()) {
    result_.texts[kEducationLevel] = education.level;
    result_.texts[kEducationSubject] = education.subject;
  }
  result_.texts[kEducationText] =
      Slice(utf8, static_cast<std::size_t>(lines.textLength), result_.educationBegin, lines.EndOf(last));
}

void CTextParsing::FillPeriods(LineAnalyzer& analyzer, const LineSet& lines) {
  PeriodList& periods = analyzer.Periods();
  periods.CloseLast(lines);
  periods.SortWithGaps();
  SkillList skills;
  PeriodContent content(tables_, skills);
  const PeriodContent::Jobs& jobs = content.JoinJobs(periods.Periods());
  content.FillPeriods(jobs);
  auto location = content.FindLocation(jobs);
  result_.texts[kEmploymentStates] = location.states;
  if (result_.workAuthorisation == 0) result_.workAuthorisation = location.code;
  if (!periods.Started()) {
    content.CountSkills(JoinLines(lines, 0, lines.Count() - 1));
  } else {
    for (const LineAnalyzer::LineRange& section : analyzer.SkillsSections())
      if (section.last >= section.first) content.CountSkills(SkillsSectionText(lines, section.first, section.last));
  }
  skills.ComputeYears();
  result_.experience = std::min(periods.Experience(), kExperienceLimit);
  result_.tenure = periods.Tenure();
  result_.periods = std::move(periods.Periods());
  result_.skills = std::move(skills.Records());
}

// The resume text between two character offsets, leading characters below
// "!" skipped. A text of as many bytes as characters has each character in
// one byte, so its offsets need no counting.
std::string CTextParsing::Slice(std::string_view utf8, std::size_t characters, int begin, int end) {
  auto last = static_cast<std::size_t>(std::max(end, 0));
  std::size_t first = std::min(static_cast<std::size_t>(std::max(begin, 0)), last);
  auto offset = [&](std::string_view text, std::size_t index) {
    return utf8.size() == characters ? std::min(index, text.size()) : ansi::ByteOffset(text, index);
  };
  std::size_t from = offset(utf8, first);
  std::size_t to = from + offset(utf8.substr(from), last - first);
  // A character below "!" is one byte.
  while (from < to && static_cast<unsigned char>(utf8[from]) < '!') ++from;
  return std::string(utf8.substr(from, to - from));
}
