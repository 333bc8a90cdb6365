#include "manager/controls/CommandRights.h"

#include <algorithm>
#include <array>

#include "manager/controls/CommandIds.h"

namespace {

// Barred for every level but the administrator's, in the order they are listed.
constexpr std::array kAdministratorCommands = {
    cmd::kIndustries,        cmd::kCountries,  cmd::kStatesAndLocations, cmd::kEducationLevels,
    cmd::kEducationSubjects, cmd::kFirstNames, cmd::kCompanies,          cmd::kTitles,
    cmd::kMasterSkills,      cmd::kUsers,      cmd::kMailTemplates,      cmd::kCandidateStatus};
// Barred as well for every level below a manager's (any unknown level too).
constexpr std::array kManagerCommands = {cmd::kClients, cmd::kProjectManager};

constexpr SHORT kAdministratorLevel = 0;
constexpr SHORT kManagerLevel = 1;

std::vector<int>& BarredCommands() {
  static std::vector<int> barred;
  return barred;
}

}  // namespace

std::vector<int> NonPermittedCommands(SHORT accessLevel) {
  if (accessLevel == kAdministratorLevel) return {};
  std::vector<int> barred(kAdministratorCommands.begin(), kAdministratorCommands.end());
  if (accessLevel != kManagerLevel) barred.insert(barred.end(), kManagerCommands.begin(), kManagerCommands.end());
  return barred;
}

void SetNonPermittedCommands(SHORT accessLevel) { BarredCommands() = NonPermittedCommands(accessLevel); }

bool IsCommandPermitted(int command) {
  const std::vector<int>& barred = BarredCommands();
  return std::find(barred.begin(), barred.end(), command) == barred.end();
}
