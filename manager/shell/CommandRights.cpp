#include "manager/shell/CommandRights.h"

// Placeholder until the rights are built: nothing is barred.

std::vector<int> NonPermittedCommands(SHORT) { return {}; }
void SetNonPermittedCommands(SHORT) {}
bool IsCommandPermitted(int) { return true; }
