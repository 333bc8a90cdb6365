#pragma once
// Where the programs keep their writable data: $KV_HOME, defaulting to
// ${XDG_DATA_HOME:-$HOME/.local/share}/hirobe. Nothing is written beside the
// programs or the libraries themselves.

#include <string>

// $KV_HOME or its default, without a trailing "/".
std::string DataHome();

// The running program's own folder in it, $KV_HOME/<program>/, ending in "/".
std::string ProgramDataFolder();

// The folder of the system's private database instance: $KV_DATABASE_DIR,
// else $KV_HOME/database, or /var/lib/hirobe/database when run as root.
std::string PrivateInstanceFolder();
