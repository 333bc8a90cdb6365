#pragma once
// The numbers of the main window's pages, as the page table, the commands and
// the stored settings know them.

namespace page {

inline constexpr int kHome = 0;
inline constexpr int kMailTemplates = 2;
inline constexpr int kResults = 4;
inline constexpr int kUsers = 5;
inline constexpr int kEduSubjects = 6;
inline constexpr int kEduLevels = 7;
inline constexpr int kStates = 9;
inline constexpr int kClients = 10;
inline constexpr int kProjects = 11;
inline constexpr int kCompanies = 12;
inline constexpr int kTitles = 15;
inline constexpr int kMasterSkills = 16;
inline constexpr int kCountries = 17;
inline constexpr int kSearch = 18;
inline constexpr int kInbox = 21;
inline constexpr int kIndustries = 22;
inline constexpr int kFirstNames = 23;
inline constexpr int kPlanner = 24;
inline constexpr int kCandidateStatus = 25;
inline constexpr int kRepair = 26;

}  // namespace page
