// Records that users edit at the same time carry a row version: a copy saved
// after another user changed its record stores nothing and says so, a copy
// of a record deleted meanwhile does not bring it back, and a copy that is
// saved, edited and saved again is not taken for a stale one. The other user
// works on a connection of his own.

#include <functional>
#include <string>

#include "FlowTest.h"

namespace {

constexpr LONG kId = 900;

// One kind of record: how a test stores it, loads a copy, changes the copy
// and saves it, and what another user changes meanwhile.
struct RecordKind {
  const char* name;   // as the refusals name it
  const char* table;  // where it is stored
  const char* insert;
  const char* otherChange;  // another user's change, on another connection
  const char* shown;        // the value that change stores, as `SELECT shown FROM table` reads it
  const char* expected;
  const char* nameColumn;  // where the copy's change goes: it becomes 'Mine'
  // Loads a copy, changes it, and gives the save of that copy.
  std::function<std::function<HRESULT()>()> edit;
};

template <class Record>
void Rename(Record& record, const char* name) {
  ASSERT_EQ(record.put_Name(Bstr(name)), S_OK);
  ASSERT_EQ(record.put_Edit(1), S_OK);
}

std::function<HRESULT()> EditCandidate() {
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  EXPECT_EQ(candidates->InitOne(kId), S_OK) << LastError();
  auto candidate = At<ICandidate>(*candidates.Get(), 0);
  candidate->put_FirstName(Bstr("Mine"));
  candidate->put_Edit(1);
  return [candidates] { return candidates->UpdateItem(0); };
}

// A skill added to a copy of a candidate that is itself unchanged.
std::function<HRESULT()> AddCandidateSkill() {
  auto candidates = Create<ICandidates>(CLSID_CandidatesObj);
  EXPECT_EQ(candidates->InitOne(kId), S_OK) << LastError();
  ComPtr<IDispatch> dispatch;
  At<ICandidate>(*candidates.Get(), 0)->get_CandidateSkills(dispatch.GetAddressOf());
  auto skill = Create<ICandidateSkill>(CLSID_CandidateSkillObj);
  skill->put_New(1);
  skill->put_Skill(Bstr("Mine"));
  QueryTo<ICandidateSkills>(dispatch.Get())->Add(skill.Get());
  return [candidates] { return candidates->UpdateItem(0); };
}

std::function<HRESULT()> EditUser() {
  auto users = Create<IUsers>(CLSID_UsersObj);
  EXPECT_EQ(users->SelectCurrent(kId), S_OK) << LastError();
  Rename(*At<IUser>(*users.Get(), 0).Get(), "Mine");
  return [users] { return users->UpdateItem(0); };
}

std::function<HRESULT()> EditProject() {
  auto projects = Create<IProjects>(CLSID_ProjectsObj);
  EXPECT_EQ(projects->InitId(kId), S_OK) << LastError();
  Rename(*At<IProject>(*projects.Get(), 0).Get(), "Mine");
  return [projects] { return projects->UpdateItem(0); };
}

std::function<HRESULT()> EditClient() {
  auto clients = Create<IClients>(CLSID_ClientsObj);
  EXPECT_EQ(clients->Init(), S_OK) << LastError();
  Rename(*At<IClient>(*clients.Get(), 0).Get(), "Mine");
  return [clients] { return clients->UpdateItem(0); };
}

const RecordKind kKinds[] = {
    {"The candidate", "candidate",
     "INSERT INTO candidate (id, first_name, email) VALUES (900, 'Dora', 'd@example.com')",
     "UPDATE candidate SET phone = '404-555-0161' WHERE id = 900", "first_name || ' ' || phone", "Dora 404-555-0161",
     "first_name", EditCandidate},
    // The candidate's skills alone: "Mine" is then its one skill. It takes
    // the place of the candidate before.
    {"The candidate", "candidate",
     "DELETE FROM candidate WHERE id = 900; "
     "INSERT INTO candidate (id, first_name, email) VALUES (900, 'Dora', 'd@example.com')",
     "UPDATE candidate SET phone = '404-555-0161' WHERE id = 900", "first_name || ' ' || phone", "Dora 404-555-0161",
     "(SELECT string_agg(skill, ',') FROM candidate_skill WHERE candidate_id = candidate.id)", AddCandidateSkill},
    // An administrator takes a level and the active flag away while the user's own copy is open.
    {"The user", "app_user",
     "INSERT INTO app_user (id, login, first_name, access_level) VALUES (900, 'ulla', 'Ulla', 0)",
     "UPDATE app_user SET access_level = 2, active = false WHERE id = 900",
     "first_name || ' ' || access_level || ' ' || active", "Ulla 2 false", "first_name", EditUser},
    {"The project", "project", "INSERT INTO project (id, name) VALUES (900, 'Nine')",
     "UPDATE project SET status = 1 WHERE id = 900", "name || ' ' || status", "Nine 1", "name", EditProject},
    {"The client", "client", "INSERT INTO client (id, name) VALUES (900, 'Acme')",
     "UPDATE client SET additional = 'Their note' WHERE id = 900", "name || ' ' || additional", "Acme Their note",
     "name", EditClient},
};

// The error a refused save leaves: the database's text.
std::string Refusal(const char* record, const char* what) {
  return std::string("Source = PostgreSQL. Description = ") + record + what;
}

class RowVersionTest : public ::testing::Test {
 protected:
  std::string Shown(const RecordKind& kind) {
    return world_.Scalar(std::string("SELECT ") + kind.shown + " FROM " + kind.table + " WHERE id = 900");
  }
  // How many records hold the copy's change.
  std::string Mine(const RecordKind& kind) {
    return world_.Scalar(std::string("SELECT count(*) FROM ") + kind.table + " WHERE " + kind.nameColumn + " = 'Mine'");
  }

  FlowTestEnvironment world_;
};

TEST_F(RowVersionTest, ACopySavedAfterAnotherUsersChangeStoresNothing) {
  for (const RecordKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    world_.Sql(kind.insert);
    auto save = kind.edit();
    world_.Sql(kind.otherChange);
    EXPECT_EQ(save(), E_FAIL);
    EXPECT_EQ(LastError(), Refusal(kind.name, " was changed by another user since you opened it."));
    EXPECT_EQ(Shown(kind), kind.expected);

    // A copy read afresh is saved, and saved again after more changes.
    auto fresh = kind.edit();
    EXPECT_EQ(fresh(), S_OK) << LastError();
    EXPECT_EQ(fresh(), S_OK) << LastError();
    EXPECT_EQ(Mine(kind), "1");
  }
}

TEST_F(RowVersionTest, ACopyOfADeletedRecordDoesNotBringItBack) {
  for (const RecordKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    world_.Sql(kind.insert);
    auto save = kind.edit();
    world_.Sql(std::string("DELETE FROM ") + kind.table + " WHERE id = 900");
    EXPECT_EQ(save(), E_FAIL);
    EXPECT_EQ(LastError(), Refusal(kind.name, " was deleted by another user."));
    EXPECT_EQ(Mine(kind), "0") << "stored again";
  }
}

// Status and recruiter change through their own guarded call, which no save
// of a copy writes back: such a change does not make the copy stale.
TEST_F(RowVersionTest, AStatusChangeLeavesACandidateCopyCurrent) {
  world_.Sql(kKinds[0].insert);
  world_.Sql("INSERT INTO candidate_status (id, status_name) VALUES (3, 'Submitted')");
  auto save = EditCandidate();
  world_.Sql("UPDATE candidate SET status = 3 WHERE id = 900");
  EXPECT_EQ(save(), S_OK) << LastError();
  EXPECT_EQ(world_.Scalar("SELECT first_name || ' ' || status FROM candidate WHERE id = 900"), "Mine 3");
}

}  // namespace
