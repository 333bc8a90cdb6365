#pragma once
// Four known candidates for the search tests, each differing from the others
// in few things, so that each criterion and each search mode picks a known set.

#include <sstream>
#include <string>

#include "flow/testing/FlowTestEnvironment.h"

struct KnownCandidate {
  int id;
  const char* first;
  const char* last;
  const char* state;
  int project;
  bool recruitedByUser;  // the given recruiter took the candidate; else nobody did
  int blacklist;
  int daysAgo;  // received this many days ago
  const char* skill;
  int skillYears;
};

// Newest first, as the latest-resumes list and the work list order them.
inline constexpr KnownCandidate kKnownCandidates[] = {
    {101, "Ann", "Smith", "CA", 1, true, 0, 1, "TestJava", 5},
    {102, "Anna", "Smithers", "TX", 2, false, 0, 5, "TestJava", 2},
    {103, "Bob", "Jones", "NY", 1, true, 1, 10, "", 0},
    {104, "Carl", "O'Neil", "CA", 2, false, 0, 20, "TestPython", 3},
};

// Stores the known candidates; those "recruited by the user" get `recruiter`.
inline void InsertKnownCandidates(FlowTestEnvironment& world, long recruiter) {
  std::ostringstream sql;
  for (const KnownCandidate& c : kKnownCandidates) {
    sql << "INSERT INTO candidate (id, first_name, last_name, r_state, project_id, recruter, blacklist, receive_date) "
           "VALUES ("
        << c.id << ", $$" << c.first << "$$, $$" << c.last << "$$, '" << c.state << "', " << c.project << ", "
        << (c.recruitedByUser ? recruiter : 0) << ", " << c.blacklist << ", localtimestamp - interval '" << c.daysAgo
        << " days');";
    if (*c.skill)
      sql << "INSERT INTO candidate_skill (candidate_id, skill, years, last_year) VALUES (" << c.id << ", '" << c.skill
          << "', " << c.skillYears << ", 2025);";
  }
  world.Sql(sql.str());
}
