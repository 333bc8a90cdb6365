#pragma once
// Finds the candidate's first and last name among the words of the resume's
// lines: a known first name followed by a last name ("John A. Smith"), or a
// last name with a comma before the first name ("SMITH, JOHN"). First and
// last name must stand on one line; the words of a postal address are never
// a name. When the rules find none, a line of the resume's head that holds
// only a name gives it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/LineRecord.h"
#include "parsing/ReferenceTables.h"

class NameFinder {
 public:
  NameFinder(const Vocabulary& firstNames, const std::vector<StateEntry>& states)
      : firstNames_(firstNames), states_(states) {}

  bool Complete() const { return complete_; }
  // A new line begins (as written, with the letters Windows-1252 lacks by
  // position; both stay alive while its words are given): an incomplete name
  // is forgotten.
  void StartLine(std::string_view line, std::span<const ansi::OtherLetter> others = {});
  // One word of the line at offset `start`, as written, with the letters
  // Windows-1252 lacks (by position in the word). The words of the line's
  // postal address are passed over.
  void Token(std::string_view token, std::size_t start, ansi::OtherLetters others = {});
  // The search of the first lines when the pass found no complete name.
  void Fallback(const LineSet& lines);

  // Capitalised names (UTF-8, letters as written in the resume); nullopt
  // unless the name is complete.
  std::optional<std::string> FirstName() const;
  std::optional<std::string> LastName() const;

  // "O'BRIEN" gives "O'Brien", "MARY-ANN" "Mary-Ann"; a trailing non-letter
  // and a final "'s" (for a last name) are dropped.
  static std::string Capitalise(std::string name, bool lastName);
  static bool IsInitial(std::string_view token);
  // `others`: the letters of `token` that Windows-1252 lacks.
  bool IsPersonNameWord(std::string_view token, std::span<const ansi::OtherLetter> others = {}) const;

 private:
  struct LineWord {
    std::string_view text;
    ansi::OtherLetters others;
  };

  static bool HasPersonNameForm(std::string_view word, std::span<const ansi::OtherLetter> others, bool& vowel,
                                std::string_view& bare);
  static bool IsEnclosed(std::string_view token);
  static void Unbracket(std::string_view& token, ansi::OtherLetters& others);
  static bool IsNameLineWord(std::string_view word, std::span<const ansi::OtherLetter> others);
  static bool IsCaselessScript(std::string_view word);
  static std::vector<LineWord> NameLineWords(const LineRecord& line);
  void TakeLaterLastName(std::size_t from);
  void TakeLeadingNameLine(const LineSet& lines);
  std::size_t AddressFrom();
  bool HasFirstNameShape(std::string_view token) const;
  bool IsFirstName(std::string_view token) const;
  bool RefusedByContext(std::string_view word, bool vowel) const;
  void TakeLast(std::string_view token, ansi::OtherLetters others, int particle);
  void DropFirst();
  void Reset();
  bool IntroducedName(const LineSet& lines, std::string& rest, ansi::OtherLetters& restOthers);
  void SearchTokens(std::string_view text, std::span<const ansi::OtherLetter> others);

  const Vocabulary& firstNames_;
  const std::vector<StateEntry>& states_;
  std::string_view line_;  // the line whose words are given
  std::span<const ansi::OtherLetter> lineOthers_;
  std::optional<std::size_t> addressFrom_;  // where its address begins, once asked
  bool fallback_ = false;                   // first names by shape, not by the table
  bool complete_ = false;
  bool firstTaken_ = false;
  bool initialSeen_ = false;
  bool lastNameFirst_ = false;
  int particle_ = -1;
  std::string first_;
  std::string last_;
  ansi::OtherLetters firstOthers_;  // by position in first_
  ansi::OtherLetters lastOthers_;   // by position in last_
};
