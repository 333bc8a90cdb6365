#pragma once
// Checks on the names and strings callers hand to the registry, and the
// splitting of backslash-separated key paths.

#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Splits "A\\B\\C" into its key names; empty parts (doubled, leading or
// trailing backslashes) are skipped. Throws RegistryError for a name the file
// cannot hold and for a path of more than kMaxKeyDepth names.
std::vector<std::string> SplitKeyPath(std::string_view path);

std::string JoinKeyPath(const std::vector<std::string>& names);

// Throws RegistryError unless the value name is UTF-8 without
// control characters (it has to fit between quotes on one line).
void CheckValueName(std::string_view name);

// Throws RegistryError unless the string is valid UTF-8.
void CheckStringValue(std::string_view value);

}  // namespace registry
