// The search criteria as a value: each field reaches the data objects'
// search so that it picks exactly its known candidates, and each mode asks
// the query it stands for.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../KnownCandidates.h"
#include "manager/search/SearchCriteria.h"

namespace {

// InsertKnownCandidates stores this id on 101 and 103 and 0 on the other two. The work list test
// must create its app_user row under the same id.
constexpr LONG kRecruiter = 7;

class SearchCriteriaTest : public ::testing::Test {
 protected:
  void SetUp() override { InsertKnownCandidates(world_, kRecruiter); }

  FlowTestEnvironment world_;
};

using Ids = std::vector<LONG>;

// Starts from default criteria, so a case sets just the fields it is about; the default alone
// finds all four candidates.
SearchCriteria With(const std::function<void(SearchCriteria&)>& change) {
  SearchCriteria criteria;
  change(criteria);
  return criteria;
}

// Takes a copy, so cases that fix no order can be compared as sets.
Ids Sorted(Ids ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(SearchModeTest, ModesOutsideZeroToThreeAreCriteriaSearches) {
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {7, 0}};
  for (const auto& [requested, stored] : cases) EXPECT_EQ(SearchCriteria::ModeFrom(requested), stored) << requested;
}

TEST_F(SearchCriteriaTest, EachCriterionReachesTheSearch) {
  struct Case {
    const char* label;
    SearchCriteria criteria;
    Ids expected;  // sorted
  };
  // "ann" begins both Ann and Anna, whatever the case, while accuracy 1 leaves only Ann. Recruiter
  // 0 is a filter of its own: it picks the two candidates nobody took, not all four. Blacklist 2
  // drops Bob (103), the only one stored with 1.
  const Case cases[] = {
      {"nothing asked", SearchCriteria{}, {101, 102, 103, 104}},
      {"first name begins", With([](auto& c) { c.firstName = "ann"; }), {101, 102}},
      {"first name exact", With([](auto& c) { c.firstName = "ANN", c.firstNameAccuracy = 1; }), {101}},
      {"last name contains", With([](auto& c) { c.lastName = "ones", c.lastNameAccuracy = 2; }), {103}},
      {"quote in a name", With([](auto& c) { c.lastName = "o'neil", c.lastNameAccuracy = 1; }), {104}},
      {"states", With([](auto& c) { c.states = "CA; "; }), {101, 104}},
      {"project", With([](auto& c) { c.project = 2; }), {102, 104}},
      {"recruiter", With([](auto& c) { c.recruiter = kRecruiter; }), {101, 103}},
      {"free candidates", With([](auto& c) { c.recruiter = 0; }), {102, 104}},
      {"not blacklisted", With([](auto& c) { c.blackList = 2; }), {101, 102, 104}},
      {"skill", With([](auto& c) { c.skills = {{"TestJava"}}; }), {101, 102}},
      {"skill with years",
       With([](auto& c) {
         // Ann has 5 years of TestJava and Anna 2, so a minimum of 3 leaves 101.
         c.skills = {{"testjava", 3}};
       }),
       {101}},
      {"skill not required",
       With([](auto& c) { c.skills = {{.name = "Cobol", .mustHave = false}}; }),
       {101, 102, 103, 104}},
      {"an unknown mode searches by the criteria", With([](auto& c) { c.mode = 7, c.firstName = "bob"; }), {103}},
  };
  for (const Case& c : cases) {
    auto ids = c.criteria.Run();
    // Must come before the dereference below; a failure ends the whole test, skipping the later
    // cases.
    ASSERT_TRUE(ids) << c.label;
    EXPECT_EQ(Sorted(*ids), c.expected) << c.label;
  }
}

TEST_F(SearchCriteriaTest, ListModesIgnoreTheCriteriaAndKeepTheirOrder) {
  struct Case {
    const char* label;
    int mode;
    Ids expected;  // newest first
  };
  const Case cases[] = {
      {"latest resumes", SearchCriteria::kLastResumes, {101, 102, 103, 104}},
      {"work list of the user", SearchCriteria::kWorkList, {101, 103}},
  };
  // The work list is the logged-on user's.
  world_.Sql("INSERT INTO app_user (id, login, password_hash, access_level) VALUES (" + std::to_string(kRecruiter) +
             ", 'rec', kv_password_hash('pw'), 2)");
  // The user's row has to be stored first, with the hash of this password.
  FlowTestEnvironment::LogOn("rec", "pw");
  for (const Case& c : cases) {
    // If the first name counted, "carl" would narrow the latest resumes to 104 and leave the work
    // list empty.
    SearchCriteria criteria = With([&](auto& s) { s.mode = c.mode, s.userId = kRecruiter, s.firstName = "carl"; });
    auto ids = criteria.Run();
    ASSERT_TRUE(ids) << c.label;
    // Compared unsorted, because the order, 101 received before 103 in days ago, is part of what
    // is tested.
    EXPECT_EQ(*ids, c.expected) << c.label;
  }
}

TEST_F(SearchCriteriaTest, TheNoQueryModeFindsNothingToReplace) {
  EXPECT_FALSE(With([](auto& c) { c.mode = SearchCriteria::kNoQuery; }).Run());
}

}  // namespace
