#pragma once
// The education section: degree and education words of its lines, the level
// and subject of the highest degree, and whether the schools are in the
// United States or abroad.

#include <optional>
#include <string>
#include <string_view>

#include "parsing/ReferenceTables.h"

class EducationFinder {
 public:
  explicit EducationFinder(const ReferenceTables& tables) : tables_(tables) {}

  // A degree of the education-level table occurs as a word in the lower-cased
  // line ("ma" and "ms" not after "," or a label such as "Location:").
  bool HasDegreeWord(std::string_view lower) const;
  // The lower-cased line begins with a degree of the education-level table
  // ("B.S. Accounting, …", "GED 2012").
  bool BeginsWithDegree(std::string_view lower) const;
  // An education word or an education subject occurs as a word.
  bool HasEducationWord(std::string_view lower) const;

  struct Result {
    std::optional<std::string> level;  // UTF-8 names as stored
    std::optional<std::string> subject;
    int institution = 0;  // 1 United States, 2 abroad, 3 both, 0 unknown
  };
  // `text`: the section's lines as written (Windows-1252).
  Result Analyse(std::string_view text, bool degreeFound) const;

  int Institution(std::string_view text, std::string_view lower) const;

 private:
  bool Counts(const VocabularyEntry& entry, std::string_view lower, std::size_t pos) const;
  static bool IsTradeGrade(std::string_view lower, std::size_t pos, std::size_t size);
  static bool IsRankInTitle(std::string_view lower, std::size_t pos, std::size_t size);
  static bool IsCredentialGrade(std::string_view lower, std::size_t pos, std::size_t size);
  int LevelOf(int entry) const;
  void ChooseLevelAndSubject(std::string_view lower, Result& result) const;

  const ReferenceTables& tables_;
};
