// Removing a candidate for a user: the database decides in the deleting
// statement, against the user's access level and the candidate's recruiter
// as stored at that moment.

#include <gtest/gtest.h>

#include <string>

#include "flow/testing/FlowTestEnvironment.h"
#include "manager/results/CandidateRemoval.h"

namespace {

constexpr LONG kAdmin = 11, kManager = 12, kRecruiter = 13, kOtherRecruiter = 14, kRetiredAdmin = 15;

class CandidateRemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Sql(
        "INSERT INTO app_user (id, login, access_level, active) VALUES "
        "(11, 'admin', 0, true), (12, 'manager', 1, true), (13, 'rec', 2, true), (14, 'other', 2, true), "
        "(15, 'retired', 0, false)");
  }

  void StoreCandidate(LONG id, LONG recruiter) {
    world_.Sql("INSERT INTO candidate (id, first_name, recruter) VALUES (" + std::to_string(id) + ", 'C', " +
               std::to_string(recruiter) + ")");
  }
  bool Stored(LONG id) {
    return world_.Scalar("SELECT count(*) FROM candidate WHERE id = " + std::to_string(id)) == "1";
  }

  FlowTestEnvironment world_;
};

TEST_F(CandidateRemovalTest, AdministratorsAndManagersRemoveAnyRecruitersOnlyTheirOwn) {
  struct Case {
    const char* label;
    LONG user;
    LONG recruiter;  // of the candidate
    bool removed;
  };
  const Case cases[] = {
      {"administrator, another's candidate", kAdmin, kRecruiter, true},
      {"manager, another's candidate", kManager, kRecruiter, true},
      {"recruiter, own candidate", kRecruiter, kRecruiter, true},
      {"recruiter, another's candidate", kRecruiter, kOtherRecruiter, false},
      {"recruiter, candidate of nobody", kRecruiter, 0, false},
      {"inactive administrator", kRetiredAdmin, kRecruiter, false},
      {"unknown user", 999, kRecruiter, false},
  };
  LONG id = 100;
  for (const Case& c : cases) {
    StoreCandidate(++id, c.recruiter);
    EXPECT_EQ(RemoveCandidateAsUser(id, c.user), c.removed) << c.label;
    EXPECT_EQ(Stored(id), !c.removed) << c.label;
  }
}

// The recruiter the client saw is not what counts: once a colleague took
// the candidate, the former owner's removal is refused.
TEST_F(CandidateRemovalTest, TheRecruiterStoredAtTheMomentOfRemovalDecides) {
  StoreCandidate(201, kRecruiter);
  world_.Sql("UPDATE candidate SET recruter = 14 WHERE id = 201");
  EXPECT_FALSE(RemoveCandidateAsUser(201, kRecruiter));
  EXPECT_TRUE(Stored(201));
  EXPECT_TRUE(RemoveCandidateAsUser(201, kOtherRecruiter));
  EXPECT_FALSE(Stored(201));
}

TEST_F(CandidateRemovalTest, ACandidateNoLongerStoredIsNotRemovedTwice) {
  StoreCandidate(301, kRecruiter);
  EXPECT_TRUE(RemoveCandidateAsUser(301, kAdmin));
  EXPECT_FALSE(RemoveCandidateAsUser(301, kAdmin));
}

TEST_F(CandidateRemovalTest, TheCandidatesSkillsGoWithIt) {
  StoreCandidate(401, kRecruiter);
  world_.Sql("INSERT INTO candidate_skill (candidate_id, skill, years, last_year) VALUES (401, 'Java', 2, 2024)");
  ASSERT_TRUE(RemoveCandidateAsUser(401, kRecruiter));
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_skill WHERE candidate_id = 401"), "0");
}

}  // namespace
