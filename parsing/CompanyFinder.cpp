/*
 * Takes the employer's name from one period's text, by a corporate suffix if possible, else by the
 * companies table. ChooseSuffix searches the lower-cased copy, WordsBefore collects words
 * backwards from that position in the text as written, TakeWords keeps those that form a name, and
 * NameBySuffix puts them back in reading order. If one of these steps yields nothing, NameByTable
 * walks the table's matches and blanks the accepted ones in the copy. Positions in the copy index
 * the written text, so both must stay equally long.
 */
#include "parsing/CompanyFinder.h"

#include <algorithm>

#include "parsing/AnsiText.h"
#include "parsing/ResultText.h"
#include "parsing/VocabularyWalk.h"
#include "parsing/WordIndex.h"
#include "parsing/WordTables.h"
#include "parsing/WordTests.h"

namespace {

constexpr std::size_t kMostWords = 8;

const WordIndex& CorporateSuffixes() {
  static const WordIndex index(words::CorporateSuffixes);
  return index;
}

// A strong suffix wins over the others wherever it stands, and lets a name consist of company
// words alone (see TakeWords).
bool IsStrongSuffix(std::string_view suffix) { return suffix == "inc" || suffix == "llc" || suffix == "ltd"; }

bool IsConjunction(std::string_view word) {
  return ansi::EqualsNoCase(word, "and") || word == "&" || ansi::EqualsNoCase(word, "of");
}

// An apostrophe belongs to a word only before an "s" of either case: "Bob's" stays whole, while a
// closing quote ends the word.
bool IsWordCharacter(std::string_view text, std::size_t i) {
  char c = text[i];
  if (ansi::IsAlnum(c) || c == '-' || c == '&') return true;
  bool apostrophe = c == '\'' || c == ansi::kRightQuote;
  return apostrophe && i + 1 < text.size() && ansi::ToLower(text[i + 1]) == 's';
}

}  // namespace

// The answer depends on earlier calls: once a company name has been seen, that table is not asked
// again until Find resets companyNameSeen_, and a later name counts only if it is also in one of
// the other two tables. No test returns early, so kinds_ gathers each kind that a word has.
bool CompanyFinder::IsCompanyWord(std::string_view word) {
  bool found = false;
  if (!companyNameSeen_ && words::IsCompanyName(word)) {
    companyNameSeen_ = true;
    kinds_ |= 1;
    found = true;
  }
  if (words::IsIndustryWord(word)) {
    kinds_ |= 2;
    found = true;
  }
  if (words::IsCompanyWordEntry(word)) {
    kinds_ |= 4;
    found = true;
  }
  return found;
}

std::optional<std::string> CompanyFinder::Find(std::string_view text, std::span<const ansi::OtherLetter> others,
                                               std::string& lower, WordStarts& starts, const AsWritten& written,
                                               const std::vector<PhraseIndex::Match>* found,
                                               const std::vector<PhraseIndex::Match>* suffixes) {
  companyNameSeen_ = false;
  if (auto name = NameBySuffix(text, others, lower, starts, suffixes)) return name;
  if (found) return NameByTable(lower, starts, written, *found);
  return NameByTable(lower, starts, written, companies_.FindAll(lower, starts));
}

// "inc", "llc" and "ltd" are taken at once; of the others the one written first.
std::optional<CompanyFinder::Suffix> CompanyFinder::ChooseSuffix(
    std::string_view lower, const WordStarts& starts, const std::vector<PhraseIndex::Match>* suffixes) const {
  std::optional<Suffix> chosen;
  std::vector<std::size_t> first =
      suffixes ? FirstStanding(lower, *suffixes) : CorporateSuffixes().FirstWholeWords(lower, starts);
  for (std::size_t i = 0; i < first.size(); ++i) {
    std::string_view suffix = words::CorporateSuffixes[i];
    std::size_t pos = first[i];
    if (pos == wordtest::npos) continue;
    // With a weaker suffix at 5 and "inc" at 40, "inc" is chosen; between two strong ones the
    // table's order decides, not the position.
    if (IsStrongSuffix(suffix)) return Suffix{suffix, pos};
    if (!chosen || pos < chosen->pos) chosen = Suffix{suffix, pos};
  }
  return chosen;
}

// For each suffix, the first of its matches that still stands in `lower` as
// a whole word, as CorporateSuffixes().FirstWholeWords finds it.
std::vector<std::size_t> CompanyFinder::FirstStanding(std::string_view lower,
                                                      const std::vector<PhraseIndex::Match>& suffixes) {
  std::vector<std::size_t> first(words::CorporateSuffixes.size(), wordtest::npos);
  for (const PhraseIndex::Match& match : suffixes) {
    auto suffix = static_cast<std::size_t>(match.phrase);
    auto pos = static_cast<std::size_t>(match.pos);
    std::string_view word = words::CorporateSuffixes[suffix];
    // The matches may be older than the last blanking of `lower`, so the bytes are compared again
    // before a position is accepted.
    if (first[suffix] == wordtest::npos && lower.compare(pos, word.size(), word) == 0 &&
        wordtest::IsWholeWord(lower, pos, word.size()))
      first[suffix] = pos;
  }
  return first;
}

// The words before `pos`, nearest first, until punctuation, a lone "-" or
// the start of the text.
CompanyFinder::Words CompanyFinder::WordsBefore(std::string_view text, std::size_t pos) {
  Words found;
  while (found.size() < kMostWords) {
    while (pos > 0 && text[pos - 1] == ' ') --pos;
    // Only a comma right before the suffix is passed over ("Acme, Inc"); a comma further left ends
    // the name.
    if (found.empty() && pos > 0 && text[pos - 1] == ',') {
      --pos;
      while (pos > 0 && text[pos - 1] == ' ') --pos;
    }
    std::size_t start = pos;
    while (start > 0 && IsWordCharacter(text, start - 1)) --start;
    // A period after a letter joins what stands before it, so "acme.com" is one word; only letters
    // are taken to the left of the period.
    while (start > 1 && text[start - 1] == '.' && ansi::IsLetter(text[start - 2])) {
      start -= 1;
      while (start > 0 && ansi::IsLetter(text[start - 1])) --start;
    }
    std::string_view word = text.substr(start, pos - start);
    if (word.empty() || word == "-") break;
    // "2015-Present" is a single word here, since "-" is a word character; it is a job's dates and
    // ends the name. The size test spares short words the lower-cased copy.
    if (word.size() > 6 && ansi::Lower(word).find("-present") != std::string::npos) break;
    found.push_back(word);
    pos = start;
    if (pos == 0) break;
  }
  return found;
}

std::size_t CompanyFinder::TakeCompanyRun(const Words& words, std::size_t from, Words& taken) {
  while (from < words.size() && IsCompanyWord(words[from])) taken.push_back(words[from++]);
  return from;
}

// Chooses the words of the name among those before the suffix (nearest
// first); false when they make no name.
bool CompanyFinder::TakeWords(const Words& found, bool strongSuffix, Words& taken) {
  auto content = [&](std::size_t i) {
    return i < found.size() && words::IsContentWord(found[i]) && !IsConjunction(found[i]);
  };
  kinds_ = 0;
  std::size_t next = 0;
  bool holds = false;
  if (IsCompanyWord(found[0])) {
    next = TakeCompanyRun(found, 0, taken);
    // Fails only when the run used up all the words without a company name, and there was just one
    // word or the suffix is not a strong one. Two industry words that open the text thus make a
    // name before "llc", but not before a weaker suffix.
    holds = (kinds_ & 1) || (next == found.size() && found.size() > 1 && strongSuffix) || next < found.size();
    if (holds && content(next)) taken.push_back(found[next++]);
  } else if (found.size() > 1 && IsCompanyWord(found[1]) && content(0)) {
    taken.push_back(found[0]);
    next = TakeCompanyRun(found, 1, taken);
    holds = true;
  } else if (content(0)) {
    taken.push_back(found[0]);
    next = 1;
    holds = true;
  }
  // Words run nearest first, so the one after a conjunction in `found` stands before it in the
  // text. "Smith and Jones Inc" gives Jones, and, Smith; with no company word among them, Jones is
  // taken above, then "and" with Smith. A conjunction with nothing before it rejects the whole
  // name, and Find turns to the table.
  while (holds && next < found.size() && IsConjunction(found[next])) {
    if (next + 1 >= found.size()) return false;
    taken.push_back(found[next]);
    std::size_t after = TakeCompanyRun(found, next + 1, taken);
    if (after == next + 1)
      taken.push_back(found[after++]);
    else if (content(after))
      taken.push_back(found[after++]);
    next = after;
  }
  return holds && !taken.empty();
}

std::optional<std::string> CompanyFinder::NameBySuffix(std::string_view text, std::span<const ansi::OtherLetter> others,
                                                       std::string_view lower, const WordStarts& starts,
                                                       const std::vector<PhraseIndex::Match>* suffixes) {
  auto suffix = ChooseSuffix(lower, starts, suffixes);
  if (!suffix) return std::nullopt;
  Words found = WordsBefore(text, suffix->pos);
  if (found.empty()) return std::nullopt;
  Words taken;
  if (!TakeWords(found, IsStrongSuffix(suffix->word), taken)) return std::nullopt;
  std::string name;
  for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
    // The words are views into `text`, so the pointer difference is the word's position, by which
    // its letters outside Windows-1252 are found.
    auto at = static_cast<std::size_t>(it->data() - text.data());
    name += ansi::ToUtf8(*it, ansi::OthersIn(others, at, it->size())) + " ";
  }
  return name + std::string(suffix->word);
}

// Tells a vendor's product from the vendor as employer by the text after the name, past "'s",
// blanks and punctuation. The first vendor whose name begins the entry decides; later ones are not
// tried.
bool CompanyFinder::IsVendorProduct(const VocabularyEntry& entry, std::string_view lower, std::size_t end) {
  for (const words::Vendor& vendor : words::Vendors) {
    if (!ansi::StartsWith(entry.search, vendor.name)) continue;
    std::size_t pos = end;
    if (lower.substr(pos, 2) == "'s") pos += 2;
    while (pos < lower.size() && (lower[pos] == ' ' || ansi::IsPunctuation(lower[pos]))) ++pos;
    return wordtest::StartsWithAny(lower.substr(pos), vendor.products);
  }
  return false;
}

std::optional<std::string> CompanyFinder::NameByTable(std::string& lower, WordStarts& starts, const AsWritten& written,
                                                      const std::vector<PhraseIndex::Match>& found) const {
  std::vector<std::string> names;
  // A skipped match stays in `lower`; an accepted one is blanked. The name comes from the entry's
  // master, not from the spelling matched.
  WalkFoundMatches(companies_, found, lower, &starts, [&](int entry, std::size_t pos) {
    const VocabularyEntry& company = companies_[static_cast<std::size_t>(entry)];
    if (!wordtest::IsWholeWord(lower, pos, company.search.size()) || !written.Names(company, pos))
      return MatchAction::Skip;
    if (IsVendorProduct(company, lower, pos + company.search.size())) return MatchAction::Skip;
    names.push_back(companies_[static_cast<std::size_t>(companies_.MasterIndex(entry))].name);
    return MatchAction::BlankAndNextEntry;
  });
  if (names.empty()) return std::nullopt;
  return result_text::JoinSorted(std::move(names));
}
