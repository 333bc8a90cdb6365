#pragma once
// The running program's writable data folder, where message files go when
// the caller names no folder: $KV_HOME/<program>/, KV_HOME defaulting to
// ${XDG_DATA_HOME:-$HOME/.local/share}/hirobe. Nothing is written beside the
// program or the library themselves.

#include <string>

namespace kvmail {

// The folder, ending in "/".
std::string ProgramDataFolder();

}  // namespace kvmail
