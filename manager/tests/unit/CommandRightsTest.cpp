/*
 * Checks which command ids a user level is barred from, in two ways. The first test compares the
 * list returned for a level; the second sets a level and then asks about single commands. Setting
 * a level changes state that outlives the call and that the permission query reads, so the fixture
 * puts it back after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "manager/controls/CommandRights.h"

namespace {

// Industries, Countries, States and Locations, Education Levels, Education
// Subjects, First Names, Companies, Titles, Master Skills, Users, E-Mail
// Templates, Candidate Status.
const std::vector<int> kAdministratorOnly = {32841, 32860, 32857, 32863, 32862, 32861,
                                             32864, 32865, 32866, 32851, 32852, 32965};

// Takes the list by value, so the shared constant stays as it is. The two ids go at the end
// because vectors compare element by element and the order counts.
std::vector<int> WithClientsAndProjects(std::vector<int> list) {
  list.push_back(32881);  // Clients
  list.push_back(32882);  // Project Manager
  return list;
}

struct LevelCase {
  const char* label;
  SHORT level;
  std::vector<int> barred;
};

class CommandRightsTest : public ::testing::Test {
 protected:
  // Level 0 bars nothing, so no later test inherits a barred list.
  void TearDown() override { SetNonPermittedCommands(0); }
};

TEST_F(CommandRightsTest, EachLevelBarsItsCommandsInTheTablesOrder) {
  const std::vector<LevelCase> cases = {
      {"administrator", 0, {}},
      {"manager", 1, kAdministratorOnly},
      {"recruiter", 2, WithClientsAndProjects(kAdministratorOnly)},
      {"negative level", -1, WithClientsAndProjects(kAdministratorOnly)},
      {"level above recruiter", 5, WithClientsAndProjects(kAdministratorOnly)},
  };
  for (const LevelCase& c : cases) EXPECT_EQ(NonPermittedCommands(c.level), c.barred) << c.label;
}

TEST_F(CommandRightsTest, SettingALevelBarsExactlyItsCommands) {
  // The last three ids are in no barred list and must stay permitted at each level tried.
  const std::vector<int> commands = {32841, 32851, 32965, 32881, 32882, 32880, 32843, 126};
  struct Case {
    SHORT level;
    std::vector<bool> permitted;  // in the order of commands
  };
  const std::vector<Case> cases = {
      {0, {true, true, true, true, true, true, true, true}},
      {1, {false, false, false, true, true, true, true, true}},
      {2, {false, false, false, false, false, true, true, true}},
      {7, {false, false, false, false, false, true, true, true}},
      {0, {true, true, true, true, true, true, true, true}},  // a later call replaces the list
  };
  for (const Case& c : cases) {
    SetNonPermittedCommands(c.level);
    for (std::size_t i = 0; i < commands.size(); ++i)
      EXPECT_EQ(IsCommandPermitted(commands[i]), c.permitted[i]) << "level " << c.level << " command " << commands[i];
  }
}

}  // namespace
