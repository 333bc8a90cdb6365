#pragma once
// Which commands an access level may not use. The list is set once after the
// logon; menus, toolbars and the tasks pane leave barred commands out, and a
// barred command's handler refuses it (a key still reaches it).

#include <vector>

#include "com/Com.h"

// The barred commands of an access level, in the order they are listed.
std::vector<int> NonPermittedCommands(SHORT accessLevel);
// Bars the commands of this access level for the rest of the run.
void SetNonPermittedCommands(SHORT accessLevel);
// True unless the command is barred for the level set last (main thread only).
bool IsCommandPermitted(int command);
