#include "parsing/NameFinder.h"

#include <algorithm>
#include <array>

#include "common/StringTokenizer.h"
#include "parsing/AddressLine.h"
#include "parsing/AnsiText.h"
#include "parsing/ContactData.h"
#include "parsing/NameContext.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

constexpr int kIntroducerLines = 8;
constexpr int kFallbackLines = 5;
constexpr int kMiddleNames = 2;
constexpr std::size_t kNameLineWords = 4;

bool IsDash(char c) { return c == '-' || c == ansi::kEnDash; }
bool IsApostrophe(char c) { return c == '\'' || c == ansi::kRightQuote; }

// A small Windows-1252 letter as an e-mail address writes it, in plain
// letters: "\xF8" (o with a stroke) as "o", "\xDF" (sharp s) as "ss".
void AppendPlain(std::string& out, char lower) {
  // The small letters from 0xDF to 0xFF, each as written plain.
  static constexpr std::array<std::string_view, 0x21> kLatinSmall = {
      "ss", "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i",  "i", "i",
      "d",  "n", "o", "o", "o", "o", "o", "",   "o", "u", "u", "u", "u", "y", "th", "y"};
  auto byte = static_cast<unsigned char>(lower);
  if (byte >= 0xDF)
    out += kLatinSmall[byte - 0xDF];
  else if (byte == 0x9A)
    out += 's';
  else if (byte == 0x9C)
    out += "oe";
  else if (byte == 0x9E)
    out += 'z';
  else
    out += lower;
}

std::string_view StripTrailingPunctuation(std::string_view word) {
  while (!word.empty() && !ansi::IsAlnum(word.back())) word.remove_suffix(1);
  return word;
}

std::size_t SkipPunctuationAndBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && (text[pos] == ' ' || ansi::IsPunctuation(text[pos]))) ++pos;
  return pos;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ansi::ToUpper(c);
  return out;
}

// A name whose capitals are its own ("DeShawn", "Jae-won", "Del Valle"): it
// has a capital and never two in a row. One in capitals or in small letters
// ("O'BRIEN", "McALLISTER", "smith") is written in the usual way instead.
bool HasOwnCapitals(std::string_view name) {
  bool capital = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (!ansi::IsUpper(name[i])) continue;
    if (i > 0 && ansi::IsUpper(name[i - 1])) return false;
    capital = true;
  }
  return capital;
}

// A word written as a label gives it ("Last name: dyke"): capitalised first.
std::string LabelledWord(std::string_view word) {
  std::string out(word);
  if (!out.empty()) out.front() = ansi::ToUpper(out.front());
  return out;
}

// The next word of `text` at `pos`, after a name particle when one stands first.
std::string_view NextWordAfterParticle(std::string_view text, std::size_t pos) {
  pos = std::min(pos, text.size());
  std::string rest(text.substr(pos));
  CStringTokenizer tokens(rest.c_str());
  std::string_view word;
  while (char* token = tokens.NextToken()) {
    word = text.substr(pos + static_cast<std::size_t>(tokens.GetTokenStart()), std::string_view(token).size());
    if (words::NameParticleIndex(word) < 0) break;
  }
  return word;
}

ansi::OtherLetters OthersOf(const LineRecord& line, std::string_view part) {
  return ansi::OthersIn(line.others, static_cast<std::size_t>(part.data() - line.text.data()), part.size());
}

// "AAA", "Mmm": every letter of the word is one letter in either case.
bool IsOneLetterRepeated(std::string_view word, std::span<const ansi::OtherLetter> others) {
  char first = ansi::ToLower(word[0]);
  if (!std::all_of(word.begin(), word.end(), [&](char c) { return !ansi::IsLetter(c) || ansi::ToLower(c) == first; }))
    return false;
  // The letters Windows-1252 lacks share their bytes: compare what they are.
  return std::all_of(others.begin(), others.end(), [&](const ansi::OtherLetter& other) {
    return ansi::FoldCase(other.code) == ansi::FoldCase(others.front().code);
  });
}

// Two capitals in a row ("PARK", "McALLISTER"): a word set in capitals.
bool HasCapitalsInARow(std::string_view word) {
  for (std::size_t i = 1; i < word.size(); ++i)
    if (ansi::IsUpper(word[i - 1]) && ansi::IsUpper(word[i])) return true;
  return false;
}

// A first name set in capitals has its last name in capitals too: in the
// head "JOON-HO PARK  DevOps Engineer" the words after the name in small
// letters are the next item, not its last name.
bool LeavesCapitals(std::string_view first, std::string_view next) {
  return ansi::IsCapitals(first) && HasCapitalsInARow(first) && !HasCapitalsInARow(next);
}

}  // namespace

void NameFinder::Reset() {
  firstTaken_ = initialSeen_ = lastNameFirst_ = false;
  particle_.clear();
  first_.clear();
  last_.clear();
  firstOthers_.clear();
  lastOthers_.clear();
}

void NameFinder::StartLine(std::string_view line, std::span<const ansi::OtherLetter> others, bool heading) {
  line_ = line;
  lineOthers_ = others;
  addressFrom_.reset();
  afterCapitalWord_ = false;
  if (complete_) return;
  Reset();
  lineRefused_ = heading || name_context::IsSentence(line) || name_context::IsGreeting(line);
}

std::size_t NameFinder::AddressFrom() {
  if (!addressFrom_) addressFrom_ = address_line::Start(line_, states_);
  return *addressFrom_;
}

void NameFinder::DropFirst() {
  firstTaken_ = initialSeen_ = false;
  first_.clear();
  firstOthers_.clear();
}

bool NameFinder::HasFirstNameShape(std::string_view token) const {
  if (token.size() < 2 || !ansi::IsUpper(token.front())) return false;
  int dashes = 0;
  int apostrophes = 0;  // "D'Angelo"
  int letters = 0;
  for (std::size_t i = 0; i < token.size(); ++i) {
    bool inner = i > 0 && i + 1 < token.size();
    if (ansi::IsLetter(token[i]))
      ++letters;
    else if (IsDash(token[i]) && inner)
      ++dashes;
    else if (IsApostrophe(token[i]) && inner)
      ++apostrophes;
    else
      return false;
  }
  return letters >= 2 && dashes <= 1 && apostrophes <= 1;
}

bool NameFinder::IsFirstName(std::string_view token) const {
  if (!HasFirstNameShape(token)) return false;
  // The word tables and the names compare without case.
  if (fallback_) return !words::IsJobWord(token) && !words::IsOccupation(token) && !words::IsNonNameWord(token);
  // The table of first names holds a few words that name nobody ("Name",
  // read from a form's row "Name", a tab, the name).
  return firstNames_.ContainsName(token) && !words::IsNonNameWord(token);
}

bool NameFinder::IsInitial(std::string_view t) {
  auto letter = [&](std::size_t i) { return i < t.size() && ansi::IsLetter(t[i]); };
  auto dot = [&](std::size_t i) { return i < t.size() && t[i] == '.'; };
  switch (t.size()) {
    case 1:
      return letter(0);
    case 2:
      return letter(0) && dot(1);
    case 3:
      return (letter(0) && dot(1) && letter(2)) || (dot(0) && letter(1) && dot(2));
    case 4:
      return letter(0) && dot(1) && letter(2) && dot(3);
    default:
      return false;
  }
}

bool NameFinder::IsPersonNameWord(std::string_view word, std::span<const ansi::OtherLetter> others) const {
  bool vowel = false;
  std::string_view bare;
  return HasPersonNameForm(word, others, vowel, bare) && (bare.empty() || !RefusedByContext(bare, vowel));
}

// Steps of the person-name word test that do not depend on the words taken
// before; `bare` is left empty for a word that begins in lower case.
bool NameFinder::HasPersonNameForm(std::string_view word, std::span<const ansi::OtherLetter> others, bool& vowel,
                                   std::string_view& bare) {
  std::size_t n = word.size();
  if (n < 2) return false;
  vowel = std::any_of(word.begin(), word.end(), [](char c) { return ansi::IsVowel(c) || c == 'y' || c == 'Y'; }) ||
          std::any_of(others.begin(), others.end(), [](const auto& other) { return ansi::IsOtherVowel(other.code); });
  bool hasY = word.find_first_of("yY") != std::string_view::npos;
  if (hasY && ansi::EqualsNoCase(word, "ny")) return false;
  bool dashSeen = false;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    char c = word[i];
    if (ansi::IsLetter(c)) continue;
    if (IsApostrophe(c) && word[i + 1] == 's' && (i + 2 >= n || !ansi::IsLetter(word[i + 2]))) continue;
    // "O'Hare", and as the second part of a double name ("Castellanos-O'Hare").
    if (IsApostrophe(c) && (i == 1 || (dashSeen && IsDash(word[i - 2]))) && n >= 3) continue;
    if (IsDash(c) && !dashSeen) {
      dashSeen = true;
      std::string_view after = word.substr(i + 1);
      if (after.size() >= 2 && ansi::EqualsNoCase(after.substr(0, 2), "us") &&
          (after.size() == 2 || !ansi::IsLetter(after[2])))
        return false;
      continue;
    }
    if (c == '.' && i == 1 && n >= 3) continue;
    return false;
  }
  if (IsOneLetterRepeated(word, others)) return false;
  if (!ansi::IsUpper(word[0])) return vowel && n >= 3 && ansi::IsLetter(word[0]) && IsApostrophe(word[1]);
  if (n == 2 && !(ansi::IsLetter(word[0]) && ansi::IsLetter(word[1]))) return false;
  char last = word.back();
  if (!ansi::IsLetter(last) && last != '.' && last != ',') return false;
  if (ansi::EqualsNoCase(word, "and") || ansi::EqualsNoCase(word, "or")) return false;
  bare = StripTrailingPunctuation(word);
  return words::IsNotFunctionWord(bare) && !words::IsNonNameWord(bare);
}

bool NameFinder::RefusedByContext(std::string_view word, bool vowel) const {
  if (!vowel) return true;
  if (firstTaken_ && !fallback_ && !initialSeen_) return words::IsStreetSuffix(word);
  if (initialSeen_) return false;
  return words::IsOccupation(word) || words::IsCompanyName(word) || words::IsIndustryWord(word) ||
         words::IsCompanyWordEntry(word) || words::IsJobWord(word);
}

void NameFinder::TakeLast(std::string_view token, ansi::OtherLetters others, std::string_view particle) {
  std::size_t dot = token.find('.');
  if (dot != std::string_view::npos && dot + 1 < token.size() && dot > 0) {
    token = token.substr(dot + 1);
    others = ansi::OthersIn(others, dot + 1, token.size());
  }
  last_ = particle.empty() ? "" : std::string(particle) + " ";
  for (ansi::OtherLetter& other : others) other.position += last_.size();
  last_ += token;
  lastOthers_ = std::move(others);
}

// The name holds unless its words are among those of a company or a job
// title ("Grace Family Hospital", "Junior Business Analyst"): then the line
// holds no name.
void NameFinder::Complete(std::size_t lastAt) {
  if (name_context::InCompanyOrTitle(line_, firstAt_, tables_) ||
      name_context::InCompanyOrTitle(line_, lastAt, tables_)) {
    Reset();
    lineRefused_ = true;
    return;
  }
  complete_ = true;
}

void NameFinder::Token(std::string_view token, std::size_t start, ansi::OtherLetters others) {
  if (complete_ || lineRefused_ || token.empty() || start >= AddressFrom()) return;
  start += Unmark(token, others);
  if (token.empty()) return;
  // "de la Cruz": the particles before a last name, one after the other.
  if (words::NameParticleIndex(token) >= 0) {
    if (!particle_.empty()) particle_ += ' ';
    particle_ += token;
    return;
  }
  std::string particle = std::move(particle_);
  particle_.clear();
  std::size_t end = start + token.size();
  if (firstTaken_) {
    if (IsEnclosed(token)) return;
    if (initialSeen_ && token == ".") return;
  }
  Unbracket(token, others);
  if (!firstTaken_) {
    if (IsFirstName(token)) {
      first_ = token;
      firstOthers_ = std::move(others);
      firstTaken_ = true;
      firstAt_ = start;
      if (lastNameFirst_) Complete(lastAt_);
    } else if (lastNameFirst_) {
      lastNameFirst_ = false;
      last_.clear();
      lastOthers_.clear();
    } else if (token.back() == ',' && !afterCapitalWord_ && IsPersonNameWord(token, others)) {
      TakeLast(token, std::move(others), particle);
      lastNameFirst_ = true;
      lastAt_ = start;
      return;
    }
    // "Maple Bluff Elementary, Madison": a name written last first begins
    // its run of capitalised words; a word after others ends a place's or
    // a company's name.
    char end = token.back();
    afterCapitalWord_ =
        ansi::IsUpper(token.front()) && end != ',' && end != ':' && end != ';' && end != '|' && end != '.';
    return;
  }
  if (!initialSeen_ && IsInitial(token)) {
    initialSeen_ = true;
    return;
  }
  if (!LeavesCapitals(first_, token) && IsPersonNameWord(token, others)) {
    TakeLast(token, std::move(others), particle);
    Complete(start);
    if (complete_) TakeLaterLastName(end);
  } else {
    DropFirst();
  }
}

// A nickname after the first name, in brackets or double quotes: (Peggy),
// "Peggy", “Peggy”.
bool NameFinder::IsEnclosed(std::string_view token) {
  if (token.size() < 2) return false;
  char open = token.front();
  char close = token.back();
  return (open == '(' && close == ')') || (open == '"' && close == '"') ||
         (open == ansi::kLeftDoubleQuote && close == ansi::kRightDoubleQuote);
}

// "**Anne", "Smith**", "__Anne": Markdown's marks of bold or italic type
// around the words are no part of them. Gives how many marks led.
std::size_t NameFinder::Unmark(std::string_view& token, ansi::OtherLetters& others) {
  std::size_t lead = std::min(token.find_first_not_of("*_"), token.size());
  std::size_t end = token.find_last_not_of("*_") + 1;
  if (lead == 0 && end == token.size()) return 0;
  token = token.substr(lead, end > lead ? end - lead : 0);
  others = ansi::OthersIn(others, lead, token.size());
  return lead;
}

// A name written again in brackets, "王伟 (Wei Wang)", is read without them.
void NameFinder::Unbracket(std::string_view& token, ansi::OtherLetters& others) {
  if (token.size() < 2) return;
  bool opens = token.front() == '(' && token.find(')') == std::string_view::npos;
  bool closes = token.back() == ')' && token.find('(') == std::string_view::npos;
  if (!opens && !closes) return;
  token = opens ? token.substr(1) : token.substr(0, token.size() - 1);
  others = ansi::OthersIn(others, opens ? 1 : 0, token.size());
}

// "Emily Sarah Johnson", "Emily Sarah Johnson, PMP": when the rest of the
// name's line (up to a comma) is one or two more name words, the last of them
// is the last name, and the words before it are middle names.
void NameFinder::TakeLaterLastName(std::size_t from) {
  if (last_.empty() || last_.back() == ',') return;
  std::string_view rest = line_.substr(std::min(from, line_.size()));
  std::size_t lastStart = 0;
  std::string_view last;
  int count = 0;
  for (std::size_t pos = rest.find_first_not_of(' '); pos != std::string_view::npos;
       pos = rest.find_first_not_of(' ', pos)) {
    std::size_t end = std::min(rest.find(' ', pos), rest.size());
    std::string_view word = rest.substr(pos, end - pos);
    ansi::OtherLetters others = ansi::OthersIn(lineOthers_, from + pos, word.size());
    if (++count > kMiddleNames || from + pos >= AddressFrom() || !IsNameLineWord(word, others)) return;
    // In capitals after a name that is not: a title ("CPA").
    if (ansi::IsCapitals(StripTrailingPunctuation(word)) != ansi::IsCapitals(StripTrailingPunctuation(last_))) return;
    lastStart = from + pos;
    last = word;
    if (word.back() == ',') break;
    pos = end;
  }
  if (count > 0) TakeLast(last, ansi::OthersIn(lineOthers_, lastStart, last.size()), {});
}

// A word of a line that holds only a name: a person-name word that is no
// word of streets, trades or kinds of company. Well-known company names may
// be surnames ("Wang", "Ford").
bool NameFinder::IsNameLineWord(std::string_view word, std::span<const ansi::OtherLetter> others, bool streetWord) {
  bool vowel = false;
  std::string_view bare;
  if (!HasPersonNameForm(word, others, vowel, bare) || !vowel || bare.empty()) return false;
  return (streetWord || !words::IsStreetSuffix(bare)) && !words::IsOccupation(bare) && !words::IsIndustryWord(bare) &&
         !words::IsCompanyWordEntry(bare) && !words::IsJobWord(bare);
}

// A word written only in letters of a script without capitals ("王伟").
bool NameFinder::IsCaselessScript(std::string_view word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c == ansi::kOtherLower; });
}

// The words of a line that holds nothing but a name, passing over a writing
// of it in a script without capitals and a nickname in brackets or quotes;
// empty when the line holds anything else. The last word may be a street's
// ("Joy Park"): `streetLast` tells it is.
std::vector<NameFinder::LineWord> NameFinder::NameLineWords(std::string_view text,
                                                            std::span<const ansi::OtherLetter> lineOthers,
                                                            bool& streetLast) {
  std::vector<LineWord> found;
  streetLast = false;
  for (std::size_t pos = text.find_first_not_of(' '); pos != std::string_view::npos;
       pos = text.find_first_not_of(' ', pos)) {
    std::size_t end = std::min(text.find(' ', pos), text.size());
    std::string_view word = text.substr(pos, end - pos);
    ansi::OtherLetters others = ansi::OthersIn(lineOthers, pos, word.size());
    pos = end;
    if (IsCaselessScript(word) || (!found.empty() && IsEnclosed(word))) continue;
    // "# Anne Smith": the marks of a Markdown heading before the name.
    if (found.empty() && word.find_first_not_of('#') == std::string_view::npos) continue;
    Unmark(word, others);
    Unbracket(word, others);
    // "van", "St.": a particle after the first name goes before the last.
    bool particle = !found.empty() && words::NameParticleIndex(word) >= 0;
    const bool last = text.find_first_not_of(' ', pos) == std::string_view::npos;
    if ((!particle && !IsNameLineWord(word, others, last)) || found.size() == kNameLineWords) return {};
    streetLast = !particle && last && !IsNameLineWord(word, others);
    found.push_back({word, std::move(others)});
  }
  return found;
}

// The resume's leading name line, when no rule found a name: two to four
// name words alone on one of the first lines, before the contact data. The
// first word is the first name, the last the last name.
void NameFinder::TakeLeadingNameLine(const LineSet& lines) {
  int count = std::min(kFallbackLines, lines.Count());
  for (int l = 0; l < count; ++l) {
    const LineRecord& line = lines.lines[static_cast<std::size_t>(l)];
    std::string lower = ansi::Lower(line.text);
    if (wordtest::StartsWithAny(lower, words::MailHeaderPrefixes) || wordtest::StartsWithAny(lower, words::ResumeWords))
      continue;
    if (TakeNameLine(line) || line.digits > 0 || lower.find('@') != std::string::npos ||
        address_line::Start(line.text, states_) != address_line::npos)
      return;
  }
}

// The one word of a line that holds a word alone, with a capital first.
std::optional<std::string_view> NameFinder::WordAlone(const LineRecord& line) {
  std::string_view text = line.text;
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  if (text.empty() || text.find(' ') != std::string_view::npos || !ansi::IsUpper(text.front())) return std::nullopt;
  return text;
}

// The parts of an address, first to last, that a name word spells, its
// letters alone and plain, as an address writes them: "delacroixbyrne" for
// "Delacroix-Byrne", or "delacroix" and "byrne"; "soren" for "Søren";
// {parts.size(), parts.size()} when none do.
std::pair<std::size_t, std::size_t> NameFinder::PartsSpelling(std::string_view word,
                                                              std::span<const std::string_view> parts) {
  std::string letters;
  for (char c : word)
    if (ansi::IsLetter(c)) AppendPlain(letters, ansi::ToLower(c));
  for (std::size_t first = 0; first < parts.size(); ++first) {
    std::string_view rest = letters;
    for (std::size_t last = first; last < parts.size() && rest.starts_with(parts[last]); ++last) {
      rest.remove_prefix(parts[last].size());
      if (rest.empty()) return {first, last};
    }
  }
  return {parts.size(), parts.size()};
}

// The address's last part when it is one letter alone after the first
// name's parts, and the line's word, a name word, begins with it: the last
// name's initial ("priya.r@…" for "Raghunathan"); else parts.size().
std::size_t NameFinder::InitialPart(const LineRecord& line, std::span<const std::string_view> parts,
                                    std::size_t firstEnd) const {
  std::size_t last = parts.size() - 1;
  if (last != firstEnd + 1 || parts[last].size() != 1) return parts.size();
  auto word = WordAlone(line);
  if (!word || !IsPersonNameWord(*word, line.others) || ansi::ToLower(word->front()) != parts[last].front())
    return parts.size();
  return last;
}

// A name set large on two lines of the head, first name above last name: the
// e-mail address, made of the same two words in that order, tells it is the
// candidate's ("graciela.fuentes@…", "graciela_fuentes@…"); a name's hyphen
// or apostrophe may be left out of it ("delacroixbyrne"), and the last name
// may be its initial alone ("graciela.f@…").
void NameFinder::TakeNameOfTwoLines(const LineSet& lines, std::string_view email) {
  std::string local = ansi::Lower(ansi::FromUtf8(email.substr(0, email.find('@'))));
  std::vector<std::string_view> parts;
  for (std::size_t pos = 0; pos < local.size();) {
    std::size_t end = pos;
    while (end < local.size() && ansi::IsLetter(local[end])) ++end;
    if (end > pos) parts.push_back(std::string_view(local).substr(pos, end - pos));
    pos = end + 1;
  }
  if (parts.size() < 2) return;
  // The places of a line's word among the parts of the address, first to
  // last, or parts.size().
  auto partsOf = [&](const LineRecord& line) -> std::pair<std::size_t, std::size_t> {
    auto word = WordAlone(line);
    if (!word || !IsPersonNameWord(*word, line.others)) return {parts.size(), parts.size()};
    return PartsSpelling(*word, parts);
  };
  int count = std::min(kFallbackLines, lines.Count());
  TakeLineSpelled(lines, parts);
  for (int l = 0; l + 1 < count && !complete_; ++l) {
    const LineRecord& upper = lines.lines[static_cast<std::size_t>(l)];
    const LineRecord& lower = lines.lines[static_cast<std::size_t>(l + 1)];
    std::optional<std::string_view> first = FirstNameBeforeInitial(upper);
    std::size_t firstEnd = first ? FirstNameParts(*first, upper, parts) : parts.size();
    if (firstEnd >= parts.size()) continue;
    std::size_t lastPart = partsOf(lower).first;
    if (lastPart >= parts.size()) lastPart = InitialPart(lower, parts, firstEnd);
    if (lastPart >= parts.size() || lastPart <= firstEnd) continue;
    std::string_view last = *WordAlone(lower);
    first_ = *first;
    firstOthers_ = OthersOf(upper, *first);
    last_ = last;
    lastOthers_ = OthersOf(lower, last);
    complete_ = true;
    return;
  }
}

// The first name of a line that holds it alone or with a middle initial
// after it ("DANIEL R.").
std::optional<std::string_view> NameFinder::FirstNameBeforeInitial(const LineRecord& line) {
  if (auto word = WordAlone(line)) return word;
  std::string_view text = line.text;
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos || text.find(' ', blank + 1) != std::string_view::npos ||
      !IsInitial(text.substr(blank + 1)) || !ansi::IsUpper(text.front()))
    return std::nullopt;
  return text.substr(0, blank);
}

// The last part of the e-mail address that a first name spells, or the
// first part when it is the beginning of a first name of the table, as a
// short name is ("dan.okafor@…" for "Daniel"); parts.size() when none is.
std::size_t NameFinder::FirstNameParts(std::string_view first, const LineRecord& line,
                                       std::span<const std::string_view> parts) const {
  constexpr std::size_t kShortestShortName = 3;
  if (!IsPersonNameWord(first, OthersOf(line, first))) return parts.size();
  std::size_t end = PartsSpelling(first, parts).second;
  if (end < parts.size() || !firstNames_.ContainsName(first)) return end;
  std::string letters;
  for (char c : first)
    if (ansi::IsLetter(c)) AppendPlain(letters, ansi::ToLower(c));
  bool shortName = parts.front().size() >= kShortestShortName && letters.starts_with(parts.front());
  return shortName ? 0 : parts.size();
}

// "Tariq Al-Hashimi" under a side column of contact data, skills and
// languages: a line of two name words, wherever it stands, that the e-mail
// address spells first to last ("tariq.alhashimi@…"); in a text written in
// small letters, the first two words of a line so written ("emeka obi
// journeyman electrician"), read in capitals.
void NameFinder::TakeLineSpelled(const LineSet& lines, std::span<const std::string_view> parts) {
  LineRecord capitals;
  for (const LineRecord& written : lines.lines) {
    std::string_view text = written.text;
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) continue;
    const bool small = std::none_of(text.begin(), text.end(), ansi::IsUpper);
    if (small) {
      text = text.substr(0, text.find(' ', blank + 1));
      capitals.text = Upper(text);
      capitals.others = ansi::OthersIn(written.others, 0, text.size());
      capitals.kind = written.kind;
      text = capitals.text;
    } else if (text.find(' ', blank + 1) != std::string_view::npos) {
      continue;
    }
    const LineRecord& line = small ? capitals : written;
    std::string_view first = text.substr(0, blank);
    std::string_view last = text.substr(blank + 1);
    if (!IsPersonNameWord(first) || !IsPersonNameWord(last)) continue;
    std::size_t firstEnd = PartsSpelling(first, parts).second;
    if (firstEnd >= parts.size() || PartsSpelling(last, parts).first != firstEnd + 1) continue;
    if (TakeNameLine(line)) return;
  }
}

// The part of a line before its contact data ("Tendai Moyo | tendai@example.com
// | (404) 555-0100"): up to the first word with a digit or "@", or a mark of
// its own.
// "Farah Siddiqui, Au.D.", "Hiroshi Tanaka, P.E., S.E.": the name before
// the credentials written after it, each after a comma: a degree of the
// table, or a short abbreviation in capitals or with dots.
std::string_view NameFinder::WithoutCredentials(std::string_view line) const {
  constexpr std::size_t kLongestCredential = 6;
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return line;
  for (std::size_t from = comma + 1; from < line.size();) {
    const std::size_t end = std::min(line.find(',', from), line.size());
    std::string_view item = line.substr(from, end - from);
    item.remove_prefix(std::min(item.find_first_not_of(' '), item.size()));
    item = item.substr(0, item.find_last_not_of(' ') + 1);
    const auto letters = std::count_if(item.begin(), item.end(), ansi::IsLetter);
    const bool abbreviation =
        !item.empty() && ansi::IsUpper(item.front()) && letters > 0 &&
        static_cast<std::size_t>(letters) <= kLongestCredential &&
        std::all_of(item.begin(), item.end(), [](char c) { return ansi::IsLetter(c) || c == '.'; }) &&
        (item.find('.') != std::string_view::npos || ansi::IsCapitals(item));
    std::string lower = ansi::Lower(item);
    const bool degree =
        !abbreviation && !lower.empty() && tables_.educations.AnyMatchAt(lower, 0, [&](int entry, std::size_t) {
          return tables_.educations[static_cast<std::size_t>(entry)].search.size() == lower.size();
        });
    if (!abbreviation && !degree) return line;
    from = end + 1;
  }
  return line.substr(0, comma);
}

std::string_view NameFinder::BeforeContactData(std::string_view line) {
  for (std::size_t pos = line.find_first_not_of(' '); pos != std::string_view::npos;
       pos = line.find_first_not_of(' ', pos)) {
    std::size_t end = std::min(line.find(' ', pos), line.size());
    std::string_view word = line.substr(pos, end - pos);
    // The marks of a Markdown heading before the name.
    if (pos == line.find_first_not_of(' ') && word.find_first_not_of('#') == std::string_view::npos) {
      pos = end;
      continue;
    }
    if (word.find('@') != std::string_view::npos || std::none_of(word.begin(), word.end(), ansi::IsLetter) ||
        std::any_of(word.begin(), word.end(), ansi::IsDigit))
      return line.substr(0, pos);
    pos = end;
  }
  return line;
}

// The length of the label before a name on its line ("Name:", "PERSONAL
// INFORMATION" in a form's row, "Hi, I'm" before words in capitals alone);
// 0 without one.
std::size_t NameFinder::NameLabelLength(std::string_view part) {
  for (std::string_view label : words::NameIntroducers) {
    if (part.size() <= label.size() || ansi::ToLower(part.front()) != label.front()) continue;
    if (ansi::EqualsNoCase(part.substr(0, label.size()), label)) return label.size();
  }
  for (std::string_view greeting : words::NameGreetings) {
    if (part.size() <= greeting.size() || ansi::ToLower(part.front()) != greeting.front()) continue;
    if (ansi::EqualsNoCase(part.substr(0, greeting.size()), greeting) &&
        OnlyCapitalisedWords(part.substr(greeting.size())))
      return greeting.size();
  }
  return 0;
}

// "Lan Nguyen.", "Lan Nguyen!": words that each begin with a capital, up to
// a full stop or an exclamation mark at the end; "a registered dietitian" is none.
bool NameFinder::OnlyCapitalisedWords(std::string_view text) {
  text = text.substr(0, text.find_last_not_of(" .!") + 1);
  if (text.empty()) return false;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t blank = std::min(text.find(' ', from), text.size());
    if (blank > from && !ansi::IsUpper(text[from])) return false;
    from = blank + 1;
  }
  return true;
}

bool NameFinder::TakeNameLine(const LineRecord& line, bool anyFirstName) {
  // A comma makes a list of words, or a name written last name first, which
  // the rules of the words read.
  std::string_view part = WithoutCredentials(BeforeContactData(line.text));
  std::size_t label = NameLabelLength(part);
  // A heading names nobody, unless it is the label of a form's row with the name after it.
  if (complete_ || (line.kind != -1 && label == 0) || part.find(',', label) != std::string_view::npos) return false;
  // A label says that a name follows, whether the table knows it or not;
  // blanked, so that the words keep their places among the line's letters.
  std::string unlabelled;
  if (label > 0) {
    unlabelled = std::string(label, ' ') + std::string(part.substr(label));
    part = unlabelled;
    anyFirstName = true;
  }
  bool streetLast = false;
  std::vector<LineWord> found = NameLineWords(part, line.others, streetLast);
  if (found.size() < 2 || !HasFirstNameShape(found.front().text)) return false;
  // A street's word after a first name of the table is its last name ("Joy
  // Park"); after any other word it may name a place ("Highland Park").
  if (streetLast && !firstNames_.ContainsName(found.front().text)) return false;
  // The particles right before the last name are its own ("St. Clair"); a
  // line that ends in one names nobody.
  if (words::NameParticleIndex(found.back().text) >= 0) return false;
  std::size_t particles = found.size() - 1;
  while (particles > 1 && words::NameParticleIndex(found[particles - 1].text) >= 0) --particles;
  if (!anyFirstName && !firstNames_.ContainsName(found.front().text)) return false;
  if (address_line::Start(line.text, states_) < part.size() || name_context::IsTitle(part, tables_) ||
      name_context::InCompanyOrTitle(part, part.find_first_not_of(' '), tables_) ||
      name_context::NamesSkill(part, tables_))
    return false;
  Reset();
  first_ = found.front().text;
  firstOthers_ = std::move(found.front().others);
  std::string particle;
  for (std::size_t w = particles; w + 1 < found.size(); ++w)
    particle += (particle.empty() ? "" : " ") + std::string(found[w].text);
  TakeLast(found.back().text, std::move(found.back().others), particle);
  complete_ = true;
  return true;
}

void NameFinder::SearchTokens(std::string_view text, std::span<const ansi::OtherLetter> others, bool heading) {
  std::string copy(text);
  StartLine(copy, others, heading);
  CStringTokenizer tokens(copy.c_str());
  while (!complete_ && tokens.HasMoreTokens()) {
    std::string_view token = tokens.NextToken();
    auto start = static_cast<std::size_t>(tokens.GetTokenStart());
    Token(token, start, ansi::OthersIn(others, start, token.size()));
  }
}

// A line of the first ones that introduces the name ("Name: …", "Resume for …",
// "Last name: …"); true when it ends the search.
bool NameFinder::IntroducedName(const LineSet& lines, std::string& rest, ansi::OtherLetters& restOthers) {
  int count = std::min(kIntroducerLines, lines.Count());
  for (int l = 0; l < count; ++l) {
    const LineRecord& line = lines.lines[static_cast<std::size_t>(l)];
    std::string_view text = line.text;
    std::size_t pos = SkipPunctuationAndBlanks(text, 0);
    std::string lower = ansi::Lower(text.substr(pos));
    for (std::string_view introducer : words::NameIntroducers) {
      if (!ansi::StartsWith(lower, introducer)) continue;
      std::string_view after = text.substr(SkipPunctuationAndBlanks(text, pos + introducer.size()));
      // A heading alone on its line introduces what follows it, not a name.
      if (after.empty()) continue;
      rest = after;
      restOthers = OthersOf(line, after);
      return true;
    }
    for (auto [label, isLast] : {std::pair{"last name:", true}, std::pair{"first name:", false}}) {
      if (!ansi::StartsWith(lower, label)) continue;
      std::string_view word = NextWordAfterParticle(text, pos + std::string_view(label).size());
      if (word.empty()) continue;
      (isLast ? last_ : first_) = LabelledWord(word);
      (isLast ? lastOthers_ : firstOthers_) = OthersOf(line, word);
      if (!first_.empty() && !last_.empty()) complete_ = true;
    }
    if (complete_) return true;
  }
  return false;
}

void NameFinder::Fallback(const LineSet& lines, std::string_view senderName, std::string_view email) {
  Reset();
  complete_ = false;
  fallback_ = true;
  std::string rest;
  ansi::OtherLetters restOthers;
  bool introduced = IntroducedName(lines, rest, restOthers);
  if (complete_) return;
  Reset();
  if (introduced) {
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    if (!rest.empty() && rest.find(' ') == std::string::npos) {
      bool first = HasFirstNameShape(Upper(rest));
      (first ? first_ : last_) = LabelledWord(rest);
      (first ? firstOthers_ : lastOthers_) = std::move(restOthers);
      complete_ = true;
      return;
    }
    // As written, so that capitals stay where they are; else in capitals,
    // which every name word has the shape of.
    SearchTokens(rest, restOthers);
    if (!complete_) SearchTokens(Upper(rest), restOthers);
    return;
  }
  TakeLeadingNameLine(lines);
  if (!complete_ && !senderName.empty()) TakeSenderName(senderName);
  if (!complete_ && !email.empty()) TakeNameOfTwoLines(lines, email);
  if (!complete_) TakeSignature(lines);
  if (!complete_) TakeLastNameLine(lines);
  int count = std::min(kFallbackLines, lines.Count());
  for (int l = 0; l < count && !complete_; ++l) {
    const LineRecord& line = lines.lines[static_cast<std::size_t>(l)];
    if (wordtest::StartsWithAny(ansi::Lower(line.text), words::MailHeaderPrefixes)) continue;
    SearchTokens(line.text, line.others, line.kind != -1);
  }
}

void NameFinder::TakeOwnCapitals(const LineSet& lines) {
  if (!complete_ || first_.empty() || last_.empty() || !firstOthers_.empty() || !lastOthers_.empty() ||
      !HasCapitalsInARow(first_ + last_) || !ansi::IsCapitals(first_) || !ansi::IsCapitals(last_))
    return;
  const std::size_t length = first_.size() + 1 + last_.size();
  for (const LineRecord& line : lines.lines) {
    std::string_view text = line.text;
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos || text.size() - start < length) continue;
    std::string_view name = text.substr(start, length);
    if (start + length < text.size() && ansi::IsLetter(text[start + length])) continue;
    std::string_view first = name.substr(0, first_.size());
    std::string_view last = name.substr(first_.size() + 1);
    if (name[first_.size()] != ' ' || !ansi::EqualsNoCase(first, first_) || !ansi::EqualsNoCase(last, last_)) continue;
    if (!HasOwnCapitals(first) && !HasOwnCapitals(last)) continue;
    if (HasOwnCapitals(first)) first_ = first;
    if (HasOwnCapitals(last)) last_ = last;
    return;
  }
}

// "Thank you, Anne Smith", "Best regards," / "Anne Smith": the
// name signed under a letter's closing, on its line or the next.
void NameFinder::TakeSignature(const LineSet& lines) {
  for (int l = 0; l < lines.Count() && !complete_; ++l) {
    const LineRecord& line = lines.lines[static_cast<std::size_t>(l)];
    std::size_t end = name_context::ClosingEnd(line.text);
    if (end == std::string_view::npos) continue;
    LineRecord rest;
    end = std::min(line.text.find_first_not_of(' ', end), line.text.size());
    rest.text = line.text.substr(end);
    rest.others = ansi::OthersIn(line.others, end, rest.text.size());
    bool nothingAfter = std::none_of(rest.text.begin(), rest.text.end(), ansi::IsAlnum);
    if (TakeNameLine(rest) || TakeNameLine(BeforeComma(rest))) return;
    if (!nothingAfter) {
      if (std::optional<std::string_view> signedName = WordAlone(rest)) TakeSignedName(lines, l + 1, *signedName);
    } else if (l + 1 < lines.Count()) {
      const LineRecord& next = lines.lines[static_cast<std::size_t>(l + 1)];
      if (!TakeNameLine(next) && !TakeNameLine(BeforeComma(next)))
        if (std::optional<std::string_view> signedName = WordAlone(next)) TakeSignedName(lines, l + 2, *signedName);
    }
  }
}

// A line that begins with an e-mail address or a phone number of ten digits
// or more (fewer may be a range of years).
bool NameFinder::StartsWithOwnContact(std::string_view line) {
  constexpr int kPhoneDigits = 10;
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  std::size_t end = std::min(line.find(' ', start), line.size());
  if (contact::EmailIn(line.substr(start, end - start))) return true;
  auto phone = contact::PhoneAt(line, start, end - start);
  return phone && std::count_if(phone->text.begin(), phone->text.end(), ansi::IsDigit) >= kPhoneDigits;
}

// A mail signed without a closing: the name alone on its last line, or on
// the line above the sender's phone number or contact line that ends it. On
// the last line the first name must be one of the table; above contact data,
// any word of a first name's shape.
void NameFinder::TakeLastNameLine(const LineSet& lines) {
  constexpr int kMostContactLines = 2;
  int l = lines.Count() - 1;
  int contactLines = 0;
  while (l >= 0 && contactLines < kMostContactLines &&
         StartsWithOwnContact(lines.lines[static_cast<std::size_t>(l)].text)) {
    --l;
    ++contactLines;
  }
  if (l >= 0) TakeNameLine(lines.lines[static_cast<std::size_t>(l)], contactLines > 0);
}

// The part of a line before its first comma: a name signed with its
// credentials after it ("Hope Castillo, MS, RD").
LineRecord NameFinder::BeforeComma(const LineRecord& line) {
  LineRecord part;
  part.text = line.text.substr(0, line.text.find(','));
  part.others = ansi::OthersIn(line.others, 0, part.text.size());
  part.text += ' ';
  part.kind = line.kind;
  return part;
}

// "Thanh" signed under the closing, "# Thanh Nguyen, BSN, RN" heading the
// resume below: a line of the next ones whose name begins with the signed
// first name, before a comma and the titles after it.
void NameFinder::TakeSignedName(const LineSet& lines, int from, std::string_view signedName) {
  int last = std::min(from + kIntroducerLines, lines.Count());
  for (int l = from; l < last && !complete_; ++l) {
    const LineRecord& line = lines.lines[static_cast<std::size_t>(l)];
    std::size_t start = std::min(line.text.find_first_not_of("# "), line.text.size());
    std::string_view text = std::string_view(line.text).substr(start);
    if (!ansi::StartsWith(text, signedName) || text.size() <= signedName.size() || text[signedName.size()] != ' ')
      continue;
    LineRecord name;
    name.text = text.substr(0, text.find(','));
    name.others = ansi::OthersIn(line.others, start, name.text.size());
    TakeNameLine(name);
  }
}

// The display name of a mailed resume's sender ("DeShawn Williams",
// "Williams, DeShawn"), read by the rules of the words: first names of the
// table, then first names by their shape; in capitals when written otherwise.
bool NameFinder::TakeSenderName(std::string_view senderName) {
  ansi::OtherLetters others;
  std::string text = ansi::FromUtf8(senderName, &others);
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, ' ');
  for (bool byShape : {false, true}) {
    fallback_ = byShape;
    SearchTokens(text, others);
    if (!complete_) SearchTokens(Upper(text), others);
    if (complete_) return true;
  }
  return false;
}

std::string NameFinder::Capitalise(std::string name, bool lastName) {
  if (name.size() <= 1) return name;
  // "DE LA CRUZ" gives "de la Cruz": a run of particles in capitals is
  // written small; one alone keeps its capital ("DEL VALLE", "Del Valle"),
  // but for the Portuguese "dos" and "das", always small ("dos Santos").
  std::vector<std::pair<std::size_t, std::size_t>> particles;  // each particle's begin and end
  for (std::size_t begin = 0, blank = name.find(' '); lastName && blank != std::string::npos;
       begin = blank + 1, blank = name.find(' ', begin)) {
    if (words::NameParticleIndex(std::string_view(name).substr(begin, blank - begin)) < 0) break;
    particles.emplace_back(begin, blank);
  }
  auto alwaysSmall = [&](std::pair<std::size_t, std::size_t> particle) {
    std::string_view word = std::string_view(name).substr(particle.first, particle.second - particle.first);
    return ansi::EqualsNoCase(word, "dos") || ansi::EqualsNoCase(word, "das");
  };
  if (particles.size() >= 2 || (particles.size() == 1 && alwaysSmall(particles.front()))) {
    for (auto [begin, end] : particles)
      if (!HasOwnCapitals(std::string_view(name).substr(begin, end - begin)))
        std::transform(name.begin() + static_cast<std::ptrdiff_t>(begin),
                       name.begin() + static_cast<std::ptrdiff_t>(end),
                       name.begin() + static_cast<std::ptrdiff_t>(begin), ansi::ToLower);
    std::size_t rest = particles.back().second + 1;
    return name.substr(0, rest) + Capitalise(name.substr(rest), true);
  }
  if (!ansi::IsLetter(name.back())) name.pop_back();
  // "MCELHINNEY", "McKINNON": a Mc- name in capitals, its third letter a
  // capital as it is written.
  const bool mcInCapitals = lastName && name.size() > 3 && ansi::ToUpper(name[0]) == 'M' &&
                            ansi::ToUpper(name[1]) == 'C' && ansi::IsCapitals(std::string_view(name).substr(2));
  if (!HasOwnCapitals(name))
    for (std::size_t i = 1; i < name.size(); ++i)
      name[i] = ansi::IsLetter(name[i - 1]) ? ansi::ToLower(name[i]) : ansi::ToUpper(name[i]);
  if (mcInCapitals && ansi::IsLetter(name[2])) name[2] = ansi::ToUpper(name[2]);
  if (lastName && name.size() > 2 && name[name.size() - 2] == '\'' && ansi::ToLower(name.back()) == 's')
    name.resize(name.size() - 2);
  return name;
}

std::optional<std::string> NameFinder::FirstName() const {
  if (!complete_ || first_.empty()) return std::nullopt;
  return ansi::ToUtf8(Capitalise(first_, false), firstOthers_);
}

std::optional<std::string> NameFinder::LastName() const {
  if (!complete_ || last_.empty()) return std::nullopt;
  return ansi::ToUtf8(Capitalise(last_, true), lastOthers_);
}
