#pragma once
// The texts of the result form: its title line, the name a result row shows
// and the order of the shown candidate's skills. Plain logic, no windows.

#include <string>
#include <vector>

// "Resume <index + 1> (<count>)   <first> <last> (<email>)"; the e-mail part
// only when there is an address. An index of -1 shows position 0. Empty for
// a count of 0 (the form then shows kEmptyResultTitle).
std::string FormatResultTitle(int count, int index, const std::string& first, const std::string& last,
                              const std::string& email);
inline constexpr const char* kEmptyResultTitle = "Resume 0(0)";

// "<first> <last>", or the sender's address when that is one character or shorter.
std::string ResultRowName(const std::string& first, const std::string& last, const std::string& from);

struct SkillRow {
  std::string skill;
  double years = 0;
  int lastYear = 0;
  bool searched = false;  // listed first, with two blanks before its name
};

// The candidate's skills with the searched ones first: for each searched
// name in order, every skill of exactly that name (a skill matching two
// searched names is listed twice); then the skills no searched name took,
// in their own order.
std::vector<SkillRow> OrderSkills(const std::vector<std::string>& searchedNames, const std::vector<SkillRow>& skills);
