#include "parsing/TextNormalizer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

#include "parsing/AnsiText.h"
#include "parsing/ContactData.h"
#include "parsing/SkillsHeading.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

constexpr bool BlankOrControlByte(unsigned char b) { return b == ' ' || (b < 0x20 && b != '\n') || b == 0x7F; }

bool IsBlankOrControl(char c) { return BlankOrControlByte(static_cast<unsigned char>(c)); }

// A plain character (no blank, control, line break, ".", "?" or letter
// Windows-1252 lacks) goes to the line as it is.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (unsigned b = 0; b < 256; ++b) {
    auto c = static_cast<char>(b);
    plain[b] = !BlankOrControlByte(static_cast<unsigned char>(b)) && c != '\n' && c != '.' && c != '?' &&
               c != ansi::kOtherUpper && c != ansi::kOtherLower;
  }
  return plain;
}();

// Each byte's letters, digits and punctuation as 16-bit fields of one
// number, so that a run's counts are the sum of its bytes' (see
// TextNormalizer::PlainRunEnd); the top bit tells a plain byte.
constexpr std::uint64_t kPlainBit = std::uint64_t{1} << 63;
constexpr std::array<std::uint64_t, 256> kRunBytes = [] {
  std::array<std::uint64_t, 256> counts{};
  for (unsigned b = 0; b < 256; ++b) {
    auto byte = static_cast<unsigned char>(b);
    counts[b] = std::uint64_t{ansi::detail::LetterByte(byte)} | std::uint64_t{ansi::detail::DigitByte(byte)} << 16 |
                std::uint64_t{ansi::detail::PunctuationByte(byte)} << 32 | (kPlainBytes[b] ? kPlainBit : 0);
  }
  return counts;
}();
// The most bytes a run's counts are summed over: no field overflows into the next.
constexpr std::size_t kLongestCountedRun = 0xFFF0;

// The first bytes of the month names and abbreviations: most words begin with none.
const std::array<bool, 256>& MonthWordFirstBytes() {
  static const std::array<bool, 256> bytes = [] {
    std::array<bool, 256> made{};
    for (words::Table table : {words::MonthNames, words::MonthAbbreviations})
      for (std::string_view word : table)
        if (!word.empty()) made[static_cast<unsigned char>(word.front())] = true;
    return made;
  }();
  return bytes;
}

bool IsMonthWord(std::string_view word) {
  if (word.empty() || !MonthWordFirstBytes()[static_cast<unsigned char>(word.front())]) return false;
  return std::find(words::MonthNames.begin(), words::MonthNames.end(), word) != words::MonthNames.end() ||
         std::find(words::MonthAbbreviations.begin(), words::MonthAbbreviations.end(), word) !=
             words::MonthAbbreviations.end();
}

// The lengths and first letters of a few tables' words: for each length
// (the last slot for every longer one) a bit per first letter "a" to "z",
// and the top bit for any other first byte. A word whose length and lowered
// first byte match no bit is in none of the tables, with no comparison made.
using WordShapes = std::array<std::uint32_t, 17>;

std::uint32_t ShapeBit(char first) {
  unsigned letter = static_cast<unsigned char>(ansi::ToLower(first)) - unsigned{'a'};
  return letter < 26 ? std::uint32_t{1} << letter : std::uint32_t{1} << 31;
}

WordShapes ShapesOf(std::initializer_list<words::Table> tables) {
  WordShapes shapes{};
  for (words::Table table : tables)
    for (std::string_view word : table)
      if (!word.empty()) shapes[std::min(word.size(), shapes.size() - 1)] |= ShapeBit(word.front());
  return shapes;
}

// Whether `word`, in any case, may be one of the words `shapes` was made of.
bool MayBeIn(const WordShapes& shapes, std::string_view word) {
  if (word.empty()) return false;
  return (shapes[std::min(word.size(), shapes.size() - 1)] & (ShapeBit(word.front()) | std::uint32_t{1} << 31)) != 0;
}

// Whether `line` holds exactly two letters or digits; it stops at a third.
bool HoldsTwoAlnums(std::string_view line) {
  int count = 0;
  for (char c : line)
    if (ansi::IsAlnum(c) && ++count > 2) return false;
  return count == 2;
}

// The line breaks of a text, counted by memchr, which passes over the many
// bytes between two of them at once.
std::size_t LineBreaks(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++count;
  return count;
}

bool InTable(words::Table table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

// A table of words in lower case, looked up with `word` in any case.
bool InTableNoCase(words::Table table, std::string_view word) {
  return std::any_of(table.begin(), table.end(),
                     [&](std::string_view entry) { return ansi::EqualsNoCase(word, entry); });
}

// The word at `pos` of `line` lowered into `buffer`: a longer word is cut
// short, and none of the words looked for.
using ShortWord = std::array<char, 12>;
std::string_view LoweredWordAt(std::string_view line, std::size_t pos, ShortWord& buffer) {
  std::size_t length = 0;
  while (pos + length < line.size() && length < buffer.size() && ansi::IsLetter(line[pos + length])) {
    buffer[length] = ansi::ToLower(line[pos + length]);
    ++length;
  }
  return {buffer.data(), length};
}

// Whether the word at `pos` of `line`, in any case, is a month's name or
// abbreviation or an open end ("Present", "now").
bool IsMonthOrOpenEndAt(std::string_view line, std::size_t pos) {
  ShortWord buffer;
  std::string_view word = LoweredWordAt(line, pos, buffer);
  return IsMonthWord(word) || InTable(words::OpenEndWords, word) || word == "now";
}

// Whether the word at `pos` of `line`, in any case, is a month's name or abbreviation.
bool IsMonthAt(std::string_view line, std::size_t pos) {
  ShortWord buffer;
  return IsMonthWord(LoweredWordAt(line, pos, buffer));
}

}  // namespace

LineSet TextNormalizer::Split(std::string_view text, std::span<const ansi::OtherLetter> others) {
  LineSet lines;
  Split(text, others, lines);
  return lines;
}

void TextNormalizer::Split(std::string_view text, std::span<const ansi::OtherLetter> others, LineSet& lines) {
  lines.Clear();
  if (std::optional<ColumnLayout> columns = ColumnLayout::Of(text)) return SplitColumns(text, *columns, others, lines);
  TextNormalizer normalizer(text, others, lines);
  normalizer.Run();
}

// The lines of the text read column by column, their offsets moved back to
// the text as it came. A line's end is the character after its last one
// there: the next line may stand before it (in the other column).
void TextNormalizer::SplitColumns(std::string_view text, const ColumnLayout& columns,
                                  std::span<const ansi::OtherLetter> others, LineSet& lines) {
  ansi::OtherLetters moved = columns.Moved(others);
  std::string_view read = columns.Text();
  TextNormalizer normalizer(read, moved, lines);
  normalizer.Run();
  for (std::size_t l = 0; l < lines.lines.size(); ++l) {
    LineRecord& line = lines.lines[l];
    std::size_t next = l + 1 < lines.lines.size() ? static_cast<std::size_t>(lines.lines[l + 1].offset) : read.size();
    std::size_t last = next;
    while (last > static_cast<std::size_t>(line.offset) && (IsBlankOrControl(read[last - 1]) || read[last - 1] == '\n'))
      --last;
    line.end = static_cast<int>(columns.SourceOf(last - 1)) + 1;
    line.offset = static_cast<int>(columns.SourceOf(static_cast<std::size_t>(line.offset)));
  }
  lines.textLength = static_cast<int>(text.size());
}

void TextNormalizer::Run() {
  result_.textLength = static_cast<int>(text_.size());
  // Room for a line per line break, made at once.
  result_.lines.reserve(LineBreaks(text_) + 1);
  for (std::size_t i = 0; i < text_.size();) {
    std::uint64_t counts = 0;
    std::size_t end = PlainRunEnd(i, counts);
    if (end > i) {
      PutRun(i, end, counts);
      i = end;
    } else {
      Handle(i++);
    }
  }
  EndLine();
}

// The end of the run of plain characters that starts at `i`, with the sum
// of its bytes' kRunBytes in `counts`. A single blank between two plain
// characters goes with the run when Handle would only write it: not after
// "!", not before ",", and not before an inline heading. A run ends after
// kLongestCountedRun bytes at most; the next one goes on from there.
std::size_t TextNormalizer::PlainRunEnd(std::size_t i, std::uint64_t& counts) const {
  std::size_t begin = i;
  std::size_t end = std::min(text_.size(), begin + kLongestCountedRun);
  std::uint64_t sum = 0;
  while (i < end) {
    std::uint64_t byte = kRunBytes[static_cast<unsigned char>(text_[i])];
    if (byte & kPlainBit) {
      sum += byte;
      ++i;
    } else if (KeepsBlankInRun(begin, i)) {
      // The blank counts as nothing.
      sum += kRunBytes[static_cast<unsigned char>(text_[i + 1])];
      i += 2;
    } else {
      break;
    }
  }
  counts = sum;
  return i;
}

// Whether the byte at `i`, inside a run that began at `begin`, is a blank
// that Handle would write as it is, followed by a plain character.
bool TextNormalizer::KeepsBlankInRun(std::size_t begin, std::size_t i) const {
  if (text_[i] != ' ' || i == begin || text_[i - 1] == '!' || i + 1 >= text_.size()) return false;
  char next = text_[i + 1];
  return kPlainBytes[static_cast<unsigned char>(next)] && next != ',' &&
         (inlineHeadingDone_ || !StartsInlineHeading(i + 1));
}

// What Handle and Put do for each character of a plain run, at once.
// `counts`: the run's counts, as PlainRunEnd sums them.
void TextNormalizer::PutRun(std::size_t begin, std::size_t end, std::uint64_t counts) {
  blankAfterKeptDot_ = false;
  previousInput_ = text_[end - 1];
  if (line_.empty()) lineOffset_ = static_cast<int>(begin);
  std::string_view run = text_.substr(begin, end - begin);
  line_.append(run);
  letters_ += static_cast<int>(counts & 0xFFFF);
  digits_ += static_cast<int>(counts >> 16 & 0xFFFF);
  punctuation_ += static_cast<int>(counts >> 32 & 0xFFFF);
}

// Letters, digits and punctuation of the line: a letter is never a digit nor
// punctuation, so each count is one table test.
void TextNormalizer::Count(char c) {
  letters_ += ansi::IsLetter(c);
  digits_ += ansi::IsDigit(c);
  punctuation_ += ansi::IsPunctuation(c);
}

void TextNormalizer::Handle(std::size_t i) {
  char input = text_[i];
  char c = IsBlankOrControl(input) ? ' ' : input;
  if (c == ' ' && !inlineHeadingDone_ && StartsInlineHeading(i + 1)) {
    c = '\n';
    inlineHeadingDone_ = true;
  }
  bool afterKeptDot = blankAfterKeptDot_;
  blankAfterKeptDot_ = false;
  if (c == '\n' && afterKeptDot && !IsBlankLine(i + 1)) {
    previousInput_ = input;
    return;
  }
  if (c == '.' && previousInput_ == '.') c = ' ';
  previousInput_ = input;
  if (c == ' ' && i + 1 < text_.size() && text_[i + 1] == ',') return;
  if (c == '\n') {
    if (!JoinsNextLine(i + 1))
      EndLine();
    else if (!WrapsAtHyphen(i + 1))
      HandleBlank();
    return;
  }
  if (c == '?' && ansi::IsDigit(LastNonBlank())) c = '-';
  if (c == ' ')
    HandleBlank();
  else
    Put(c, i);
}

// "Adaeze Nwankwo-" / "Whitaker": a double name wrapped after its hyphen,
// the next line going on with a capital, is one word again.
bool TextNormalizer::WrapsAtHyphen(std::size_t next) const {
  return line_.size() >= 2 && line_.back() == '-' && ansi::IsLetter(line_[line_.size() - 2]) && next < text_.size() &&
         ansi::IsUpper(text_[next]);
}

void TextNormalizer::HandleBlank() {
  if (line_.empty() || line_.back() == ' ') return;
  char last = line_.back();
  if (last == '!' || last == '?' || (last == '.' && !DotContinuesSentence())) {
    EndLine();
    return;
  }
  line_.push_back(' ');
  if (last == '.') blankAfterKeptDot_ = true;
}

void TextNormalizer::Put(char c, std::size_t i) {
  if (line_.empty()) lineOffset_ = static_cast<int>(i);
  if (c == ansi::kOtherUpper || c == ansi::kOtherLower) KeepOther(i);
  line_.push_back(c);
  Count(c);
}

// The code point behind the letter at input position `i`, for the line.
void TextNormalizer::KeepOther(std::size_t i) {
  while (nextOther_ < others_.size() && others_[nextOther_].position < i) ++nextOther_;
  if (nextOther_ < others_.size() && others_[nextOther_].position == i)
    lineOthers_.push_back({line_.size(), others_[nextOther_].code});
}

void TextNormalizer::EndLine() {
  if (letters_ + digits_ > 0) {
    if (digits_ >= 4) SetGluedYearRangesApart();
    if (IsSpacedOut()) JoinSpacedLetters();
    if (line_.back() != ' ') line_.push_back(' ');
    result_.longest = std::max(result_.longest, line_.size());
    // A copy of the line, in the room of an earlier line's text when there is
    // one: line_ keeps its storage for the next one.
    std::string text;
    if (!result_.spareTexts.empty()) {
      text = std::move(result_.spareTexts.back());
      result_.spareTexts.pop_back();
    }
    text.assign(line_);
    result_.lines.push_back({lineOffset_, 0, letters_, digits_, punctuation_, -1, std::move(text), lineOthers_});
  }
  DiscardLine();
}

// "Delta Freightways2020 - Present", "Eugene, ORApr 2019 - Current": a page
// that sets the dates at the right of the employer's line, with no blank
// between them in its text, shows them apart. A range's year, or its
// capitalised month, glued to the end of a word gets its blank; a year glued
// to a word without a range ("Windows2000") stays.
void TextNormalizer::SetGluedYearRangesApart() {
  // Each range has its dash: the few dashes of a line are found first, and
  // the year looked for before each.
  for (char dash : {'-', ansi::kEnDash, ansi::kEmDash}) {
    for (std::size_t at = line_.find(dash); at != std::string::npos; at = line_.find(dash, at + 1)) {
      std::size_t yearEnd = at;
      while (yearEnd > 0 && line_[yearEnd - 1] == ' ') --yearEnd;
      if (yearEnd < 6) continue;
      std::size_t k = yearEnd - 4;
      std::size_t glued = GluedDateStart(line_, k);
      if (glued == std::string::npos || !StartsYearRange(line_, k)) continue;
      line_.insert(glued, 1, ' ');
      ++at;
      for (ansi::OtherLetter& other : lineOthers_)
        if (other.position >= glued) ++other.position;
    }
  }
}

// Where a date glued to the word before it begins, for the year at `year`
// (at least 2): the year itself after two letters ("Freightways2020"), or a
// capitalised month before it after a letter ("ORApr 2019", "CareSeptember
// 2019"); npos when nothing is glued.
std::size_t TextNormalizer::GluedDateStart(std::string_view line, std::size_t year) {
  if (ansi::IsLetter(line[year - 1])) return ansi::IsLetter(line[year - 2]) ? year : std::string_view::npos;
  if (line[year - 1] != ' ') return std::string_view::npos;
  std::size_t capital = year - 1;
  while (capital > 0 && ansi::IsLetter(line[capital - 1]) && !ansi::IsUpper(line[capital - 1])) --capital;
  if (capital < 2 || !ansi::IsUpper(line[capital - 1]) || !ansi::IsLetter(line[capital - 2]))
    return std::string_view::npos;
  --capital;
  return IsMonthAt(line, capital) ? capital : std::string_view::npos;
}

// Whether `line` holds at `pos` a year of four digits (19xx or 20xx), a dash
// and a year, a month or an open end ("2020 - Present", "1998-Mar 2001").
bool TextNormalizer::StartsYearRange(std::string_view line, std::size_t pos) {
  if (!(line[pos] == '1' && line[pos + 1] == '9') && !(line[pos] == '2' && line[pos + 1] == '0')) return false;
  if (!ansi::IsDigit(line[pos + 2]) || !ansi::IsDigit(line[pos + 3])) return false;
  std::size_t at = wordtest::SkipBlanks(line, pos + 4);
  if (at >= line.size() || (line[at] != '-' && line[at] != ansi::kEnDash && line[at] != ansi::kEmDash)) return false;
  at = wordtest::SkipBlanks(line, at + 1);
  return (at < line.size() && ansi::IsDigit(line[at])) || IsMonthOrOpenEndAt(line, at);
}

// "T O B I A S": letters and a blank after each but the last, nothing else.
bool TextNormalizer::IsSpacedOut() const {
  constexpr int kFewestLetters = 3;
  if (letters_ < kFewestLetters || digits_ + punctuation_ > 0 || !lineOthers_.empty()) return false;
  // Most lines begin with a word of more letters.
  if (line_.size() > 2 && line_[1] != ' ' && line_[2] != ' ') return false;
  // Single letters, a blank between each two; a PDF's letter spacing may
  // leave a pair of capitals together ("E D U C AT I O N"), one to three
  // letters alone at most ("I AM A" is a sentence).
  std::size_t size = line_.back() == ' ' ? line_.size() - 1 : line_.size();
  int singles = 0;
  int pairs = 0;
  for (std::size_t from = 0; from < size;) {
    std::size_t end = std::min(line_.find(' ', from), size);
    if (end - from == 1) {
      ++singles;
    } else if (end - from == 2 && ansi::IsUpper(line_[from]) && ansi::IsUpper(line_[from + 1])) {
      ++pairs;
    } else {
      return false;
    }
    from = end + 1;
  }
  constexpr int kLettersAlonePerPair = 3;
  return singles >= kLettersAlonePerPair * pairs;
}

// The spaced letters joined into their words: a wider gap in the text than
// one blank parts two words.
void TextNormalizer::JoinSpacedLetters() {
  std::string joined;
  std::size_t at = static_cast<std::size_t>(lineOffset_);
  std::size_t previousEnd = at;
  for (std::size_t from = 0; from < line_.size();) {
    std::size_t end = std::min(line_.find(' ', from), line_.size());
    if (end == from) break;
    std::string_view group = std::string_view(line_).substr(from, end - from);
    at = text_.find(group, at);
    if (at == std::string_view::npos) return;
    if (from > 0 && at - previousEnd > 1) joined.push_back(' ');
    joined.append(group);
    at += group.size();
    previousEnd = at;
    from = end + 1;
  }
  line_ = std::move(joined);
}

void TextNormalizer::DiscardLine() {
  line_.clear();
  lineOthers_.clear();
  letters_ = digits_ = punctuation_ = 0;
}

bool TextNormalizer::IsInlineHeadingAt(std::size_t pos) const {
  // "Experience & Education": one heading of two, no heading inside a line.
  if (pos >= 2 && text_[pos - 2] == '&') return false;
  for (std::string_view heading : {"experience", "employment", "education"}) {
    std::string_view rest = text_.substr(pos, heading.size());
    if (ansi::EqualsNoCase(rest, heading)) return !EndsItsLine(pos + heading.size()) && !InsideListItem(pos);
  }
  return false;
}

// "Bilingual, Special Education, Customer Service", "- Patient Education":
// a word at `pos` inside an item of a list, after a bullet and a word of the
// item, or with items before it on its line and the item's end soon after
// it, is a name of the list.
// "Special Education", "Patient Education" alone on a list's line, "Work
// Experience:": a heading word that ends its line after other words, a colon
// aside, is a name's last word.
bool TextNormalizer::EndsItsLine(std::size_t end) const {
  if (end < text_.size() && text_[end] == ':') ++end;
  while (end < text_.size() && text_[end] != '\n' && IsBlankOrControl(text_[end])) ++end;
  return end == text_.size() || text_[end] == '\n';
}

bool TextNormalizer::InsideListItem(std::size_t pos) const {
  constexpr std::ptrdiff_t kFewestItemsBefore = 2;
  constexpr std::size_t kItemReach = 40;
  auto isSeparator = [](char c) { return c == ',' || c == '\xB7'; };
  std::size_t lineStart = text_.rfind('\n', pos);
  lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
  std::string_view before = text_.substr(lineStart, pos - lineStart);
  if (wordtest::StartsWithBullet(before) && std::any_of(before.begin(), before.end(), ansi::IsLetter)) return true;
  if (std::count_if(before.begin(), before.end(), isSeparator) < kFewestItemsBefore) return false;
  std::string_view after = text_.substr(pos, kItemReach);
  after = after.substr(0, after.find('\n'));
  return std::any_of(after.begin(), after.end(), isSeparator);
}

bool TextNormalizer::IsBlankLine(std::size_t from) const {
  if (from >= text_.size()) return true;
  std::string_view line = text_.substr(from, LineEnd(from) - from);
  return std::all_of(line.begin(), line.end(), IsBlankOrControl);
}

std::size_t TextNormalizer::LineEnd(std::size_t from) const {
  std::size_t end = text_.find('\n', from);
  return end == std::string_view::npos ? text_.size() : end;
}

// Whether the line break before `next` joins the two lines. A following line
// that is empty or only blanks always keeps the break, and so does a skills
// or projects heading alone, whose list follows ("Skills" / "SQL",
// "Projects" / "ledgerlint (2020): …").
bool TextNormalizer::JoinsNextLine(std::size_t next) {
  // The heading is looked for last, as most breaks are kept for other
  // reasons; JoinsAsText discards only a line without letters, never one.
  // A heading in letters spaced out ("E D U C A T I O N") keeps its break too.
  return JoinsAsText(next) && !skills_heading::IsAlone(line_) && !IsActivitiesHeadingAlone(line_) && !IsSpacedOut();
}

bool TextNormalizer::IsActivitiesHeadingAlone(std::string_view line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  line = line.substr(start, line.find_last_not_of(" :") + 1 - start);
  return std::any_of(words::ActivitiesHeadings.begin(), words::ActivitiesHeadings.end(),
                     [&](std::string_view heading) { return ansi::EqualsNoCase(line, heading); });
}

// JoinsNextLine but for the skills heading.
bool TextNormalizer::JoinsAsText(std::size_t next) {
  if (next >= text_.size()) return false;
  std::string_view nextLine = text_.substr(next, LineEnd(next) - next);
  // The next line is empty or only blanks (IsBlankLine, on the line found once).
  if (std::all_of(nextLine.begin(), nextLine.end(), IsBlankOrControl)) return false;
  if (StartsWithEmail(nextLine)) return false;
  auto firstAlnum = std::find_if(nextLine.begin(), nextLine.end(), ansi::IsAlnum);
  if (firstAlnum != nextLine.end() && !ansi::IsUpper(*firstAlnum) && !ansi::IsDigit(*firstAlnum) &&
      !StartsWithRange(nextLine))
    return true;
  char last = LastNonBlank();
  if ((last == '-' || last == ansi::kEnDash) && EndsWithOpenRange(nextLine)) return false;
  if (last == ',' || last == ';' || last == '\'' || last == '-' || last == ansi::kEnDash) {
    if (letters_ + digits_ > 0) return true;
    DiscardLine();
    return false;
  }
  if (EndsWithYearLikeNumber() && StartsRangeContinuation(next)) return true;
  if (HoldsTwoAlnums(nextLine)) return true;
  if (line_.empty()) return false;
  std::size_t start = wordtest::SkipBlanks(nextLine, 0);
  // A short line, or a dotted one ("N.Y.", "Inc."), up to its first dot; a
  // line going on in words after its first word's dot ("St. Brendan Medical
  // Center - …") is a line of its own, and so is one that begins with a
  // number written with dots ("01.09.2015 – 02.06.2017").
  std::size_t dot = nextLine.find('.', start);
  if (dot != std::string_view::npos && dot + 1 < nextLine.size() &&
      (ansi::IsDigit(nextLine[dot + 1]) ||
       (IsBlankOrControl(nextLine[dot + 1]) &&
        !std::all_of(nextLine.begin() + static_cast<std::ptrdiff_t>(dot + 1), nextLine.end(), IsBlankOrControl))))
    dot = std::string_view::npos;
  std::string_view trimmed = nextLine.substr(start, dot - start);
  while (!trimmed.empty() && IsBlankOrControl(trimmed.back())) trimmed.remove_suffix(1);
  if (trimmed.size() <= 3) return true;
  if (ansi::EqualsNoCase(trimmed.substr(0, 2), "of") && (trimmed.size() == 2 || !ansi::IsLetter(trimmed[2])))
    return true;
  return EndsWithJoinWord();
}

// "aug 2015 - sep 2019 apprentice electrician": a line in small letters that
// begins with a month, its year and a dash or "to" begins a job of its own.
bool TextNormalizer::StartsWithRange(std::string_view line) {
  std::size_t at = wordtest::SkipBlanks(line, 0);
  std::size_t wordEnd = at;
  while (wordEnd < line.size() && ansi::IsLetter(line[wordEnd])) ++wordEnd;
  if (!IsMonthWord(line.substr(at, wordEnd - at))) return false;
  at = wordtest::SkipBlanks(line, wordEnd);
  std::size_t digits = 0;
  while (at + digits < line.size() && ansi::IsDigit(line[at + digits])) ++digits;
  if (digits != 4) return false;
  at = wordtest::SkipBlanks(line, at + digits);
  return at < line.size() && (line[at] == '-' || line[at] == ansi::kEnDash || line.substr(at, 3) == "to ");
}

// An e-mail address in small letters that begins a line goes on no sentence
// above it: contact data printed under the last school or job
// ("ines@example.org · (208) 555-0117 · Boise, ID 83702").
bool TextNormalizer::StartsWithEmail(std::string_view line) {
  // Most lines hold no "@": memchr tells it at once.
  if (line.find('@') == std::string_view::npos) return false;
  std::size_t start = wordtest::SkipBlanks(line, 0);
  std::size_t end = start;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  std::string_view word = line.substr(start, end - start);
  return word.find('@') != std::string_view::npos && contact::EmailIn(word).has_value();
}

bool TextNormalizer::DotContinuesSentence() const {
  std::string_view line = line_;
  line.remove_suffix(1);  // the "."
  std::size_t blank = line.find_last_of(' ');
  std::string_view word = blank == std::string_view::npos ? line : line.substr(blank + 1);
  if (word.size() <= 2) return true;
  // An initial: one letter or digit after a non-alphanumeric ("U.S.").
  if (ansi::IsAlnum(word.back()) && !ansi::IsAlnum(word[word.size() - 2])) return true;
  static const WordShapes abbreviations = ShapesOf({words::MonthAbbreviations, words::AddressAbbreviations});
  if (!MayBeIn(abbreviations, word)) return false;
  return InTableNoCase(words::MonthAbbreviations, word) || InTableNoCase(words::AddressAbbreviations, word);
}

bool TextNormalizer::EndsWithYearLikeNumber() const {
  std::size_t end = line_.find_last_not_of(' ');
  if (end == std::string::npos) return false;
  std::size_t digits = 0;
  while (digits <= end && ansi::IsDigit(line_[end - digits])) ++digits;
  return digits == 2 || digits == 4;
}

// "Real Estate Agent, March 2018 –" above "Closed 31 sales": a year and a
// dash that end the line, the next line opening with a capital word that is
// no month or open end, leave the end open; the range did not wrap.
bool TextNormalizer::EndsWithOpenRange(std::string_view nextLine) const {
  std::size_t dash = line_.find_last_not_of(' ');
  if (dash == std::string::npos || dash < 5) return false;
  std::size_t yearEnd = line_.find_last_not_of(' ', dash - 1);
  if (yearEnd == std::string::npos || yearEnd < 4) return false;
  for (std::size_t i = yearEnd - 3; i <= yearEnd; ++i)
    if (!ansi::IsDigit(line_[i])) return false;
  if (ansi::IsAlnum(line_[yearEnd - 4])) return false;
  std::size_t start = wordtest::SkipBlanks(nextLine, 0);
  if (start >= nextLine.size() || !ansi::IsUpper(nextLine[start])) return false;
  return !IsMonthOrOpenEndAt(nextLine, start);
}

bool TextNormalizer::StartsRangeContinuation(std::size_t pos) const {
  // The next 40 bytes, lowered on the stack.
  std::array<char, 40> buffer;
  std::string_view next = text_.substr(pos, buffer.size());
  std::transform(next.begin(), next.end(), buffer.begin(), ansi::ToLower);
  std::string_view lower(buffer.data(), next.size());
  std::size_t at = wordtest::SkipBlanks(lower, 0);
  if (at < lower.size() && (lower[at] == '-' || lower[at] == ansi::kEnDash || lower[at] == ansi::kEmDash))
    at += 1;
  else if (lower.compare(at, 3, "to ") == 0)
    at += 3;
  else
    return false;
  at = wordtest::SkipBlanks(lower, at);
  std::size_t digits = 0;
  while (at + digits < lower.size() && ansi::IsDigit(lower[at + digits])) ++digits;
  if (digits == 1 || digits == 2 || digits == 4) return true;
  std::size_t wordEnd = at;
  while (wordEnd < lower.size() && ansi::IsLetter(lower[wordEnd])) ++wordEnd;
  std::string_view word = lower.substr(at, wordEnd - at);
  if (IsMonthWord(word)) return true;
  return std::any_of(words::Seasons.begin(), words::Seasons.end(), [&](const auto& s) { return s.word == word; });
}

bool TextNormalizer::EndsWithJoinWord() const {
  std::string_view line = line_;
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  std::size_t blank = line.find_last_of(' ');
  std::string_view last = blank == std::string_view::npos ? line : line.substr(blank + 1);
  // Most last words have the length and first letter of none.
  static const WordShapes joinWords = ShapesOf({words::LineJoinWords, words::MonthNames, words::MonthAbbreviations});
  if (!MayBeIn(joinWords, last)) return false;
  // A word longer than every join word and month name is none of them.
  static const std::size_t longest = [] {
    std::size_t most = 0;
    for (words::Table table : {words::LineJoinWords, words::MonthNames, words::MonthAbbreviations})
      for (std::string_view word : table) most = std::max(most, word.size());
    return most;
  }();
  // Lowered on the stack: the test runs for most line breaks. A word longer
  // than the buffer is longer than every join word and month name too.
  std::array<char, 16> buffer;
  if (last.size() > longest || last.size() > buffer.size()) return false;
  std::transform(last.begin(), last.end(), buffer.begin(), ansi::ToLower);
  std::string_view word(buffer.data(), last.size());
  return InTable(words::LineJoinWords, word) || IsMonthWord(word);
}

char TextNormalizer::LastNonBlank() const {
  std::size_t end = line_.find_last_not_of(' ');
  return end == std::string::npos ? '\0' : line_[end];
}
