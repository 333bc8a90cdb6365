#pragma once
// CTextParsing: the resume parser's core. It holds the reference tables and
// the results of the last resume, and turns the plain text of one resume into
// variables, employment periods and skills. One object per parser; it keeps
// no state anywhere else, so parsers on different threads never meet.

#include <optional>
#include <string>
#include <string_view>

#include "parsing/DateRangeParser.h"
#include "parsing/LineRecord.h"
#include "parsing/ParseResult.h"
#include "parsing/ReferenceTables.h"
#include "parsing/ZipTable.h"

class LineAnalyzer;

class CTextParsing {
 public:
  CTextParsing();
  explicit CTextParsing(ZipTable zips);

  ReferenceTables& Tables() { return tables_; }
  const ReferenceTables& Tables() const { return tables_; }

  // Month 0..11 and year 1900..2100 fix the reference date for open ends;
  // other values fix today's month and year. Without a call each resume takes
  // the local date of its own parse.
  void SetCurrentDate(int month, int year);

  // The display name (UTF-8) of the sender of the next resume, a mailed one:
  // when no rule finds the name in its text, this name gives it, before the
  // words of the text do. It holds for the next LoadResume only.
  void SetSenderName(std::string name) { senderName_ = std::move(name); }

  // Parses one resume (UTF-8); the previous results are discarded first. A
  // null text throws TextError ("Empty input string in loadResume() …").
  void LoadResume(const char* utf8, std::size_t size);
  void LoadResume(std::string_view utf8) { LoadResume(utf8.data(), utf8.size()); }

  const ParseResult& Result() const { return result_; }

 private:
  MonthYear ReferenceDate() const;
  void Analyse(std::string_view utf8, std::string_view text, const ansi::OtherLetters& others,
               std::string_view senderName);
  void FinishNames(LineAnalyzer& analyzer, const LineSet& lines, std::string_view senderName);
  void FinishEducation(const LineAnalyzer& analyzer, const LineSet& lines, std::string_view utf8);
  void LookupLocation(const LineAnalyzer& analyzer, const LineSet& lines);
  void FillPeriods(LineAnalyzer& analyzer, const LineSet& lines);
  static std::string Slice(std::string_view utf8, std::size_t characters, int begin, int end);

  ReferenceTables tables_;
  ZipTable zips_;
  ParseResult result_;
  LineSet lines_;  // the last resume's lines: the next one's take their room
  std::optional<MonthYear> fixedDate_;
  std::string senderName_;
};
