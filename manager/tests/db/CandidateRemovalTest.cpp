// Removing a candidate for the logged-on user: the database decides in the
// deleting statement, against the user's access level and the candidate's
// recruiter as stored at that moment, and refuses a removal asked for
// another user.

#include <gtest/gtest.h>

#include <string>

#include "flow/testing/FlowTestEnvironment.h"
#include "manager/results/CandidateRemoval.h"

namespace {

constexpr LONG kAdmin = 11, kManager = 12, kRecruiter = 13, kOtherRecruiter = 14, kRetiredAdmin = 15;

class CandidateRemovalTest : public ::testing::Test {
 protected:
  // Each user's password is his login.
  void SetUp() override {
    world_.Sql(
        "INSERT INTO app_user (id, login, password_hash, access_level, active) SELECT id, login, "
        "kv_password_hash(login), level, active FROM (VALUES "
        "(11, 'admin', 0, true), (12, 'manager', 1, true), (13, 'rec', 2, true), (14, 'other', 2, true), "
        "(15, 'retired', 0, false)) AS u(id, login, level, active)");
  }

  // Logs the user on; the retired administrator is deactivated since his logon.
  void LogOn(LONG user) {
    const std::string id = std::to_string(user);
    if (user == kRetiredAdmin) world_.Sql("UPDATE app_user SET active = true WHERE id = " + id);
    const std::string login = world_.Scalar("SELECT login FROM app_user WHERE id = " + id);
    FlowTestEnvironment::LogOn(login, login);
    if (user == kRetiredAdmin) world_.Sql("UPDATE app_user SET active = false WHERE id = " + id);
  }

  // The removal as the client asks it for the logged-on user: whether it
  // removed the candidate, or "refused" when the database refused the call.
  std::string Remove(LONG candidate, LONG user) {
    try {
      return RemoveCandidateAsUser(candidate, user) ? "removed" : "kept";
    } catch (const std::exception&) {  // raised by the engine as a text
      return "refused";
    }
  }

  void StoreCandidate(LONG id, LONG recruiter) {
    world_.Sql("INSERT INTO candidate (id, first_name, recruter) VALUES (" + std::to_string(id) + ", 'C', " +
               std::to_string(recruiter) + ")");
  }
  bool Stored(LONG id) {
    return world_.Scalar("SELECT count(*) FROM candidate WHERE id = " + std::to_string(id)) == "1";
  }

  FlowTestEnvironment world_{FlowTestEnvironment::Logon::Nobody};
};

TEST_F(CandidateRemovalTest, AdministratorsAndManagersRemoveAnyRecruitersOnlyTheirOwn) {
  struct Case {
    const char* label;
    LONG loggedOn;
    LONG user;       // the removal is asked for
    LONG recruiter;  // of the candidate
    const char* outcome;
  };
  const Case cases[] = {
      {"administrator, another's candidate", kAdmin, kAdmin, kRecruiter, "removed"},
      {"manager, another's candidate", kManager, kManager, kRecruiter, "removed"},
      {"recruiter, own candidate", kRecruiter, kRecruiter, kRecruiter, "removed"},
      {"recruiter, another's candidate", kRecruiter, kRecruiter, kOtherRecruiter, "kept"},
      {"recruiter, candidate of nobody", kRecruiter, kRecruiter, 0, "kept"},
      {"administrator deactivated since his logon", kRetiredAdmin, kRetiredAdmin, kRecruiter, "refused"},
      {"recruiter naming an administrator", kRecruiter, kAdmin, kOtherRecruiter, "refused"},
      {"unknown user", kAdmin, 999, kRecruiter, "refused"},
  };
  LONG id = 100;
  for (const Case& c : cases) {
    StoreCandidate(++id, c.recruiter);
    LogOn(c.loggedOn);
    EXPECT_EQ(Remove(id, c.user), c.outcome) << c.label;
    EXPECT_EQ(Stored(id), std::string(c.outcome) != "removed") << c.label;
  }
}

// The recruiter the client saw is not what counts: once a colleague took
// the candidate, the former owner's removal is refused.
TEST_F(CandidateRemovalTest, TheRecruiterStoredAtTheMomentOfRemovalDecides) {
  StoreCandidate(201, kRecruiter);
  world_.Sql("UPDATE candidate SET recruter = 14 WHERE id = 201");
  LogOn(kRecruiter);
  EXPECT_FALSE(RemoveCandidateAsUser(201, kRecruiter));
  EXPECT_TRUE(Stored(201));
  LogOn(kOtherRecruiter);
  EXPECT_TRUE(RemoveCandidateAsUser(201, kOtherRecruiter));
  EXPECT_FALSE(Stored(201));
}

TEST_F(CandidateRemovalTest, ACandidateNoLongerStoredIsNotRemovedTwice) {
  StoreCandidate(301, kRecruiter);
  LogOn(kAdmin);
  EXPECT_TRUE(RemoveCandidateAsUser(301, kAdmin));
  EXPECT_FALSE(RemoveCandidateAsUser(301, kAdmin));
}

TEST_F(CandidateRemovalTest, TheCandidatesSkillsGoWithIt) {
  StoreCandidate(401, kRecruiter);
  world_.Sql("INSERT INTO candidate_skill (candidate_id, skill, years, last_year) VALUES (401, 'Java', 2, 2024)");
  LogOn(kRecruiter);
  ASSERT_TRUE(RemoveCandidateAsUser(401, kRecruiter));
  EXPECT_EQ(world_.Scalar("SELECT count(*) FROM candidate_skill WHERE candidate_id = 401"), "0");
}

}  // namespace
