#pragma once
// A received message that cannot be read, kept as a file before it leaves
// the mailbox: nothing is deleted that is stored nowhere.

#include <string>
#include <string_view>

// Writes the message's bytes into a new file (mode 0600) of `folder` (made,
// mode 0700, when missing), named after the local time and never replacing
// another; returns its path. Throws TextError naming the file or the folder
// when it cannot be written whole.
std::string KeepCorruptedMessage(const std::string& folder, std::string_view bytes);
