// The active projects and their POP3 accounts as the server reads them from
// the database: a project without a name is listed as "Noname project", one
// without mailboxes is told and gets no account, a stored port of 0 is
// POP3's own port 110, addresses are lower-cased.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/PasswordScramble.h"
#include "flow/NLFlow.h"
#include "flow/testing/FlowTestEnvironment.h"
#include "server/engine/ProjectLoader.h"

namespace {

// Puts projects and mailboxes into a test database with plain SQL, lets CProjectLoader read them
// once, and compares the table it returns and the lines it reports with what is expected. The
// stored and the expected rows are two separate lists: the inactive project has a stored row but
// no expected one, so the expected rows match the loader's table by position, not the stored list.
struct Mailbox {
  std::string address;
  int storedPort;
  bool ssl;
};

struct StoredProject {
  std::string name;
  int status;  // 0 active, 1 inactive
  std::vector<Mailbox> mailboxes;
};

struct ReadProject {
  std::string name;
  // Position in one run of accounts that goes on from project to project. "Noname project" takes
  // 0, "Jobs" takes 1 to 3, so "Quiet" and "Sales" both say 4: a project without accounts does not
  // move the position on.
  int firstAccount;
  int accountCount;
  std::vector<std::tuple<std::string, int, bool>> accounts;  // address, port, SSL
};

class ProjectLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { FlowTestEnvironment::ActAsServer(); }

  // The id returned by the first INSERT ties the mailbox rows to their project, so the project row
  // has to go in first.
  void Store(const StoredProject& project) {
    const std::string id = world_.Scalar("INSERT INTO project (name, status) VALUES ('" + project.name + "', " +
                                         std::to_string(project.status) + ") RETURNING id");
    for (const Mailbox& mailbox : project.mailboxes)
      world_.Sql(
          "INSERT INTO project_mailbox (project_id, email, pop_server, pop_login, pop_password, pop_port, ssl) "
          "VALUES (" +
          id + ", '" + mailbox.address + "', 'pop.agency.example', 'jobs', '" + ScramblePassword("secret") + "', " +
          std::to_string(mailbox.storedPort) + ", " + (mailbox.ssl ? "true" : "false") + ")");
  }

  FlowTestEnvironment world_{FlowTestEnvironment::Logon::Nobody};
};

TEST_F(ProjectLoaderTest, ProjectsAreListedWithTheirAccountsAsTheSessionsUseThem) {
  // In the order the collection lists the active projects: by name.
  const StoredProject stored[] = {
      {"", 0, {{"Noname@Agency.Example", 110, false}}},
      {"Closed", 1, {{"closed@agency.example", 110, false}}},
      {"Jobs",
       0,
       {{"jobs@agency.example", 0, false},
        {"jobs-tls@agency.example", 995, true},
        {"high@agency.example", -25536, false}}},
      {"Quiet", 0, {}},
      {"Sales", 0, {{"sales@agency.example", 1110, false}}},
  };
  // The stored -25536 comes back as 40000, which is -25536 + 65536: the same 16 bits read without
  // a sign.
  const ReadProject expected[] = {
      {"Noname project", 0, 1, {{"noname@agency.example", 110, false}}},
      // A port above 32767 is stored in 16 bits, as the programs carry it.
      {"Jobs",
       1,
       3,
       {{"jobs@agency.example", 110, false},
        {"jobs-tls@agency.example", 995, true},
        {"high@agency.example", 40000, false}}},
      {"Quiet", 4, 0, {}},
      {"Sales", 4, 1, {{"sales@agency.example", 1110, false}}},
  };
  for (const StoredProject& project : stored) Store(project);

  // Kind and text are kept together in the order they arrive, so the comparison at the end also
  // covers the sequence of the lines.
  std::vector<std::pair<int, std::string>> lines;
  CProjectLoader loader("Engine loader > ");
  CProjectTable table =
      loader.Read([&](const std::string& text, engine::LineKind kind) { lines.emplace_back(kind, text); });

  EXPECT_EQ(loader.Count(), 4);
  // Stops the test on a wrong count, because the loop below uses the table's count to index the
  // four expected rows.
  ASSERT_EQ(table.ProjectCount(), 4);
  for (int i = 0; i < table.ProjectCount(); ++i) {
    const ProjectEntry& project = table.Project(i);
    const ReadProject& want = expected[i];
    EXPECT_EQ(project.name, want.name);
    EXPECT_EQ(project.firstAccount, want.firstAccount) << want.name;
    EXPECT_EQ(project.accountCount, want.accountCount) << want.name;
    std::vector<std::tuple<std::string, int, bool>> accounts;
    for (const AccountEntry& account : table.AccountsOf(project))
      accounts.emplace_back(account.address, account.port, account.ssl != 0);
    EXPECT_EQ(accounts, want.accounts) << want.name;
  }
  // The whole list is compared, so an extra line fails too: "Closed" must not be mentioned, and
  // the blue line must stand right after that of "Quiet".
  EXPECT_EQ(lines, (std::vector<std::pair<int, std::string>>{
                       {engine::kLineDefault, "Loading data for the project: 'Noname project'..."},
                       {engine::kLineDefault, "Loading data for the project: 'Jobs'..."},
                       {engine::kLineDefault, "Loading data for the project: 'Quiet'..."},
                       {engine::kLineBlue, "There are no mail accounts for this project"},
                       {engine::kLineDefault, "Loading data for the project: 'Sales'..."},
                   }));
}

}  // namespace
