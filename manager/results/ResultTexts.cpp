/*
 * Composes the form's title, the name of a result row and the skill order from plain values,
 * keeping no state.
 */
#include "manager/results/ResultTexts.h"

std::string FormatResultTitle(int count, int index, const std::string& first, const std::string& last,
                              const std::string& email) {
  if (count == 0) return {};
  std::string name = first + " " + last;
  if (!email.empty()) name += " (" + email + ")";
  return "Resume " + std::to_string(index + 1) + " (" + std::to_string(count) + ")   " + name;
}

std::string ResultRowName(const std::string& first, const std::string& last, const std::string& from) {
  std::string name = first + " " + last;
  // Two empty names still leave the joining blank, hence 1 and not 0.
  return name.size() <= 1 ? from : name;
}

std::vector<SkillRow> OrderSkills(const std::vector<std::string>& searchedNames, const std::vector<SkillRow>& skills) {
  std::vector<SkillRow> rows;
  // Marks positions, not names, so equal skills are tracked one by one. Searching "SQL" in Java,
  // SQL gives "  SQL", then Java.
  std::vector<bool> taken(skills.size(), false);
  for (const std::string& name : searchedNames) {
    for (std::size_t i = 0; i < skills.size(); ++i) {
      if (skills[i].skill != name) continue;
      taken[i] = true;
      SkillRow row = skills[i];
      row.skill = "  " + name;
      row.searched = true;
      rows.push_back(std::move(row));
    }
  }
  for (std::size_t i = 0; i < skills.size(); ++i)
    if (!taken[i]) rows.push_back(skills[i]);
  return rows;
}
