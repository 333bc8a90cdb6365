#pragma once
// The parser's fixed vocabularies: month names, headings, phrases of work
// authorisation, rate and education words, company and name vocabulary.
// All lower case, Windows-1252. The order of the phrase tables is part of the
// behaviour; the large word tables are searched case-insensitively.

#include <span>
#include <string_view>

namespace words {

using Table = std::span<const std::string_view>;

extern const Table MonthNames;
extern const Table MonthAbbreviations;
extern const Table RateWords;
extern const Table ContractWords;
extern const Table LineJoinWords;
extern const Table ClosingWords;
extern const Table CitizenPhrases;
extern const Table PermanentResidentPhrases;
extern const Table H1VisaPhrases;
extern const Table MailHeaderPrefixes;
extern const Table PersonalSectionPhrases;
extern const Table ContactHeadings;
extern const Table ReferencesHeadings;
// Headings of what the candidate did besides the jobs: projects,
// volunteering, certifications.
extern const Table ActivitiesHeadings;
extern const Table AchievementWords;
extern const Table UsEducationWords;
extern const Table ResumeWords;
extern const Table EmploymentHeadings;
extern const Table EducationHeadings;
extern const Table SkillsHeadings;
extern const Table UniversityWords;
extern const Table EducationWords;
extern const Table AddressAbbreviations;
extern const Table CorporateSuffixes;
extern const Table NameParticles;
extern const Table NameIntroducers;
extern const Table NameGreetings;
extern const Table OpenEndWords;
extern const Table HourlyRateWords;
extern const Table VersionWords;
extern const Table VersionNumbers;

// Seasons and the month each stands for.
struct Season {
  std::string_view word;
  int month;
};
extern const std::span<const Season> Seasons;

// A vendor whose name followed by one of its product words is no company.
struct Vendor {
  std::string_view name;
  Table products;
};
extern const std::span<const Vendor> Vendors;

// Sorted sets, searched with a case-insensitive binary search.
bool IsFunctionWord(std::string_view word);
bool IsDeterminer(std::string_view word);
bool IsPronoun(std::string_view word);
bool IsPreposition(std::string_view word);
bool IsNonNameWord(std::string_view word);
bool IsGreetingWord(std::string_view word);
bool IsClosingWord(std::string_view word);
bool IsCompanyName(std::string_view word);
bool IsCompanyWordEntry(std::string_view word);
bool IsIndustryWord(std::string_view word);
bool IsStreetSuffix(std::string_view word);
bool IsJobWord(std::string_view word);
bool IsOccupation(std::string_view word);

// Index of the particle equal (case-insensitively) to word, -1 for none.
int NameParticleIndex(std::string_view word);

// A word with a letter that is no function word, determiner, pronoun or
// preposition ("it" counts as content).
bool IsContentWord(std::string_view word);
// In none of determiners, pronouns, prepositions.
bool IsNotFunctionWord(std::string_view word);

}  // namespace words
