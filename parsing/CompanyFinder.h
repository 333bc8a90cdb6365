#pragma once
// The employer's name in a period's text: the words before a corporate
// suffix ("Acme Solutions Inc."), else the companies of the reference table.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/AsWritten.h"
#include "parsing/ReferenceTables.h"
#include "parsing/WordStarts.h"

class CompanyFinder {
 public:
  explicit CompanyFinder(const Vocabulary& companies) : companies_(companies) {}

  // `text`: the period's text as written, with `others`, its letters that
  // Windows-1252 lacks; `lower`: its lower-cased working copy, in which the
  // companies found by the table are blanked, with its word starts;
  // `written` tells which of their names stand as written; `found` and
  // `suffixes`, when given, the companies table's matches in `lower` as its
  // FindAll gives them and those of the corporate suffixes (by suffix, then
  // position, some perhaps blanked since). The result is UTF-8, the words of
  // the name as written.
  std::optional<std::string> Find(std::string_view text, std::span<const ansi::OtherLetter> others, std::string& lower,
                                  WordStarts& starts, const AsWritten& written,
                                  const std::vector<PhraseIndex::Match>* found = nullptr,
                                  const std::vector<PhraseIndex::Match>* suffixes = nullptr);

  // Whether a word (any case) is a company name, an industry word or a word
  // of company names; notes the kinds seen (1, 2, 4).
  bool IsCompanyWord(std::string_view word);

 private:
  struct Suffix {
    std::string_view word;
    std::size_t pos;
  };
  std::optional<Suffix> ChooseSuffix(std::string_view lower, const WordStarts& starts,
                                     const std::vector<PhraseIndex::Match>* suffixes) const;
  static std::vector<std::size_t> FirstStanding(std::string_view lower,
                                                const std::vector<PhraseIndex::Match>& suffixes);
  using Words = std::vector<std::string_view>;  // parts of the period's text
  static Words WordsBefore(std::string_view text, std::size_t pos);
  std::optional<std::string> NameBySuffix(std::string_view text, std::span<const ansi::OtherLetter> others,
                                          std::string_view lower, const WordStarts& starts,
                                          const std::vector<PhraseIndex::Match>* suffixes);
  bool TakeWords(const Words& words, bool strongSuffix, Words& taken);
  std::size_t TakeCompanyRun(const Words& words, std::size_t from, Words& taken);
  std::optional<std::string> NameByTable(std::string& lower, WordStarts& starts, const AsWritten& written,
                                         const std::vector<PhraseIndex::Match>& found) const;
  static bool IsVendorProduct(const VocabularyEntry& entry, std::string_view lower, std::size_t end);

  const Vocabulary& companies_;
  int kinds_ = 0;
  bool companyNameSeen_ = false;
};
