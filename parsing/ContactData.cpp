#include "parsing/ContactData.h"

#include <algorithm>
#include <array>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/WordIndex.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace contact {
namespace {

constexpr std::size_t npos = std::string_view::npos;

bool IsLeadingMark(char c) {
  return c == '(' || c == '[' || c == '<' || c == '"' || c == '#' || c == '-' || c == ansi::kEnDash;
}

bool IsPhoneCharacter(char c) {
  return ansi::IsDigit(c) || c == '-' || c == '(' || c == ')' || c == '+' || c == '.' || c == ' ' ||
         c == ansi::kEnDash || c == ansi::kEmDash;
}

// Labels that a layout may print glued to the value they introduce, without a
// colon or a blank ("Phone(860) 555-0122"); an address's labels are taken
// only as capitalised, since an address may begin with "email" itself.
constexpr std::array<std::string_view, 3> kGluedEmailLabels = {"Email", "E-mail", "EMAIL"};
constexpr std::array<std::string_view, 5> kGluedPhoneLabels = {"phone", "tel", "mobile", "cell", "telephone"};

// Where the value starts after a glued label of `labels`, or `pos` when none
// glues there; a label is glued only when `glues(next character)` is true.
template <typename Labels, typename Glues>
std::size_t AfterGluedLabel(std::string_view text, std::size_t pos, const Labels& labels, bool noCase, Glues glues) {
  for (std::string_view label : labels) {
    if (text.size() <= pos + label.size() || !glues(text[pos + label.size()])) continue;
    std::string_view head = text.substr(pos, label.size());
    if (noCase ? ansi::EqualsNoCase(head, label) : head == label) return pos + label.size();
  }
  return pos;
}

// The phrases of work authorisation in one index: those of citizens, then
// of permanent residents, then of H-1 visas. A line is searched once for all.
class AuthorisationPhrases {
 public:
  AuthorisationPhrases() : phrases_(Joined()), index_(phrases_), anchored_(AllAnchored(phrases_)) {}

  // Per group, whether the first occurrence of some phrase of it stands as a word.
  std::array<bool, 3> GroupsAsWord(std::string_view line) const {
    std::array<bool, 3> found{};
    if (anchored_ && !HasAnchor(line)) return found;
    std::vector<std::size_t> first = index_.FirstOccurrences(line);
    for (std::size_t i = 0; i < first.size(); ++i)
      if (first[i] != npos && wordtest::IsWholeWord(line, first[i], phrases_[i].size())) found[GroupOf(i)] = true;
    return found;
  }

 private:
  // Every phrase holds one of these, or a "1" at most four bytes after an
  // "h", so a line without any holds no phrase; most lines are passed over
  // by these few searches. A line without an anchor's rare byte (the "z" of
  // "citizen") is passed over by one quick search for that byte.
  struct Anchor {
    std::string_view phrase;
    char rare;  // a byte of it that few lines hold; its first when none is rare
  };
  static constexpr std::array<Anchor, 3> kAnchors = {{{"citizen", 'z'}, {"permanent", 'p'}, {"green card", 'g'}}};
  static constexpr std::size_t kOneAfterH = 4;

  static bool HasAnchor(std::string_view text) {
    return std::any_of(kAnchors.begin(), kAnchors.end(),
                       [&](const Anchor& anchor) {
                         return (anchor.rare == anchor.phrase.front() || text.find(anchor.rare) != npos) &&
                                text.find(anchor.phrase) != npos;
                       }) ||
           HasOneAfterH(text);
  }

  static bool HasOneAfterH(std::string_view text) {
    for (std::size_t one = text.find('1'); one != npos; one = text.find('1', one + 1)) {
      std::size_t from = one > kOneAfterH ? one - kOneAfterH : 0;
      if (text.substr(from, one - from).find('h') != npos) return true;
    }
    return false;
  }

  static bool AllAnchored(const std::vector<std::string_view>& phrases) {
    return std::all_of(phrases.begin(), phrases.end(), HasAnchor);
  }

  static std::vector<std::string_view> Joined() {
    std::vector<std::string_view> phrases;
    for (words::Table group : Groups()) phrases.insert(phrases.end(), group.begin(), group.end());
    return phrases;
  }

  static std::size_t GroupOf(std::size_t phrase) {
    std::size_t group = 0;
    for (; phrase >= Groups()[group].size(); ++group) phrase -= Groups()[group].size();
    return group;
  }

  static std::array<words::Table, 3> Groups() {
    return {words::CitizenPhrases, words::PermanentResidentPhrases, words::H1VisaPhrases};
  }

  std::vector<std::string_view> phrases_;
  WordIndex index_;
  bool anchored_;  // every phrase holds an anchor
};

const AuthorisationPhrases& Authorisation() {
  static const AuthorisationPhrases phrases;
  return phrases;
}

struct Amount {
  std::string digits;
  std::size_t end = 0;
};

// Digits of an amount, passing over blanks and ","; a "." followed by one or
// two final digits is the cents and ends it, as does a "." after a ",".
Amount ReadAmount(std::string_view line, std::size_t pos) {
  Amount amount;
  bool comma = false;
  std::size_t i = pos;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (ansi::IsDigit(c)) {
      amount.digits.push_back(c);
    } else if (c == ',') {
      comma = true;
    } else if (c == '.') {
      std::size_t cents = 0;
      while (i + 1 + cents < line.size() && ansi::IsDigit(line[i + 1 + cents])) ++cents;
      if (comma || (!amount.digits.empty() && (cents == 1 || cents == 2))) break;
    } else if (c != ' ') {
      break;
    }
  }
  amount.end = i;
  return amount;
}

// "2019-2026", "2019 – 2027": two years joined by a dash, a licence's validity, no phone.
bool IsYearRange(std::string_view written) {
  constexpr std::size_t kYearDigits = 4;
  // "2019 – 2027" reads as "2019–2027".
  std::string text(written);
  std::erase(text, ' ');
  auto isYear = [](std::string_view part) {
    return part.size() == kYearDigits && std::all_of(part.begin(), part.end(), ansi::IsDigit) &&
           (part.starts_with("19") || part.starts_with("20"));
  };
  return text.size() == 2 * kYearDigits + 1 && (text[kYearDigits] == '-' || text[kYearDigits] == ansi::kEnDash) &&
         isYear(text.substr(0, kYearDigits)) && isYear(text.substr(kYearDigits + 1)) &&
         text.substr(0, kYearDigits) <= text.substr(kYearDigits + 1);
}

// A calendar date of eight digits, year first or last ("1994-04-12",
// "12.04.1994"): a date of birth or a document's date, never a phone.
bool IsFullDate(std::string_view text) {
  auto isSeparator = [](char c) { return c == '-' || c == '.'; };
  auto digitsAt = [&](std::size_t from, std::size_t count) {
    return std::all_of(text.begin() + from, text.begin() + from + count, ansi::IsDigit);
  };
  constexpr std::size_t kLength = 10;
  if (text.size() != kLength) return false;
  if (isSeparator(text[4]) && text[7] == text[4]) return digitsAt(0, 4) && digitsAt(5, 2) && digitsAt(8, 2);
  if (isSeparator(text[2]) && text[5] == text[2]) return digitsAt(0, 2) && digitsAt(3, 2) && digitsAt(6, 4);
  return false;
}

// A date written first, in parentheses or not ("(2024-11-03)", "2024-10-01 –
// 2026-09-30"): the number goes on with no digit after it.
bool StartsWithFullDate(std::string_view text) {
  constexpr std::size_t kLength = 10;
  if (!text.empty() && text.front() == '(') text.remove_prefix(1);
  return text.size() >= kLength && IsFullDate(text.substr(0, kLength)) &&
         (text.size() == kLength || !ansi::IsDigit(text[kLength]));
}

// "(2016)": a year in parentheses, which follows a number ("No. 204417
// (2016)") but is no part of it.
bool IsYearInParentheses(std::string_view text) {
  constexpr std::size_t kLength = 6;
  return text.size() >= kLength && text[kLength - 1] == ')' &&
         (text.substr(1, 2) == "19" || text.substr(1, 2) == "20") && ansi::IsDigit(text[3]) && ansi::IsDigit(text[4]);
}

}  // namespace

std::optional<std::string_view> EmailIn(std::string_view token) {
  std::size_t colon = token.find(':');
  std::size_t start = colon == npos ? 0 : colon + 1;
  if (colon == npos)
    start = AfterGluedLabel(token, start, kGluedEmailLabels, false, [](char c) { return ansi::IsAlnum(c); });
  std::size_t at = token.find('@', start);
  if (at == npos || at < start + 2) return std::nullopt;
  std::size_t end = at + 1;
  bool dotFound = false;
  while (end < token.size()) {
    char c = token[end];
    if (ansi::IsAlnum(c) || c == '-' || c == '_') {
      ++end;
    } else if (c == '.' && end + 1 < token.size() && ansi::IsLetter(token[end + 1])) {
      dotFound = dotFound || end >= at + 2;
      ++end;
    } else {
      break;
    }
  }
  if (!dotFound) return std::nullopt;
  while (start < at && IsLeadingMark(token[start])) ++start;
  std::string_view address = token.substr(start, end - start);
  if (!address.empty() && (address.back() == ')' || address.back() == ']')) address.remove_suffix(1);
  if (address.size() <= 4) return std::nullopt;
  return address;
}

std::optional<Phone> PhoneAt(std::string_view line, std::size_t tokenStart, std::size_t tokenLength) {
  std::size_t pos = tokenStart;
  std::size_t colon = line.substr(tokenStart, tokenLength).find(':');
  if (colon != npos) pos = tokenStart + colon + 1;
  pos = AfterGluedLabel(line, pos, kGluedPhoneLabels, true,
                        [](char c) { return ansi::IsDigit(c) || c == '(' || c == '+'; });
  pos = wordtest::SkipBlanks(line, pos);
  if (pos < line.size() && line[pos] == '(') {
    std::size_t close = pos + 1;
    while (close < line.size() && ansi::IsLetter(line[close])) ++close;
    if (close > pos + 1 && close < line.size() && line[close] == ')') pos = wordtest::SkipBlanks(line, close + 1);
  }
  std::size_t end = pos;
  int digits = 0;
  std::size_t lastDigit = npos;
  for (; end < line.size() && IsPhoneCharacter(line[end]); ++end) {
    if (line[end] == '(' && IsYearInParentheses(line.substr(end))) break;
    if (!ansi::IsDigit(line[end])) continue;
    ++digits;
    lastDigit = end;
  }
  if (digits <= 7) return std::nullopt;
  std::string text(line.substr(pos, lastDigit + 1 - pos));
  std::size_t lead = 0;
  while (lead < text.size() && (text[lead] == ' ' || text[lead] == ')' || text[lead] == '.' || text[lead] == '-' ||
                                text[lead] == ansi::kEnDash || text[lead] == ansi::kEmDash))
    ++lead;
  text.erase(0, lead);
  if (IsYearRange(text) || StartsWithFullDate(text)) return std::nullopt;
  std::replace(text.begin(), text.end(), '.', '-');
  return Phone{std::move(text), lastDigit + 1};
}

std::optional<std::string> ZipIn(std::string_view token) {
  auto first = std::find_if(token.begin(), token.end(), ansi::IsDigit);
  if (first == token.end()) return std::nullopt;
  auto last = std::find_if_not(first, token.end(), ansi::IsDigit);
  if (last - first != 5) return std::nullopt;
  if (first != token.begin()) {
    char before = *(first - 1);
    if (before != '.' && before != ',' && before != '-' && before != '(') return std::nullopt;
  }
  return std::string(first, last);
}

bool IsStateWord(std::string_view word, const std::vector<StateEntry>& states) {
  if (word.size() == 2 || word.size() == 3) {
    std::string_view code = word.substr(0, 2);
    if (std::any_of(states.begin(), states.end(),
                    [&](const StateEntry& s) { return ansi::EqualsNoCase(s.code, code); }))
      return true;
  }
  std::string lower = ansi::Lower(word);
  for (const StateEntry& state : states)
    if (!state.dotted.empty() && wordtest::ContainsWord(lower, ansi::Lower(state.dotted))) return true;
  for (const StateEntry& state : states)
    if (!state.lastWord.empty() && wordtest::ContainsWord(lower, state.lastWord)) return true;
  return wordtest::ContainsWord(lower, "usa");
}

Rate RateIn(std::string_view lowerLine) {
  for (std::string_view word : words::RateWords) {
    bool dollar = word == "$";
    std::size_t pos = dollar ? lowerLine.find('$') : wordtest::FindWord(lowerLine, word);
    if (pos == npos) continue;
    if (dollar && wordtest::ContainsAnyWord(lowerLine, words::AchievementWords)) return {std::nullopt, true};
    std::size_t start = pos + word.size();
    while (start < lowerLine.size() && (lowerLine[start] == ':' || lowerLine[start] == ';')) ++start;
    Amount amount = ReadAmount(lowerLine, start);
    std::string_view rest = lowerLine.substr(wordtest::SkipBlanks(lowerLine, amount.end));
    if (wordtest::StartsWithAny(rest, words::HourlyRateWords)) return {std::nullopt, true};
    if (amount.digits.size() >= 4) return {std::move(amount.digits), false};
  }
  return {};
}

int WorkAuthorisation(std::string_view lowerLine, int code) {
  if (code == 4) return code;
  constexpr std::string_view kQuestion = "us citizen/greencard:";
  // The question ends in a colon: a line without one is passed over at once.
  std::size_t question = lowerLine.find(':') == npos ? npos : lowerLine.find(kQuestion);
  if (question != npos) {
    std::size_t answer = wordtest::SkipBlanks(lowerLine, question + kQuestion.size());
    return ansi::StartsWith(lowerLine.substr(answer), "no") ? code : 4;
  }
  std::array<bool, 3> groups = Authorisation().GroupsAsWord(lowerLine);
  if (groups[0]) return 4;
  if (code != 5 && groups[1]) return 5;
  if (code != 5 && code != 6 && groups[2]) return 6;
  return code;
}

}  // namespace contact
