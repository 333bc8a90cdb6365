#pragma once
// What one candidate search asks for, as a value: the search form builds it
// from its pages on the GUI thread and the search worker runs it with data
// objects of its own, so the worker never reads a widget.

#include <optional>
#include <string>
#include <vector>

#include "com/Com.h"
#include "flow/NLFlow.h"

// A skill (or skill group) the candidates must have, as the skills page lists it.
struct SearchSkill {
  std::string name;
  double years = 0;
  double yearsAgo = 0;  // "last year" as the page fills it: years ago, 0 for no limit
  LONG skillId = 0;     // the group's id for a group
  bool group = false;
  bool mustHave = true;
};

struct SearchCriteria {
  // Modes of CUdfForm::Search.
  static constexpr int kCriteria = 0;
  static constexpr int kLastResumes = 1;
  static constexpr int kNoQuery = 2;
  static constexpr int kWorkList = 3;

  // The mode stored for a requested one: anything outside 0 to 3 is 0.
  static int ModeFrom(int requested);

  int mode = kCriteria;
  LONG userId = 0;  // the logged-on user, for the work list

  // The arguments of the criteria search, with the defaults a page that was
  // not read leaves.
  LONG project = 0;
  std::string firstName;
  SHORT firstNameAccuracy = 0;
  std::string lastName;
  SHORT lastNameAccuracy = 0;
  std::string eduLevel;
  std::string keyWords[4];
  std::string company;
  std::string locations;  // entries each ending with "; "
  std::string states;     // entries each ending with "; "
  std::string title;
  std::string eduSubjects;  // entries each ending with "; "
  SHORT totalExperience = 0;
  SHORT totalExperienceCondition = -1;
  SHORT averageTenure = 0;
  SHORT averageTenureCondition = -1;
  SHORT eduLocation = -1;
  SHORT expLocation = -1;
  SHORT period = 0;
  LONG salary = 0;
  SHORT salaryCondition = -1;
  SHORT status = -1;
  LONG recruiter = -1;
  std::string jobTitle;
  SHORT jobTitleAccuracy = 0;
  SHORT blackList = 0;
  std::vector<SearchSkill> skills;

  // Runs the search with data objects made on the calling thread; the ids of
  // the candidates found, in the order the search gives them, or nothing in
  // the mode that asks no query. Throws ComError when a data object fails.
  [[nodiscard]] std::optional<std::vector<LONG>> Run() const;
  // The same search giving the collection found; a criteria search's
  // collection reads its rows as they are asked for.
  [[nodiscard]] std::optional<ComPtr<ICandidates>> Find() const;
};

// The ids of a collection's candidates, in its order (every row is read).
std::vector<LONG> CandidateIds(ICandidates& candidates);
