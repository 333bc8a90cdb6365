#include "parsing/LineAnalyzer.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <utility>
#include <vector>

#include "parsing/AddressLine.h"
#include "parsing/AnsiText.h"
#include "parsing/ContactData.h"
#include "parsing/NameContext.h"
#include "parsing/SkillsHeading.h"
#include "parsing/WordIndex.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

using namespace parsing_variable;

namespace {

constexpr int kLeastPhoneDigits = 7;
constexpr int kMostLinesOfAColumn = 40;  // lines of the jobs above a column of their dates

constexpr int kMailHeaderLines = 10;
// Lines that each hold a skill's name alone make a list of skills from this many on.
constexpr int kSkillNameListLines = 3;
constexpr std::size_t kLongestSkillName = 40;
constexpr std::size_t kEducationHeadingReach = 11;
// A school's name wrapped on a narrow column leaves this many words at most
// on the line before its education word ("The Ohio State" / "University").
constexpr int kMostWrappedNameWords = 4;

// Whether a line may be the first part of a wrapped name: a few words, each
// with a capital first or a short joining word ("of", "at"), no sentence.
bool IsWrappedNamePart(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (text.empty() || !ansi::IsUpper(text.front())) return false;
  int words = 0;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t blank = std::min(text.find(' ', from), text.size());
    std::string_view word = text.substr(from, blank - from);
    bool nameLike = ansi::IsUpper(word.front()) || (word.size() <= 3 && ansi::IsLetter(word.front()));
    if (!nameLike || !std::all_of(word.begin(), word.end(), ansi::IsLetter) || ++words > kMostWrappedNameWords)
      return false;
    from = blank + 1;
  }
  return true;
}

bool IsDashMark(char c) { return c == '-' || c == ansi::kEnDash || c == ansi::kEmDash; }

// The levels a theme prints under each skill's name ("SQL" / "Advanced").
constexpr std::array<std::string_view, 8> kSkillLevels = {"advanced", "basic",  "beginner",   "expert",
                                                          "fluent",   "native", "proficient", "intermediate"};

// The length of the skill's level that a line (lower case) begins with,
// followed by a blank or nothing else; 0 without one.
std::size_t SkillLevelLength(std::string_view lower) {
  for (std::string_view level : kSkillLevels)
    if (ansi::StartsWith(lower, level) && (lower.size() == level.size() || lower[level.size()] == ' '))
      return level.size();
  return 0;
}

// A line (lower case) that holds a skill's level alone.
bool IsSkillLevelAlone(std::string_view lower) {
  std::size_t length = SkillLevelLength(lower);
  return length > 0 && lower.find_first_not_of(' ', length) == std::string_view::npos;
}

// "School: Lakeside Community College", "school - lakeside community college":
// "School" as a label before the school.
bool IsSchoolLabel(std::string_view lower) {
  constexpr std::string_view kSchool = "school";
  if (!ansi::StartsWith(lower, kSchool)) return false;
  std::size_t mark = wordtest::SkipBlanks(lower, kSchool.size());
  if (mark >= lower.size()) return false;
  if (lower[mark] == ':') return mark == kSchool.size();
  return IsDashMark(lower[mark]) && mark > kSchool.size() && mark + 1 < lower.size() && lower[mark + 1] == ' ';
}

// Whether a lower-cased line begins with a school's word ("university",
// "college"), as the rest of a school's name wrapped does.
bool BeginsWithSchoolWord(std::string_view lower) {
  std::size_t begin = 0;
  while (begin < lower.size() && !ansi::IsLetter(lower[begin])) ++begin;
  std::size_t end = begin;
  while (end < lower.size() && ansi::IsLetter(lower[end])) ++end;
  const std::string_view word = lower.substr(begin, end - begin);
  return std::find(words::EducationWords.begin(), words::EducationWords.end(), word) != words::EducationWords.end();
}

// "References", "Professional References:", "Referees" alone on their line.
bool IsReferencesHeading(std::string_view trimmed) {
  // Every heading begins with "r" or "p": most lines end the test here.
  if (trimmed.empty() || (trimmed.front() != 'r' && trimmed.front() != 'p')) return false;
  if (trimmed.back() == ':') trimmed.remove_suffix(1);
  const words::Table& headings = words::ReferencesHeadings;
  return std::find(headings.begin(), headings.end(), trimmed) != headings.end();
}

// "Projects", "VOLUNTEER:" alone on the line, or a heading in capitals that
// the line joiner put before the first entry ("PROJECTS ledgerlint 2023").
// `line` as written, `trimmed` lower-cased without its trailing blanks.
bool IsActivitiesHeading(std::string_view line, std::string_view trimmed) {
  // "## Projects": the marks of a Markdown heading before it.
  if (!trimmed.empty() && trimmed.front() == '#') {
    std::size_t marks = std::min(trimmed.find_first_not_of("# "), trimmed.size());
    trimmed.remove_prefix(marks);
    line.remove_prefix(std::min(marks, line.size()));
  }
  // Most lines begin with a byte no heading begins with.
  static const std::array<bool, 256> firstBytes = [] {
    std::array<bool, 256> made{};
    for (std::string_view phrase : words::ActivitiesHeadings) made[static_cast<unsigned char>(phrase.front())] = true;
    return made;
  }();
  if (trimmed.empty() || !firstBytes[static_cast<unsigned char>(trimmed.front())]) return false;
  std::string_view alone = trimmed;
  if (!alone.empty() && alone.back() == ':') alone.remove_suffix(1);
  for (std::string_view phrase : words::ActivitiesHeadings) {
    if (alone == phrase) return true;
    if (ansi::StartsWith(trimmed, phrase) && wordtest::IsWholeWord(trimmed, 0, phrase.size()) &&
        ansi::IsCapitals(line.substr(0, phrase.size())))
      return true;
  }
  return false;
}

bool FollowedByWord(std::string_view lower, std::size_t pos, std::string_view word) {
  return ansi::StartsWith(lower.substr(wordtest::SkipBlanks(lower, pos)), word);
}

// "… cut errors 12% from 2019 to 2021": a range after "from" with words before
// it dates what a sentence tells, not a job. A line that begins with "From"
// still dates one.
bool RangeInSentence(std::string_view lower, std::size_t start) {
  constexpr std::string_view kFrom = "from";
  std::string_view before = lower.substr(0, start);
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  if (before.size() <= kFrom.size() || before.substr(before.size() - kFrom.size()) != kFrom) return false;
  std::size_t at = before.size() - kFrom.size();
  if (!wordtest::IsWholeWord(lower, at, kFrom.size())) return false;
  std::string_view words = before.substr(0, at);
  return std::any_of(words.begin(), words.end(), [](char c) { return ansi::IsAlnum(c); });
}

// Words of a course or a contest dated among the jobs, which is no job
// ("Business Analysis Certificate, … (full-time bootcamp), Aug 2021 – …").
constexpr std::array<std::string_view, 3> kCourseWords = {"bootcamp", "boot camp", "hackathon"};

// The text ends in a word in small letters, before blanks and an opening
// bracket ("… the practice council (").
bool EndsWithSmallWord(std::string_view text) {
  std::size_t last = text.find_last_not_of(" (");
  return last != std::string_view::npos && ansi::IsLetter(text[last]) && !ansi::IsUpper(text[last]);
}

// The text begins with a word in small letters, after a closing bracket,
// commas and blanks ("), and rewrote …").
bool BeginsWithSmallWord(std::string_view text) {
  std::size_t first = text.find_first_not_of(" ),");
  return first != std::string_view::npos && ansi::IsLetter(text[first]) && !ansi::IsUpper(text[first]);
}

// The employment headings, the education headings and the contract words,
// one after the other, so that a line is searched once for all three.
const std::vector<std::string_view>& LineWordList() {
  static const std::vector<std::string_view> list = [] {
    std::vector<std::string_view> joined;
    for (words::Table table : {words::EmploymentHeadings, words::EducationHeadings, words::ContractWords})
      joined.insert(joined.end(), table.begin(), table.end());
    return joined;
  }();
  return list;
}

const WordIndex& LineWords() {
  static const WordIndex index(LineWordList());
  return index;
}

std::size_t EducationHeadingsFrom() { return words::EmploymentHeadings.size(); }
std::size_t ContractWordsFrom() { return words::EmploymentHeadings.size() + words::EducationHeadings.size(); }

// The first word of `table`, which starts at `from` in the joined list, that
// stands as a whole word in the line, with its first position.
std::pair<std::string_view, std::size_t> FirstOf(const std::vector<std::size_t>& first, std::size_t from,
                                                 words::Table table) {
  for (std::size_t word = 0; word < table.size(); ++word)
    if (first[from + word] != wordtest::npos) return {table[word], first[from + word]};
  return {{}, wordtest::npos};
}

// The first bytes of a table's phrases (every byte for an empty phrase).
std::array<bool, 256> FirstBytesOf(words::Table table) {
  std::array<bool, 256> bytes{};
  for (std::string_view phrase : table) {
    if (phrase.empty())
      bytes.fill(true);
    else
      bytes[static_cast<unsigned char>(phrase.front())] = true;
  }
  return bytes;
}

// Whether `lower` begins with a phrase of `table`, whose first bytes are
// `firstBytes`: most lines are passed over at their first byte.
bool StartsWithAnyOf(std::string_view lower, words::Table table, const std::array<bool, 256>& firstBytes) {
  return (lower.empty() || firstBytes[static_cast<unsigned char>(lower.front())]) &&
         wordtest::StartsWithAny(lower, table);
}

// The first bytes of the contact headings: most lines begin with none.
const std::array<bool, 256>& ContactHeadingFirstBytes() {
  static const std::array<bool, 256> bytes = [] {
    std::array<bool, 256> made{};
    for (std::string_view phrase : words::ContactHeadings)
      if (!phrase.empty()) made[static_cast<unsigned char>(phrase.front())] = true;
    return made;
  }();
  return bytes;
}

// The skills headings by their first byte, each list in table order.
const std::array<std::vector<std::string_view>, 256>& SkillsHeadingsByFirstByte() {
  static const std::array<std::vector<std::string_view>, 256> byByte = [] {
    std::array<std::vector<std::string_view>, 256> lists;
    for (std::string_view phrase : words::SkillsHeadings)
      lists[static_cast<unsigned char>(phrase.front())].push_back(phrase);
    return lists;
  }();
  return byByte;
}

// For each first byte of a skills heading, the second bytes that follow it
// in one (every byte after a heading of one byte).
const std::array<std::bitset<256>, 256>& SkillsHeadingSecondBytes() {
  static const std::array<std::bitset<256>, 256> bytes = [] {
    std::array<std::bitset<256>, 256> made;
    for (std::string_view phrase : words::SkillsHeadings) {
      auto& second = made[static_cast<unsigned char>(phrase.front())];
      if (phrase.size() < 2)
        second.set();
      else
        second.set(static_cast<unsigned char>(phrase[1]));
    }
    return made;
  }();
  return bytes;
}

}  // namespace

LineAnalyzer::LineAnalyzer(const ReferenceTables& tables, LineSet& lines, MonthYear reference, ParseResult& result)
    : tables_(tables), lines_(lines), result_(result), dates_(reference), names_(tables), education_(tables) {}

void LineAnalyzer::Run() {
  for (int l = 0; l < lines_.Count(); ++l) AnalyseLine(l);
  ReadFooter();
  DateJobsFromTheEnd();
}

// "Business Analyst — Capital Boulevard Insurance" / "• Requirements and UAT"
// under the first job, and "January 2018 – May 2021" / "Summer 2017" alone on
// the last lines after the sections: a page whose dates the text gives apart
// from their jobs. The heads after the open job's bullets take the ranges in
// their order, when there are as many of each and the ranges run back from
// the open job's begin.
void LineAnalyzer::DateJobsFromTheEnd() {
  if (section_ == kEmployment) return;
  auto open = periods_.OpenLines();
  if (!open) {
    DateUndatedJobsFromTheEnd();
    return;
  }
  auto [datesLine, lastLine] = *open;
  std::vector<DateRange> ranges = RangesAtTheEnd(lastLine);
  if (ranges.empty()) return;
  std::vector<int> heads;
  for (int l = datesLine + 2; l <= lastLine; ++l)
    if (lines_.FollowsBullets(l)) heads.push_back(l);
  if (heads.size() != ranges.size() || !RunBack(ranges, periods_.Periods().back().begin)) return;
  OpenEachOver(ranges, heads, lastLine);
}

// "Capitol Greenscapes" / "Landscape Foreman" / "• Runs a crew" / "Landscaper"
// / "• Mowing" under the jobs' heading, none of them dated, and as many
// ranges alone on the last lines: dates printed at the right of each job,
// which the text gives at its end. The first line and each line after
// bullets head a job; the ranges date them in their order. From the line of
// the first range (`from`), as the text is read: its ranges then open no
// jobs of their own under the sections after the jobs.
bool LineAnalyzer::DateUndatedJobsFromTheEnd(int from) {
  int heading = 0;
  while (heading < lines_.Count() && lines_.lines[static_cast<std::size_t>(heading)].kind != kEmployment) ++heading;
  while (heading + 1 < lines_.Count() && lines_.lines[static_cast<std::size_t>(heading) + 1].kind == kEmployment)
    ++heading;
  int sectionEnd = heading + 1;
  while (sectionEnd < lines_.Count() && lines_.lines[static_cast<std::size_t>(sectionEnd)].kind == -1) ++sectionEnd;
  if (sectionEnd >= lines_.Count() || sectionEnd == heading + 1 || (from >= 0 && from < sectionEnd)) return false;
  std::vector<int> heads{heading + 1};
  for (int l = heading + 2; l < sectionEnd; ++l)
    if (lines_.FollowsBullets(l)) heads.push_back(l);
  if (heads.size() < 2) return false;
  std::vector<DateRange> ranges = RangesAtTheEnd(sectionEnd);
  if (heads.size() != ranges.size() || !RunBack(ranges, ranges.front().end)) return false;
  if (from >= 0 && static_cast<int>(ranges.size()) != lines_.Count() - from) return false;
  OpenEachOver(ranges, heads, sectionEnd - 1);
  return true;
}

// The ranges alone on the last lines after line `after`, in their order.
std::vector<DateRange> LineAnalyzer::RangesAtTheEnd(int after) const {
  std::vector<DateRange> ranges;
  std::string lower;
  for (int l = lines_.Count() - 1; l > after; --l) {
    auto range = RangeAlone(l, lower);
    if (!range) break;
    ranges.insert(ranges.begin(), *range);
  }
  return ranges;
}

// Each range of `ranges` ends before the one above it begins, the first by `before`.
bool LineAnalyzer::RunBack(const std::vector<DateRange>& ranges, MonthYear before) {
  for (const DateRange& range : ranges) {
    if (before < range.end) return false;
    before = range.begin;
  }
  return true;
}

// The range that is all line `l` holds ("Apr 2023 – Present"); `lower`
// receives the line in small letters.
std::optional<DateRange> LineAnalyzer::RangeAlone(int l, std::string& lower) const {
  ansi::AssignLower(lower, lines_.lines[static_cast<std::size_t>(l)].text);
  std::size_t end = 0;
  auto range = dates_.Parse(lower, 0, &end);
  if (!range || std::any_of(lower.begin() + static_cast<std::ptrdiff_t>(end), lower.end(), ansi::IsAlnum))
    return std::nullopt;
  return range;
}

// Opens a job for each range over its head in `heads`, down to the line
// before the next head, the last one down to `last`.
void LineAnalyzer::OpenEachOver(const std::vector<DateRange>& ranges, const std::vector<int>& heads, int last) {
  for (std::size_t j = 0; j < heads.size(); ++j)
    periods_.OpenOver(ranges[j], heads[j], j + 1 < heads.size() ? heads[j + 1] - 1 : last, lines_);
}

// "12 Main St" / "Boston, MA 02108" / "(617) 555-1234" under the last job,
// to the end of the text: the candidate's own data printed as a footer. The
// lines are read as such and end the job. Under a job that others follow
// such lines are the next employer's.
void LineAnalyzer::ReadFooter() {
  auto open = periods_.OpenLines();
  if (section_ != kEmployment || !open) return;
  auto [datesLine, lastLine] = *open;
  int first = lastLine + 1;
  while (first - 1 > datesLine && IsContactLine(first - 1)) --first;
  if (first > lastLine) return;
  for (int l = first; l <= lastLine; ++l) {
    ansi::AssignLower(lower_, lines_.lines[static_cast<std::size_t>(l)].text);
    ownContactLine_ = true;
    TokenPass(l);
  }
  ownContactLine_ = false;
  periods_.SetLastLine(first - 1);
}

// A line that holds only the candidate's own data: a postal address from
// its first word, a phone number, or an e-mail address.
bool LineAnalyzer::IsContactLine(int l) const {
  std::string_view text = lines_.lines[static_cast<std::size_t>(l)].text;
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  text = text.substr(start, text.find_last_not_of(' ') + 1 - start);
  if (address_line::Start(text, tables_.states) == 0) return true;
  if (text.find(' ') == std::string_view::npos && contact::EmailIn(text)) return true;
  auto phone = contact::PhoneAt(text, 0, text.find(' ') == std::string_view::npos ? text.size() : text.find(' '));
  return phone && std::none_of(text.begin() + static_cast<std::ptrdiff_t>(phone->end), text.end(), ansi::IsAlnum);
}

// "March 3, 2025" / "Dr. Alan Pierce, Principal" / … / "Baltimore, MD
// 21201" / "(605) 555-0190" / "Dear Dr. Pierce,": the lines between a
// letter's date and its greeting address its reader. A name, phone number
// or ZIP code there is the reader's; the writer's are looked for after it.
void LineAnalyzer::ForgetAddresseeContact(int l) {
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  if (IsLetterDate(line)) {
    letterDateLine_ = l;
    namedBeforeLetterDate_ = names_.Complete();
    return;
  }
  if (letterDateLine_ < 0 || !name_context::IsGreeting(line.text)) return;
  if (names_.Complete() && !namedBeforeLetterDate_) names_.Forget();
  if (phoneLine_ > letterDateLine_) result_.texts[kPhone].reset();
  if (zipLine_ > letterDateLine_) {
    result_.texts[kZip].reset();
    zipWithState_ = false;
  }
  letterDateLine_ = -1;
}

// A date alone on its line, its day written ("March 3, 2025").
bool LineAnalyzer::IsLetterDate(const LineRecord& line) const {
  if (line.digits < 5 || line.digits > 6 || !ansi::IsLetter(lower_.front())) return false;
  std::size_t end = 0;
  return dates_.ParseBeginAlone(lower_, 0, &end) &&
         std::none_of(lower_.begin() + static_cast<std::ptrdiff_t>(end), lower_.end(), ansi::IsAlnum);
}

void LineAnalyzer::AnalyseLine(int l) {
  ansi::AssignLower(lower_, lines_.lines[static_cast<std::size_t>(l)].text);
  ForgetAddresseeContact(l);
  if (l < kMailHeaderLines && wordtest::StartsWithAny(lower_, words::MailHeaderPrefixes)) return;
  result_.workAuthorisation = contact::WorkAuthorisation(lower_, result_.workAuthorisation);
  static const std::array<bool, 256> resumeWordFirstBytes = FirstBytesOf(words::ResumeWords);
  if (!resumeWordSeen_ && StartsWithAnyOf(lower_, words::ResumeWords, resumeWordFirstBytes)) {
    ++result_.headings;
    resumeWordSeen_ = true;
  }
  // A Europass CV writes its dates day first.
  if (!periods_.Started() && ansi::StartsWith(lower_, "europass")) dates_.ReadDaysFirst();
  if (lower_.find("date entered") != std::string::npos) return;
  lineWordCount_ = LineWords().FirstWholeWords(lower_, lineWords_);
  if (!result_.contract && FirstLineWord(ContractWordsFrom(), words::ContractWords).second != wordtest::npos)
    result_.contract = 1;
  FindHeading(l);
  // A position dated with its length goes on with the jobs after a section
  // printed between them (a profile's side column: "Certifications").
  if (section_ == kActivities && periods_.Started() && HoldsRangeWithLength()) section_ = kEmployment;
  if (NameAfterNavigation(l) || NameAbovePlace(l)) section_ = kNone;
  FollowSkillNameLines(l);
  if (!GoesToTokens(l)) return;
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  names_.StartLine(line.text, line.others, line.kind != -1);
  TokenPass(l);
  // A line of the skills list with numbers ("Python 3.11") belongs to the
  // list, unless a job began on it.
  if (section_ == kSkills) skillsSections_.back().last = l;
  // A line of the head or of the contact data that holds only a name gives
  // it where it stands, so no later line's words make a name of their own;
  // after a section (two columns print the name below the education) only
  // with a first name of the table.
  if (!names_.Complete() && !periods_.Started() && (section_ == kNone || section_ == kPersonal))
    names_.TakeNameLine(line, section_ == kPersonal || !headingSeen_);
}

// Headings one right after the other head nothing: they are the links of a
// web page's navigation ("About", "Work Experience", "Skills"), and a name
// line after them begins the resume's head.
bool LineAnalyzer::NameAfterNavigation(int l) {
  if (l < 2 || names_.Complete() || periods_.Started()) return false;
  auto kind = [&](int i) { return lines_.lines[static_cast<std::size_t>(i)].kind; };
  if (kind(l - 1) == -1 || kind(l - 2) == -1) return false;
  return names_.TakeNameLine(lines_.lines[static_cast<std::size_t>(l)]);
}

// "Contact" / … / "Top Skills" / … / "DeAndre St. Clair" / "Systems
// Administrator at …" / "Baltimore, Maryland, United States": a profile that
// prints its side column first names its person above the headline and the
// place, where the main column begins after the side column's lists.
bool LineAnalyzer::NameAbovePlace(int l) {
  constexpr int kHeadlineLines = 3;
  // Under the side column's skills, or, above a job title, after its
  // sections ("Languages" / "English, isiZulu"), even under its schools
  // when the name carries a degree ("Nomvula Dlamini, M.Ed.").
  if (names_.Complete() || periods_.Started()) return false;
  const bool underSkills = section_ == kSkills;
  const bool afterSections =
      headingSeen_ && (section_ == kNone || (section_ == kEducation && !education_.HasEducationWord(lower_)));
  if (!underSkills && !afterSections) return false;
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  // The name alone on its line: "Daniels Fellow 2020" above it is an award.
  if (line.kind != -1 || line.digits > 0) return false;
  const int last = std::min(l + kHeadlineLines, lines_.Count() - 1);
  for (int next = l + 1; underSkills && next <= last; ++next)
    if (address_line::StateOfPlace(lines_.lines[static_cast<std::size_t>(next)].text, tables_.states))
      return names_.TakeNameLine(line, true);
  // "Contact" / … / "Skills" / … / "Adaeze Okafor" / "Elevator Mechanic": a
  // page whose side column comes first names its person above a headline
  // that is a job title.
  return l + 1 < lines_.Count() && IsTitleLine(lines_.lines[static_cast<std::size_t>(l) + 1].text) &&
         names_.TakeNameLine(line, true);
}

// "Elevator Mechanic", "Elevator Mechanic (QEI)", "Data Analyst | SQL": a
// line that begins with a job title of the table, nothing but a bracket or
// a separated part after it.
bool LineAnalyzer::IsTitleLine(std::string_view text) const {
  constexpr std::ptrdiff_t kMostHeadlineWords = 4;
  std::string lower = ansi::Lower(text.substr(0, text.find_last_not_of(' ') + 1));
  if (lower.empty() || !ansi::IsLetter(lower.front())) return false;
  // "Clinical Audiologist": a few words that end in a title.
  const bool few = std::count(lower.begin(), lower.end(), ' ') < kMostHeadlineWords;
  return tables_.titles.AnyMatch(lower, [&](int entry, std::size_t pos) {
    const std::size_t end = pos + tables_.titles[static_cast<std::size_t>(entry)].search.size();
    if (end == lower.size()) return pos == 0 || few;
    const std::size_t next = wordtest::SkipBlanks(lower, end);
    return pos == 0 && next < lower.size() &&
           std::string_view("(|,-\x96\x97").find(lower[next]) != std::string_view::npos;
  });
}

// Most lines hold none of the line words: then no table is gone through.
std::pair<std::string_view, std::size_t> LineAnalyzer::FirstLineWord(std::size_t from, words::Table table) const {
  if (lineWordCount_ == 0) return {{}, wordtest::npos};
  return FirstOf(lineWords_, from, table);
}

bool LineAnalyzer::IsEmploymentHeading(int l) const {
  auto [phrase, pos] = FirstLineWord(0, words::EmploymentHeadings);
  if (pos == wordtest::npos) return false;
  std::size_t after = pos + phrase.size();
  if (phrase == "employment" && (FollowedByWord(lower_, after, "type") || FollowedByWord(lower_, after, "term")))
    return false;
  if (phrase == "experience" && FollowedByWord(lower_, after, "in")) return false;
  // "… a technician with compounding experience and I speak Spanish": a
  // sentence that holds the word heads nothing.
  if (pos > lower_.find_first_not_of(' ') && name_context::IsSentence(lines_.lines[static_cast<std::size_t>(l)].text))
    return false;
  // "Project Manager | Grain handling, ERP and plant projects": a headline's
  // part after the bar, where the word ends a phrase of its own.
  std::size_t bar = std::string_view(lower_).substr(0, pos).rfind('|');
  return bar == std::string_view::npos || wordtest::SkipBlanks(lower_, bar + 1) == pos;
}

bool LineAnalyzer::IsEducationHeading() const {
  auto [phrase, pos] = FirstLineWord(EducationHeadingsFrom(), words::EducationHeadings);
  if (pos == wordtest::npos) return false;
  // "- Patient Education": a list's item whose name ends in the word.
  if (wordtest::StartsWithBullet(lower_) && pos > lower_.find_first_not_of(' ', lower_.find_first_not_of(' ') + 1))
    return false;
  // "Special Education", "Special Education Teacher": a skill's or a title's
  // name that holds the word from the line's first word on.
  if (std::size_t first = lower_.find_first_not_of(' '); pos > first && BeginsWithNameOver(first, pos + phrase.size()))
    return false;
  if (pos < kEducationHeadingReach) return true;
  std::size_t after = pos + phrase.size();
  char next = after < lower_.size() ? lower_[after] : ' ';
  auto blanks = std::count(lower_.begin(), lower_.begin() + static_cast<std::ptrdiff_t>(pos), ' ');
  return next != ',' && next != '.' && blanks <= 1;
}

bool LineAnalyzer::BeginsWithNameOver(std::size_t first, std::size_t end) const {
  auto reaches = [&](const Vocabulary& table) {
    return table.AnyMatchAt(lower_, first, [&](int entry, std::size_t) {
      const std::size_t nameEnd = first + table[static_cast<std::size_t>(entry)].search.size();
      return nameEnd >= end && wordtest::IsWholeWord(lower_, first, nameEnd - first);
    });
  };
  return reaches(tables_.skills) || reaches(tables_.titles);
}

bool LineAnalyzer::IsSkillsHeading(int l) const {
  // "Skills" alone on its line heads the list below it, as "Skills:" does.
  if (skills_heading::IsAlone(lines_.lines[static_cast<std::size_t>(l)].text)) return true;
  // A heading stands at the line's first or second byte; only those that
  // begin with that byte are compared.
  static const std::array<std::bitset<256>, 256>& secondBytes = SkillsHeadingSecondBytes();
  for (std::size_t pos = 0; pos < 2 && pos < lower_.size(); ++pos) {
    // Most lines' first two bytes begin no heading.
    if (pos + 1 < lower_.size() &&
        !secondBytes[static_cast<unsigned char>(lower_[pos])][static_cast<unsigned char>(lower_[pos + 1])])
      continue;
    for (std::string_view phrase : SkillsHeadingsByFirstByte()[static_cast<unsigned char>(lower_[pos])])
      if (ansi::StartsWith(std::string_view(lower_).substr(pos), phrase) &&
          wordtest::IsWholeWord(lower_, pos, phrase.size()))
        return true;
  }
  return skills_heading::OpensLine(lines_.lines[static_cast<std::size_t>(l)].text);
}

void LineAnalyzer::MarkHeading(int l, Section section) {
  headingSeen_ = true;
  contactInJobs_ = false;
  ++result_.headings;
  section_ = section;
  lines_.lines[static_cast<std::size_t>(l)].kind = section;
}

// "Contact", "Contact Information: …", "PERSONAL DETAILS (512) 555-0131": a
// heading of the candidate's own data at the line's start, alone, before a
// colon, written in capitals, or before the data themselves (a word that
// begins with no letter or holds "@"); "Contact center operations" is none.
bool LineAnalyzer::IsContactHeading(std::string_view line, std::string_view trimmed) {
  if (trimmed.empty() || !ContactHeadingFirstBytes()[static_cast<unsigned char>(trimmed.front())]) return false;
  for (std::string_view phrase : words::ContactHeadings) {
    if (!ansi::StartsWith(trimmed, phrase) || !wordtest::IsWholeWord(trimmed, 0, phrase.size())) continue;
    std::string_view rest = trimmed.substr(wordtest::SkipBlanks(trimmed, phrase.size()));
    std::string_view next = rest.substr(0, rest.find(' '));
    if (rest.empty() || rest.front() == ':' || ansi::IsCapitals(line.substr(0, phrase.size())) ||
        !ansi::IsLetter(next.front()) || next.find('@') != std::string_view::npos)
      return true;
  }
  return false;
}

void LineAnalyzer::FindHeading(int l) {
  int& kind = lines_.lines[static_cast<std::size_t>(l)].kind;
  std::string_view trimmed = lower_;
  trimmed = trimmed.substr(0, trimmed.find_last_not_of(' ') + 1);
  // "PROJECTS" / "VOLUNTEER EXPERIENCE" under the jobs: what follows is
  // no employment, though its entries are dated as jobs are.
  if (section_ == kEmployment && periods_.Started() &&
      IsActivitiesHeading(lines_.lines[static_cast<std::size_t>(l)].text, trimmed)) {
    periods_.CloseLast(lines_);
    MarkHeading(l, kActivities);
    return;
  }
  // "Work" or "Career" alone on its line heads the jobs, as web pages print
  // it, or as a Markdown heading ("## Work"), and so does "Where I have
  // worked" alone.
  std::string_view unmarked = trimmed.substr(std::min(trimmed.find_first_not_of("# "), trimmed.size()));
  bool employmentHeading = IsEmploymentHeading(l) || unmarked == "work" || unmarked == "career" ||
                           unmarked == "where i have worked" || unmarked == "where i've worked";
  // "Since 2022 I have worked as a business analyst …" above the jobs'
  // heading: the jobs listed under it tell that one again.
  if (employmentHeading && sentenceDatesJob_ && periods_.Count() == 1) periods_ = PeriodList();
  sentenceDatesJob_ = sentenceDatesJob_ && !employmentHeading;
  // "Secret clearance (2015 – 2021)" in the head: where a heading then heads
  // the jobs, the dates above it were the head's, no job.
  if (employmentHeading && !headingSeen_ && periods_.Started()) {
    periods_ = PeriodList();
    section_ = kNone;
  }
  bool employment = !periods_.Started() && employmentHeading;
  if (employment && section_ != kEmployment) {
    // "CONTACT" / "EXPERIENCE": a side column's heading read right before
    // the jobs', its data under both.
    contactAboveJobs_ = l > 0 && lines_.lines[static_cast<std::size_t>(l - 1)].kind == kPersonal;
    MarkHeading(l, kEmployment);
  } else if (employment && l > 0 && lines_.lines[static_cast<std::size_t>(l - 1)].kind == kEmployment) {
    kind = kEmployment;  // the second line of one heading ("Work" / "Experience")
  } else if (employmentHeading && (section_ == kPersonal || section_ == kReferences || section_ == kActivities)) {
    // More jobs after the contact data, references or projects printed between them.
    section_ = kEmployment;
    contactInJobs_ = false;
    kind = kEmployment;
  }
  // "School" or "Training" alone (or as a Markdown heading), or "School" as
  // a label ("School: Lakeside Community College"), heads the schools; an
  // education heading after them heads the schools in their place.
  if (kind == -1 && section_ != kEducation && (!degreeFound_ || trainingHeads_)) {
    bool heading = IsEducationHeading();
    bool training = !heading && (unmarked == "school" || unmarked == "training" || IsSchoolLabel(trimmed));
    if (heading || (training && !degreeFound_)) {
      MarkHeading(l, kEducation);
      educationFirst_ = l;
      degreeFound_ = false;
      trainingHeads_ = training;
    }
  }
  if (kind == -1 && section_ != kSkills && IsSkillsHeading(l)) {
    MarkHeading(l, kSkills);
    skillsSections_.push_back({l, l - 1});
  }
  if (kind == -1 && section_ != kPublications && trimmed == "publications") MarkHeading(l, kPublications);
  // The people who give references: none of their lines is a job's, and
  // their mail and phone are not the candidate's.
  if (kind == -1 && section_ != kReferences && IsReferencesHeading(trimmed)) {
    if (section_ == kEmployment) periods_.CloseLast(lines_);
    contactInJobs_ = false;
    section_ = kReferences;
    kind = kReferences;
    headingSeen_ = true;
  }
  static const std::array<bool, 256> personalFirstBytes = FirstBytesOf(words::PersonalSectionPhrases);
  if (kind == -1 && section_ != kNone && section_ != kPersonal &&
      StartsWithAnyOf(lower_, words::PersonalSectionPhrases, personalFirstBytes))
    section_ = kPersonal;
  // Wherever it stands, a contact heading opens the candidate's own data,
  // read as in the head of the resume.
  if (kind == -1 && IsContactHeading(lines_.lines[static_cast<std::size_t>(l)].text, trimmed)) {
    // The job above ends here: the contact data are none of its lines.
    if (section_ == kEmployment) periods_.CloseLast(lines_);
    // A contact column printed beside the jobs leaves them going on.
    contactInJobs_ = section_ == kEmployment;
    section_ = kPersonal;
    kind = kPersonal;
    headingSeen_ = true;
  }
}

// Decides by section what happens to the line; true when its words are examined.
bool LineAnalyzer::GoesToTokens(int l) {
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  switch (section_) {
    case kPublications:
      section_ = kNone;
      return false;
    case kReferences:
      return false;
    case kEmployment:
      // A footer with the candidate's own data is none of the job's lines,
      // nor is a phone number alone right above such a line ("(206)
      // 555-0174" / "hiroshi.tanaka@example.com", a side column's contact
      // printed among the jobs).
      ownContactLine_ = HoldsOwnEmail() || PhoneAboveOwnEmail(l) || ContactUnderBothHeadings(l);
      if (ownContactLine_) return true;
      periods_.SetLastLine(l);
      return line.digits >= 2;
    case kEducation:
      // A footer with the candidate's own data under the schools is none of theirs.
      return HoldsOwnEmail() || HoldsOwnAddressAndPhone(line) || EducationLineGoesOn(l);
    case kSkills:
      if (line.digits > 1 || HoldsOwnEmail()) return true;
      skillsSections_.back().last = l;
      return false;
    case kActivities:
      return true;
    case kNone:
    case kPersonal:
      if (contactInJobs_) periods_.SetLastLine(l);
      if (!rateFound_) TryRate();
      if (!periods_.Started()) headLines_.push_back(l);
      return true;
  }
  return true;
}

// A theme's side column lists skills one a line without a heading
// ("Kubernetes" / "Terraform" / "Docker"): lines outside the sections that
// each hold a skill's name alone, enough of them one after the other, are a
// skills list.
// The names may stand in groups, each under its label ("Clinical" /
// "Critical Care" / … / "Life Support" / "BLS"): one label between the names
// goes on the list, and so does the label above its first names, which may
// hold a short name joined to it ("Channels SEO"). A level under a name
// ("SQL" / "Advanced") goes on the list too, and counts as no name.
void LineAnalyzer::FollowSkillNameLines(int l) {
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  bool outside = (section_ == kNone || section_ == kPersonal) && line.kind == -1;
  if (outside && skillNameLines_.last == l - 1 && skillNameLines_.first >= 0 && !levelInList_ &&
      IsSkillLevelAlone(lower_)) {
    levelInList_ = true;
    skillNameLines_.last = l;
    if (skillNameList_ >= 0) skillsSections_[static_cast<std::size_t>(skillNameList_)].last = l;
    return;
  }
  // A short name joined to the level above it ("Expert" / "SQL" read as
  // "expert sql") follows it still.
  const std::size_t level = levelInList_ || skillNameLines_.last != l - 1 ? 0 : SkillLevelLength(lower_);
  const int names = outside ? SkillNamesAlone(l, level == 0 ? 0 : level + 1) : 0;
  if (names > 0) {
    labelInList_ = levelInList_ = false;
    if (skillNameLines_.first < 0) skillNameLines_.first = l;
    skillNameLines_.last = l;
    if (skillNameList_ >= 0) {
      skillsSections_[static_cast<std::size_t>(skillNameList_)].last = l;
    } else if ((namesInRun_ += names) >= kSkillNameListLines) {
      skillNameList_ = static_cast<int>(skillsSections_.size());
      LineRange list = skillNameLines_;
      if (list.first > 0 && IsGroupLabel(lines_.lines[static_cast<std::size_t>(list.first - 1)])) --list.first;
      skillsSections_.push_back(list);
    }
    return;
  }
  // A label may stand between the names before they are enough for a list
  // too ("Systems" / "TMS" / "Excel" / "Freight" / "Incoterms" / …).
  if (outside && skillNameLines_.first >= 0 && !labelInList_ && IsGroupLabel(line)) {
    labelInList_ = true;
    return;
  }
  labelInList_ = levelInList_ = false;
  namesInRun_ = 0;
  skillNameLines_ = {};
  skillNameList_ = -1;
}

// A group's label: one to three words of letters, each with a capital first.
bool LineAnalyzer::IsGroupLabel(const LineRecord& line) {
  constexpr int kMostLabelWords = 3;
  std::string_view text = line.text;
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (line.kind != -1 || text.empty() || text.size() > kLongestSkillName) return false;
  int words = 0;
  for (std::size_t from = 0; from < text.size(); ++words) {
    std::size_t blank = std::min(text.find(' ', from), text.size());
    std::string_view word = text.substr(from, blank - from);
    if (words == kMostLabelWords || word.empty() || !ansi::IsUpper(word.front()) ||
        !std::all_of(word.begin(), word.end(), ansi::IsLetter))
      return false;
    from = blank + 1;
  }
  return true;
}

int LineAnalyzer::SkillNamesAlone(int l, std::size_t skip) const {
  constexpr std::size_t kMostLabelWords = 3;
  std::string_view name = std::string_view(lower_).substr(std::min(skip, lower_.size()));
  name = name.substr(0, name.find_last_not_of(' ') + 1);
  // "• Kubernetes": a side column's item after its bullet.
  if (wordtest::StartsWithBullet(name)) name.remove_prefix(wordtest::SkipBlanks(name, name.find_first_not_of(' ') + 1));
  if (name.empty() || name.size() > kLongestSkillName) return 0;
  if (IsSkillName(name)) return 1;
  // "Systems" / "TMS" / "SAP" / "WMS": short names the line joiner put on one
  // line, perhaps after their group's label ("Diagnostics and charting PFT");
  // each of them names a skill.
  constexpr std::size_t kJoinedNameBytes = 3;  // the line joiner joins lines of so many bytes at most
  int names = 0;
  std::size_t end = name.size();
  while (end > 0) {
    const std::size_t blank = name.rfind(' ', end - 1);
    const std::size_t from = blank == std::string_view::npos ? 0 : blank + 1;
    if (end - from > kJoinedNameBytes || !IsSkillName(name.substr(from, end - from))) break;
    ++names;
    end = from == 0 ? 0 : from - 1;
  }
  if (names == 0 || end == 0) return names > 1 ? names : 0;
  std::string_view label = name.substr(0, end);
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  const bool labelled = ansi::IsUpper(line.text[line.text.find_first_not_of(' ')]) &&
                        static_cast<std::size_t>(std::count(label.begin(), label.end(), ' ')) < kMostLabelWords;
  if (IsSkillName(label)) return names + 1;
  return labelled ? names : 0;
}

// Whether the lower-cased text is a skill's name of the table, whole.
bool LineAnalyzer::IsSkillName(std::string_view text) const {
  return !text.empty() && tables_.skills.AnyMatchAt(text, 0, [&](int entry, std::size_t) {
    return tables_.skills[static_cast<std::size_t>(entry)].search.size() == text.size();
  });
}

// "CONTACT" / "EXPERIENCE" / "2215 N. 7th St" / "Phoenix, AZ 85004": the
// lines of a side column's contact data under its heading and the jobs'
// read right after it, before the first job, are the candidate's own.
bool LineAnalyzer::ContactUnderBothHeadings(int l) {
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  if (!contactAboveJobs_ || periods_.Started() || line.kind != -1) return false;
  contactAboveJobs_ = line.digits > 0 && (IsContactLine(l) || address_line::StateOfPlace(line.text, tables_.states));
  return contactAboveJobs_;
}

// A line that holds a phone number alone, above a line that holds the
// candidate's e-mail address alone, while the resume has given none.
bool LineAnalyzer::PhoneAboveOwnEmail(int l) const {
  if (result_.texts[kEmail] || result_.texts[kPhone] || l + 1 >= lines_.Count()) return false;
  // Most lines hold no digits, and most next lines no "@": the dearer tests come last.
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  std::string_view next = lines_.lines[static_cast<std::size_t>(l) + 1].text;
  if (line.digits < kLeastPhoneDigits || next.find('@') == std::string_view::npos) return false;
  next = next.substr(0, next.find_last_not_of(' ') + 1);
  next.remove_prefix(std::min(next.find_first_not_of(' '), next.size()));
  return next.find(' ') == std::string_view::npos && contact::EmailIn(next).has_value() && IsContactLine(l);
}

// A line of the employment, education or skills section that holds an
// e-mail address, while the resume has given none, is a line of the
// candidate's own data ("12 Main St, Boston, MA 02108 · (617) 555-1234 ·
// anne@example.com").
bool LineAnalyzer::HoldsOwnEmail() const {
  if (result_.texts[kEmail]) return false;
  std::size_t at = lower_.find('@');
  if (at == std::string::npos) return false;
  std::size_t blank = lower_.rfind(' ', at);
  std::size_t start = blank == std::string::npos ? 0 : blank + 1;
  std::string_view word(lower_.data() + start, lower_.find(' ', at) - start);
  return contact::EmailIn(word).has_value();
}

// A line that holds a postal address and enough digits for its ZIP code and
// a phone number, while the resume has given neither, is a footer with the
// candidate's own data ("Kenji Watanabe · 2045 SE Belmont St, Portland, OR
// 97214 · (503) 555-0133 ·", its e-mail wrapped onto the next line).
bool LineAnalyzer::HoldsOwnAddressAndPhone(const LineRecord& line) const {
  constexpr int kZipAndPhoneDigits = 15;
  if (line.digits < kZipAndPhoneDigits || result_.texts[kPhone] || result_.texts[kZip]) return false;
  return address_line::Start(line.text, tables_.states) != address_line::npos;
}

// A line of the education section with a degree or education word (or a
// date range or a wrapped name's first words before such a line) belongs to
// it; the heading line itself too.
// Any other line ends the section and is examined as ordinary text.
bool LineAnalyzer::EducationLineGoesOn(int l) {
  if (education_.HasDegreeWord(lower_)) {
    degreeFound_ = true;
    educationLast_ = degreeLine_ = l;
    return false;
  }
  if (education_.HasEducationWord(lower_)) {
    educationLast_ = l;
    return false;
  }
  // "University of Minnesota" / "2012-09 – 2016-05": a date range alone on
  // the line after a school's dates that school, and so does a year alone
  // ("Paralegal Certificate, …" / "2014").
  if (l == educationLast_ + 1 && (HoldsYearAlone(lower_) || HoldsRangeAlone(lower_))) {
    educationLast_ = l;
    return false;
  }
  // "B.A. Communication" / "UNC Charlotte" / "2009 – 2013": the school's
  // line between a degree and its dates, whatever words name the school,
  // also after the degree's wrapped last words ("Bachelor of Business" /
  // "Administration, Finance" / "UNC Charlotte" / "2010 – 2014").
  // "Certificate, Electrical" / "Technology" / "Gateway Community College":
  // the degree's last words, wrapped above its school.
  const bool afterDegree = l == degreeLine_ + 1;
  const bool afterDegreesLines = degreeLine_ >= 0 && degreeLine_ >= educationFirst_ && l == educationLast_ + 1;
  if ((afterDegree || afterDegreesLines) && l + 1 < lines_.Count()) {
    std::string next = ansi::Lower(lines_.lines[static_cast<std::size_t>(l + 1)].text);
    if (HoldsYearAlone(next) || HoldsRangeAlone(next) ||
        (afterDegree && lines_.lines[static_cast<std::size_t>(l)].digits == 0 && education_.HasEducationWord(next))) {
      educationLast_ = l;
      return false;
    }
  }
  // A date range before a line with a degree or education word goes with it,
  // and so do the first words of a school's name wrapped before the line
  // that goes on with its school's word ("The Ohio State" / "University";
  // not "Core Competencies" / "Languages: C++, SQL").
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  const bool dates = dates_.Parse(lower_, 0).has_value();
  if (l + 1 < lines_.Count() && (dates || IsWrappedNamePart(line.text))) {
    std::string next = ansi::Lower(lines_.lines[static_cast<std::size_t>(l + 1)].text);
    bool degree = education_.HasDegreeWord(next);
    bool goesOn = dates ? degree || education_.HasEducationWord(next) : BeginsWithSchoolWord(next);
    if (goesOn) {
      degreeFound_ = degreeFound_ || degree;
      educationLast_ = l;
      return false;
    }
  }
  if (line.kind == kEducation) return false;
  if (GoesOnSkillsColumn(l)) return false;
  section_ = kNone;
  return true;
}

// "SKILLS" / "Perl" / "Unix" / "EDUCATION" / "Java" / "Python" / "B.S. …": a
// table of skills read column by column, the heading below it put before
// its right column. Skill names alone right under the education heading,
// the skills list ending right above it, are that list's.
bool LineAnalyzer::GoesOnSkillsColumn(int l) {
  if (skillsSections_.empty() || SkillNamesAlone(l) == 0) return false;
  LineRange& list = skillsSections_.back();
  if (l == educationFirst_ + 1 && list.last == educationFirst_ - 1) {
    skillsSections_.push_back({l, l});
    return true;
  }
  if (list.first <= educationFirst_ || list.last != l - 1) return false;
  list.last = l;
  return true;
}

// "Registered nurse (BSN, The Ohio State University) with …": a degree
// named with its school in the head, or on a line under the jobs, as a mail
// body names it without a heading ("M.Ed., University of Wisconsin (2018)").
// A line that begins with a degree, its school or subject or only its year
// after it ("B.S. Accounting, UMass Boston (2016)", "GED 2012"), is one
// already among the last job's lines, which run on to the next heading.
// Looked for only when the education section gave no degree.
int LineAnalyzer::DegreeWithSchool() const {
  std::string lower;
  auto namesDegreeWithSchool = [&](int l) {
    ansi::AssignLower(lower, lines_.lines[static_cast<std::size_t>(l)].text);
    return education_.HasDegreeWord(lower) && education_.HasEducationWord(lower);
  };
  for (int l : headLines_)
    if (namesDegreeWithSchool(l)) return l;
  if (datedDegree_ >= 0) return datedDegree_;
  const std::vector<PeriodRecord>& periods = periods_.Periods();
  if (periods.empty()) return -1;
  auto last = std::max_element(periods.begin(), periods.end(),
                               [](const PeriodRecord& a, const PeriodRecord& b) { return a.lastLine < b.lastLine; });
  for (int l = last->datesLine + 1; l < lines_.Count(); ++l) {
    if (l > last->lastLine && namesDegreeWithSchool(l)) return l;
    ansi::AssignLower(lower, lines_.lines[static_cast<std::size_t>(l)].text);
    if (BeginsWithCompactDegree(lower)) return l;
  }
  return -1;
}

// "B.S. Accounting, UMass Boston (2016)", "GED 2012": a degree first, then
// its school or subject, or its year alone.
bool LineAnalyzer::BeginsWithCompactDegree(std::string_view lower) const {
  if (!education_.BeginsWithDegree(lower)) return false;
  auto first = static_cast<std::size_t>(std::find_if(lower.begin(), lower.end(), ansi::IsAlnum) - lower.begin());
  std::size_t afterFirstWord = std::min(lower.find(' ', first), lower.size());
  return education_.HasEducationWord(lower) || HoldsYearAlone(lower.substr(afterFirstWord));
}

// "2014", "(2014)": four digits and nothing else but punctuation.
bool LineAnalyzer::HoldsYearAlone(std::string_view lower) {
  auto first = std::find_if(lower.begin(), lower.end(), ansi::IsAlnum);
  auto last = std::find_if_not(first, lower.end(), ansi::IsDigit);
  return last - first == 4 && std::none_of(last, lower.end(), ansi::IsAlnum);
}

bool LineAnalyzer::HoldsRangeAlone(std::string_view lower) const {
  std::size_t end = 0;
  if (!dates_.Parse(lower, 0, &end)) return false;
  return std::none_of(lower.begin() + static_cast<std::ptrdiff_t>(end), lower.end(), ansi::IsAlnum);
}

bool LineAnalyzer::HoldsRangeWithLength() const {
  std::string_view text = lower_;
  for (std::size_t pos = 0; pos < text.size(); pos = std::min(text.find(' ', pos), text.size() - 1) + 1) {
    std::size_t end = 0;
    if (!ansi::IsAlnum(text[pos]) || !dates_.Parse(lower_, pos, &end)) continue;
    std::size_t at = std::min(text.find_first_not_of(' ', end), text.size());
    if (at == text.size() || text[at] != '(') return false;
    std::size_t digits = at + 1;
    while (digits < text.size() && ansi::IsDigit(text[digits])) ++digits;
    if (digits == at + 1) return false;
    std::string_view unit = text.substr(std::min(text.find_first_not_of(' ', digits), text.size()));
    return unit.starts_with("year") || unit.starts_with("month");
  }
  return false;
}

void LineAnalyzer::TryRate() {
  contact::Rate rate = contact::RateIn(lower_);
  if (!rate.digits) return;
  result_.texts[kRate] = *rate.digits;
  rateFound_ = true;
}

bool LineAnalyzer::OpensPeriod(int l, int start) {
  if (l <= datesColumnEnd_) return true;
  // Most words of a line begin no date: neither search below finds one there.
  if (!DateRangeParser::MayBeginDate(lower_, static_cast<std::size_t>(start))) return false;
  if (RangeInSentence(lower_, static_cast<std::size_t>(start))) return false;
  std::size_t end = 0;
  auto range = dates_.Parse(lower_, static_cast<std::size_t>(start), &end);
  if (!range && section_ == kEmployment) range = RangeCompleted(l, static_cast<std::size_t>(start), end);
  // A season alone dates a job only among jobs, not a graduation elsewhere.
  if (!range || (range->seasonAlone && section_ != kEmployment)) return false;
  // The line tells a duty of the job above, or a course between the jobs:
  // its range dates no job of its own.
  if (section_ == kEmployment &&
      (DatesADuty(*range, l, static_cast<std::size_t>(start), end) || wordtest::ContainsAnyWord(lower_, kCourseWords)))
    return true;
  // "2017 - 2019  A.S. Culinary Arts, City College": schooling among the jobs.
  if (section_ == kEmployment && BeginsWithCompactDegree(std::string_view(lower_).substr(end))) {
    if (datedDegree_ < 0) datedDegree_ = l;
    return true;
  }
  auto alnum = [](char c) { return ansi::IsAlnum(c); };
  const bool alone = std::none_of(lower_.begin(), lower_.begin() + start, alnum) &&
                     std::none_of(lower_.begin() + static_cast<std::ptrdiff_t>(end), lower_.end(), alnum);
  if (alone && section_ == kEmployment && !periods_.Started() && OpensColumnOfDates(l, *range)) return true;
  if (alone && section_ != kEmployment && !periods_.Started() && DateUndatedJobsFromTheEnd(l)) {
    datesColumnEnd_ = lines_.Count() - 1;
    return true;
  }
  periods_.Open(*range, l, lines_, section_ == kEmployment || contactInJobs_, alone);
  return true;
}

// "Lake Eola Grand Hotel — Front Desk Supervisor" / "Kissimmee Suites — Night
// Auditor", then "Apr 2023 – Present" / "Aug 2022 – Dec 2023": the first
// dates of the jobs, alone on their line, begin a column of as many ranges
// as there are jobs above them under the heading. Each range dates the job
// of its rank.
bool LineAnalyzer::OpensColumnOfDates(int l, const DateRange& range) {
  std::vector<DateRange> ranges{range};
  std::string lower;
  for (int next = l + 1; next < lines_.Count(); ++next) {
    auto column = RangeAlone(next, lower);
    if (!column) break;
    ranges.push_back(*column);
  }
  if (ranges.size() < 2) return false;
  const int columnEnd = l + static_cast<int>(ranges.size()) - 1;
  std::vector<int> jobs = JobsAbove(l, ranges.size());
  int last = l - 1;
  if (jobs.size() != ranges.size()) jobs = JobsAroundColumn(l, columnEnd, ranges.size(), last);
  if (jobs.size() != ranges.size()) jobs = JobsBelowColumn(l, columnEnd, ranges.size(), last);
  if (jobs.size() != ranges.size()) return false;
  OpenEachOver(ranges, jobs, last);
  datesColumnEnd_ = columnEnd;
  return true;
}

// "Actuary" / "Charter Oak Mutual Life" under the heading, the dates of
// every job, then the first job's bullets and each other job's head and
// bullets: a table's column of dates read before its column of jobs. The
// first job begins under the heading, each of the next `count` - 1 at a line
// after bullets below the column; `last` is set to the last one's.
std::vector<int> LineAnalyzer::JobsAroundColumn(int l, int columnEnd, std::size_t count, int& last) const {
  constexpr int kMostHeadLines = 3;
  auto kind = [&](int line) { return lines_.lines[static_cast<std::size_t>(line)].kind; };
  int first = l;
  while (first > 0 && l - first < kMostHeadLines && kind(first - 1) == -1 && !lines_.IsBullet(first - 1)) --first;
  std::vector<int> jobs;
  if (first == l || first == 0 || kind(first - 1) != kEmployment || columnEnd + 1 >= lines_.Count() ||
      !lines_.IsBullet(columnEnd + 1))
    return jobs;
  jobs.push_back(first);
  for (int line = columnEnd + 2; line < lines_.Count() && jobs.size() < count; ++line)
    if (lines_.FollowsBullets(line)) jobs.push_back(line);
  last = jobs.back();
  return jobs;
}

// The first line of each job between the heading above `l` and `l`, for
// `count` ranges: every line, or where bullets tell what each job was, each
// line after a bullet that is none (and the first); failing that, where only
// some jobs have bullets, each line that is no bullet.
// "EXPERIENCE" / "04/2019 – present" / "06/2015 – 03/2019" / "HVAC Service
// Technician, Northland Mechanical, …" / … / "HVAC Installer, …": a column of
// dates right under the jobs' heading, read before the jobs beside it. The
// first lines after the column that begin with a job title, as many as the
// dates, head the jobs in their order, the first of them right after the
// column.
std::vector<int> LineAnalyzer::JobsBelowColumn(int l, int columnEnd, std::size_t count, int& last) const {
  std::vector<int> jobs;
  if (l == 0 || lines_.lines[static_cast<std::size_t>(l) - 1].kind != kEmployment || columnEnd + 1 >= lines_.Count() ||
      !IsTitleLine(lines_.lines[static_cast<std::size_t>(columnEnd) + 1].text))
    return jobs;
  for (int line = columnEnd + 1; line < lines_.Count() && jobs.size() < count; ++line)
    if (IsTitleLine(lines_.lines[static_cast<std::size_t>(line)].text)) jobs.push_back(line);
  if (jobs.size() == count) last = jobs.back();
  return jobs;
}

std::vector<int> LineAnalyzer::JobsAbove(int l, std::size_t count) const {
  int heading = l - 1;
  while (heading >= 0 && l - heading <= kMostLinesOfAColumn &&
         lines_.lines[static_cast<std::size_t>(heading)].kind == -1)
    --heading;
  std::vector<int> jobs;
  if (heading < 0 || lines_.lines[static_cast<std::size_t>(heading)].kind != kEmployment) return jobs;
  bool bullets = false;
  for (int line = heading + 1; line < l; ++line) bullets = bullets || lines_.IsBullet(line);
  for (int line = heading + 1; line < l; ++line)
    if (!bullets || lines_.FollowsBullets(line) || (line == heading + 1 && !lines_.IsBullet(line)))
      jobs.push_back(line);
  if (jobs.size() == count || !bullets) return jobs;
  jobs.clear();
  for (int line = heading + 1; line < l; ++line)
    if (!lines_.IsBullet(line)) jobs.push_back(line);
  return jobs;
}

// A begin alone that ends its line, as a reader completes it among the jobs:
// on a line of its own with an end alone on the next line, the "From" and
// "To" cells of a table; otherwise, in the list's first job only, a job that
// goes on ("Acme | Warehouse Lead Mar 2021").
std::optional<DateRange> LineAnalyzer::RangeCompleted(int l, std::size_t start, std::size_t& end) const {
  if (auto open = BeginBeforeEmptyEnd(start, end)) return open;
  if (auto open = BeginAboveRowsOfRanges(l, start, end)) return open;
  if (auto years = YearOverItsEnd(l, start, end)) return years;
  // Most words of a job stand before others: two words at most are left for
  // a begin that ends the line ("Mar 2021").
  std::size_t after = start;
  for (int words = 0; after != std::string::npos; ++words) {
    if (words == 2) return std::nullopt;
    after = lower_.find_first_not_of(' ', lower_.find(' ', after));
  }
  auto alnum = [](char c) { return ansi::IsAlnum(c); };
  std::size_t beginEnd = 0;
  auto open = dates_.ParseBeginAlone(lower_, start, &beginEnd);
  if (!open || std::any_of(lower_.begin() + static_cast<std::ptrdiff_t>(beginEnd), lower_.end(), alnum))
    return std::nullopt;
  if (std::none_of(lower_.begin(), lower_.begin() + static_cast<std::ptrdiff_t>(start), alnum) &&
      l + 1 < lines_.Count()) {
    std::string cells = lower_.substr(start, beginEnd - start) + " - ";
    const std::size_t endCell = cells.size();
    for (char c : lines_.lines[static_cast<std::size_t>(l) + 1].text) cells.push_back(ansi::ToLower(c));
    std::size_t cellsEnd = 0;
    auto range = dates_.Parse(cells, 0, &cellsEnd);
    if (range && cellsEnd > endCell &&
        std::none_of(cells.begin() + static_cast<std::ptrdiff_t>(cellsEnd), cells.end(), alnum)) {
      end = beginEnd;
      return range;
    }
  }
  if (periods_.Started()) return std::nullopt;
  end = beginEnd;
  return open;
}

// "2022-05 -     IT Support Specialist, Acme": the first job of a list whose
// lines begin with their dates, its begin and a dash, the end's column left
// empty: a job that goes on. `end` is set past the dash.
std::optional<DateRange> LineAnalyzer::BeginBeforeEmptyEnd(std::size_t start, std::size_t& end) const {
  if (periods_.Started() ||
      std::any_of(lower_.begin(), lower_.begin() + static_cast<std::ptrdiff_t>(start), ansi::IsAlnum))
    return std::nullopt;
  std::size_t beginEnd = 0;
  auto open = dates_.ParseBeginAlone(lower_, start, &beginEnd);
  if (!open) return std::nullopt;
  std::size_t dash = wordtest::SkipBlanks(lower_, beginEnd);
  if (dash >= lower_.size() || !IsDashMark(lower_[dash])) return std::nullopt;
  // Words after the dash, no end date the range refused ("Jan 2005 - Mar 2006").
  std::size_t words = wordtest::SkipBlanks(lower_, dash + 1);
  std::size_t dateEnd = 0;
  if (words >= lower_.size() || !ansi::IsLetter(lower_[words]) || dates_.ParseBeginAlone(lower_, words, &dateEnd))
    return std::nullopt;
  end = dash + 1;
  return open;
}

// "10/2021  Passaic Valley Bank  Personal Banker" above "07/2018  09/2021
// Garden State Bank  Head Teller": a table's rows that begin with their
// dates, the first job's end cell left empty: a job that goes on.
std::optional<DateRange> LineAnalyzer::BeginAboveRowsOfRanges(int l, std::size_t start, std::size_t& end) const {
  if (periods_.Started() || l + 1 >= lines_.Count() ||
      std::any_of(lower_.begin(), lower_.begin() + static_cast<std::ptrdiff_t>(start), ansi::IsAlnum))
    return std::nullopt;
  std::size_t beginEnd = 0;
  auto open = dates_.ParseBeginAlone(lower_, start, &beginEnd);
  std::size_t words = wordtest::SkipBlanks(lower_, beginEnd);
  if (!open || words >= lower_.size() || !ansi::IsLetter(lower_[words])) return std::nullopt;
  std::string next(lines_.lines[static_cast<std::size_t>(l) + 1].text);
  std::transform(next.begin(), next.end(), next.begin(), ansi::ToLower);
  std::size_t nextStart = wordtest::SkipBlanks(next, 0);
  if (nextStart >= next.size() || !dates_.Parse(next, nextStart)) return std::nullopt;
  end = beginEnd;
  return open;
}

// "2017" / "2022", "2022 now": a margin of years, each job's begin alone on
// its line, its end under it or after it alone. `end` is set past the begin.
std::optional<DateRange> LineAnalyzer::YearOverItsEnd(int l, std::size_t start, std::size_t& end) const {
  const std::size_t yearEnd = start + 4;
  if (yearEnd > lower_.size() || (yearEnd < lower_.size() && lower_[yearEnd] != ' ') ||
      !std::all_of(lower_.begin() + static_cast<std::ptrdiff_t>(start),
                   lower_.begin() + static_cast<std::ptrdiff_t>(yearEnd), ansi::IsDigit) ||
      std::any_of(lower_.begin(), lower_.begin() + static_cast<std::ptrdiff_t>(start), ansi::IsAlnum))
    return std::nullopt;
  std::string cells = lower_.substr(start, 4) + " - ";
  const std::size_t endCell = cells.size();
  std::string_view rest = std::string_view(lower_).substr(wordtest::SkipBlanks(lower_, yearEnd));
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  if (rest.empty() && l + 1 < lines_.Count()) {
    std::string_view below = lines_.lines[static_cast<std::size_t>(l) + 1].text;
    below = below.substr(0, below.find_last_not_of(' ') + 1);
    if (std::count(below.begin(), below.end(), ' ') > 1) return std::nullopt;  // an end cell: "2022", "Dec 2022"
    for (char c : below) cells.push_back(ansi::ToLower(c));
  } else if (rest == "now" ||
             std::find(words::OpenEndWords.begin(), words::OpenEndWords.end(), rest) != words::OpenEndWords.end()) {
    cells += rest;
  } else {
    return std::nullopt;
  }
  std::size_t cellsEnd = 0;
  auto range = dates_.Parse(cells, 0, &cellsEnd);
  if (!range || cellsEnd <= endCell ||
      std::any_of(cells.begin() + static_cast<std::ptrdiff_t>(cellsEnd), cells.end(), ansi::IsAlnum))
    return std::nullopt;
  end = rest.empty() ? yearEnd : lower_.size();
  return range;
}

// "• Math department lead, 2018 – 2021" under "Math Teacher, …, Aug 2013 –
// Jun 2021", "… served on the practice council (2022 – 2024) and rewrote …":
// a range inside the open job's, sharing neither of its bounds (that would
// date a position at the employer), on a bullet under a head that is none,
// or between words in small letters, dates a duty of that job.
bool LineAnalyzer::DatesADuty(const DateRange& range, int l, std::size_t start, std::size_t end) const {
  auto open = periods_.OpenLines();
  if (!open || open->first == l) return false;
  const PeriodRecord& job = periods_.Periods().back();
  if (range.begin <= job.begin || job.end <= range.end) return false;
  if (lines_.IsBullet(l) && !lines_.IsBullet(open->first)) return true;
  std::string_view text = lines_.lines[static_cast<std::size_t>(l)].text;
  return EndsWithSmallWord(text.substr(0, start)) && BeginsWithSmallWord(text.substr(end));
}

void LineAnalyzer::TokenPass(int l) {
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  // The line's words, split at blanks, read in place.
  const std::string_view text = line.text;
  auto skipBlanks = [&](std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos;
  };
  previous_.clear();
  for (std::size_t pos = skipBlanks(0); pos < text.size();) {
    std::size_t tokenEnd = std::min(text.find(' ', pos), text.size());
    std::string_view token = text.substr(pos, tokenEnd - pos);
    int start = static_cast<int>(pos);
    pos = skipBlanks(tokenEnd);
    // While the one job so far is dated in a sentence of the head (a cover
    // letter's), the lines after it are the head's: contact data among them.
    if (section_ == kEmployment && !ownContactLine_ && !sentenceDatesJob_) {
      if (OpensPeriod(l, start)) return;
      continue;
    }
    std::size_t next = 0;
    if (Contact(token, l, start, token.size(), next)) {
      if (next > 0 && next <= text.size()) pos = skipBlanks(next);
      previous_ = token;
      continue;
    }
    if (contactInJobs_ && OpensPeriod(l, start)) return;
    // The candidate's own data, projects and volunteering hold no job.
    if (section_ != kPersonal && section_ != kActivities && periods_.Count() <= 1 && line.digits >= 2 &&
        OpensPeriod(l, start)) {
      section_ = kEmployment;
      sentenceDatesJob_ = periods_.Count() == 1 && name_context::IsSentence(line.text);
      return;
    }
    // A date range that opens no period: none of its words is a phone number.
    if (next > 0 && next <= text.size()) pos = skipBlanks(next);
    previous_ = token;
  }
}

// E-mail, name, ZIP and phone of one word; true when the word is done
// (`next`, when set, is where the tokenizer goes on: past the phone number).
// A word that begins a date range is not done; `next` is then set past the
// range.
bool LineAnalyzer::Contact(std::string_view token, int l, int start, std::size_t length, std::size_t& next) {
  const LineRecord& line = lines_.lines[static_cast<std::size_t>(l)];
  if (!result_.texts[kEmail]) {
    if (auto email = contact::EmailIn(token)) {
      auto at = static_cast<std::size_t>(start) + static_cast<std::size_t>(email->data() - token.data());
      result_.texts[kEmail] = ansi::ToUtf8(*email, ansi::OthersIn(line.others, at, email->size()));
      return true;
    }
  }
  if (!names_.Complete() && !periods_.Started() && !degreeFound_)
    names_.Token(token, static_cast<std::size_t>(start),
                 ansi::OthersIn(line.others, static_cast<std::size_t>(start), token.size()));
  if (line.digits <= 4) return false;
  bool zip = !zipWithState_ && TryZip(token, l);
  std::size_t rangeEnd = 0;
  if (dates_.Parse(lower_, static_cast<std::size_t>(start), &rangeEnd)) {
    next = rangeEnd;
    return false;
  }
  if (result_.texts[kPhone] || zip) return false;
  auto phone = contact::PhoneAt(line.text, static_cast<std::size_t>(start), length);
  if (!phone) return false;
  result_.texts[kPhone] = ansi::ToUtf8(phone->text);
  phoneLine_ = l;
  next = phone->end;
  return true;
}

bool LineAnalyzer::TryZip(std::string_view token, int l) {
  auto digits = contact::ZipIn(token);
  if (!digits) return false;
  if (contact::IsStateWord(PreviousWord(l), tables_.states)) {
    result_.texts[kZip] = *digits;
    zipWithState_ = true;
    zipLine_ = l;
  } else if (!result_.texts[kZip]) {
    result_.texts[kZip] = *digits;
    zipLine_ = l;
  }
  return true;
}

std::string LineAnalyzer::PreviousWord(int l) const {
  if (!previous_.empty() || l == 0) return previous_;
  const std::string& text = lines_.lines[static_cast<std::size_t>(l - 1)].text;
  std::string_view trimmed(text.data(), text.find_last_not_of(' ') + 1);
  std::size_t blank = trimmed.find_last_of(' ');
  return std::string(blank == std::string_view::npos ? trimmed : trimmed.substr(blank + 1));
}
