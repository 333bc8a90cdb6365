#pragma once
// Finds the candidate's first and last name among the words of the resume's
// lines: a known first name followed by a last name ("John A. Smith"), or a
// last name with a comma before the first name ("SMITH, JOHN"). First and
// last name must stand on one line.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "parsing/AnsiText.h"
#include "parsing/LineRecord.h"
#include "parsing/ReferenceTables.h"

class NameFinder {
 public:
  explicit NameFinder(const Vocabulary& firstNames) : firstNames_(firstNames) {}

  bool Complete() const { return complete_; }
  // A new line begins: an incomplete name is forgotten.
  void StartLine();
  // One word of a line, as written, with the letters Windows-1252 lacks (by
  // position in the word).
  void Token(std::string_view token, ansi::OtherLetters others = {});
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
  bool HasFirstNameShape(std::string_view token) const;
  bool IsFirstName(std::string_view token) const;
  bool RefusedByContext(std::string_view word, bool vowel) const;
  void TakeLast(std::string_view token, ansi::OtherLetters others, int particle);
  void DropFirst();
  void Reset();
  bool IntroducedName(const LineSet& lines, std::string& rest, ansi::OtherLetters& restOthers);
  void SearchTokens(std::string_view text, std::span<const ansi::OtherLetter> others);

  const Vocabulary& firstNames_;
  bool fallback_ = false;  // first names by shape, not by the table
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
