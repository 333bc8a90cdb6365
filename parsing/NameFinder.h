#pragma once
// Finds the candidate's first and last name among the words of the resume's
// lines: a known first name followed by a last name ("John A. Smith"), a
// last name with a comma before the first name ("SMITH, JOHN"), or a line
// that holds nothing but a name, where it stands. First and last name must
// stand on one line; a sentence, the words of a company, of a job title and
// of a postal address are never a name. When the rules find none, the
// sender's name of a mailed resume gives it, else the words of the resume's
// first lines that have the shape of a name.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parsing/AnsiText.h"
#include "parsing/LineRecord.h"
#include "parsing/ReferenceTables.h"

class NameFinder {
 public:
  explicit NameFinder(const ReferenceTables& tables)
      : tables_(tables), firstNames_(tables.names), states_(tables.states) {}

  bool Complete() const { return complete_; }
  // The name taken is none of the candidate's (a letter's reader): the search goes on.
  void Forget() {
    complete_ = false;
    Reset();
  }
  // A new line begins (as written, with the letters Windows-1252 lacks by
  // position; both stay alive while its words are given): an incomplete name
  // is forgotten. A heading and a sentence hold no name.
  void StartLine(std::string_view line, std::span<const ansi::OtherLetter> others = {}, bool heading = false);
  // One word of the line at offset `start`, as written, with the letters
  // Windows-1252 lacks (by position in the word). The words of the line's
  // postal address are passed over.
  void Token(std::string_view token, std::size_t start, ansi::OtherLetters others = {});
  // A line that holds nothing but a name, or a name before its contact data:
  // two to four name words, the first of a first name's shape (a first name
  // of the table unless `anyFirstName`), none a skill, the whole no company
  // or job title. The first word is the first name, the last the last name.
  // True when it gave the name.
  bool TakeNameLine(const LineRecord& line, bool anyFirstName = true);
  // The search when the pass found no complete name: a name introduced by a
  // label in the first lines, else such a line of the first ones that holds
  // only a name, else the sender's display name (UTF-8) of a mailed resume,
  // else a line of two name words anywhere, or a first and a last name on
  // two lines of the first ones, that the candidate's e-mail address (UTF-8)
  // spells ("Graciela" / "Fuentes", graciela.fuentes@…), else a name signed under a letter's closing, else
  // a name of the table's first names alone on the last line, else the first
  // lines' words that have the shape of a name.
  void Fallback(const LineSet& lines, std::string_view senderName = {}, std::string_view email = {});
  // A name found in capitals takes the capitals of its own that another
  // line gives it, first and last name together ("LaTonya Breckenridge"
  // signing a mail headed "LATONYA BRECKENRIDGE").
  void TakeOwnCapitals(const LineSet& lines);

  // Capitalised names (UTF-8, letters as written in the resume); nullopt
  // unless the name is complete.
  std::optional<std::string> FirstName() const;
  std::optional<std::string> LastName() const;

  // "O'BRIEN" gives "O'Brien", "MARY-ANN" "Mary-Ann"; a name written in
  // mixed capitals keeps them ("DeShawn", "McAllister"). A trailing
  // non-letter and a final "'s" (for a last name) are dropped.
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
  static std::size_t Unmark(std::string_view& token, ansi::OtherLetters& others);
  static void Unbracket(std::string_view& token, ansi::OtherLetters& others);
  // `streetWord`: a street's word ("Park", "Lane") may be one.
  static bool IsNameLineWord(std::string_view word, std::span<const ansi::OtherLetter> others, bool streetWord = false);
  static bool IsCaselessScript(std::string_view word);
  static std::vector<LineWord> NameLineWords(std::string_view text, std::span<const ansi::OtherLetter> lineOthers,
                                             bool& streetLast);
  static std::string_view BeforeContactData(std::string_view line);
  std::string_view WithoutCredentials(std::string_view line) const;
  static std::size_t NameLabelLength(std::string_view part);
  static bool OnlyCapitalisedWords(std::string_view text);
  void TakeLaterLastName(std::size_t from);
  void TakeLeadingNameLine(const LineSet& lines);
  void TakeNameOfTwoLines(const LineSet& lines, std::string_view email);
  static std::optional<std::string_view> FirstNameBeforeInitial(const LineRecord& line);
  std::size_t FirstNameParts(std::string_view first, const LineRecord& line,
                             std::span<const std::string_view> parts) const;
  void TakeSignature(const LineSet& lines);
  static LineRecord BeforeComma(const LineRecord& line);
  void TakeLastNameLine(const LineSet& lines);
  static bool StartsWithOwnContact(std::string_view line);
  void TakeLineSpelled(const LineSet& lines, std::span<const std::string_view> parts);
  void TakeSignedName(const LineSet& lines, int from, std::string_view signedName);
  static std::pair<std::size_t, std::size_t> PartsSpelling(std::string_view word,
                                                           std::span<const std::string_view> parts);
  static std::optional<std::string_view> WordAlone(const LineRecord& line);
  std::size_t InitialPart(const LineRecord& line, std::span<const std::string_view> parts, std::size_t firstEnd) const;
  std::size_t AddressFrom();
  bool HasFirstNameShape(std::string_view token) const;
  bool IsFirstName(std::string_view token) const;
  bool RefusedByContext(std::string_view word, bool vowel) const;
  void TakeLast(std::string_view token, ansi::OtherLetters others, std::string_view particle);
  void Complete(std::size_t lastAt);
  bool TakeSenderName(std::string_view senderName);
  void DropFirst();
  void Reset();
  bool IntroducedName(const LineSet& lines, std::string& rest, ansi::OtherLetters& restOthers);
  void SearchTokens(std::string_view text, std::span<const ansi::OtherLetter> others, bool heading = false);

  const ReferenceTables& tables_;
  const Vocabulary& firstNames_;
  const std::vector<StateEntry>& states_;
  std::string_view line_;  // the line whose words are given
  std::span<const ansi::OtherLetter> lineOthers_;
  std::optional<std::size_t> addressFrom_;  // where its address begins, once asked
  bool lineRefused_ = false;                // the line can hold no name
  bool fallback_ = false;                   // first names by shape, not by the table
  bool complete_ = false;
  std::size_t firstAt_ = 0;  // where the first name's word stands in the line
  std::size_t lastAt_ = 0;   // where the last name's word stands, written before the first
  bool firstTaken_ = false;
  bool initialSeen_ = false;
  bool lastNameFirst_ = false;
  bool afterCapitalWord_ = false;  // the word before, not taken, begins in capitals and ends no run
  std::string particle_;           // a name particle before the word, as written ("Del", "van")
  std::string first_;
  std::string last_;
  ansi::OtherLetters firstOthers_;  // by position in first_
  ansi::OtherLetters lastOthers_;   // by position in last_
};
