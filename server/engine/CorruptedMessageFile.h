#pragma once
// A received message that cannot be read, kept as a file before it leaves
// the mailbox: nothing is deleted that is stored nowhere.

#include <cstdint>
#include <string>
#include <string_view>

#include "com/ComError.h"

// The most bytes the folder holds: letters from outside that nobody can read
// must not fill the disk. A message that would pass it stays in the mailbox.
inline constexpr std::uintmax_t kMaxCorruptedFolderBytes = std::uintmax_t{1} << 30;

// The folder holds too much to keep another message.
class CorruptedFolderFull : public TextError {
 public:
  using TextError::TextError;
};

// Writes the message's bytes into a new file (mode 0600) of `folder` (made,
// mode 0700, when missing), named after the local time and never replacing
// another; returns its path. Throws CorruptedFolderFull when the folder's
// files and the message together would pass `maxFolderBytes`, and TextError
// naming the file or the folder when it cannot be written whole.
std::string KeepCorruptedMessage(const std::string& folder, std::string_view bytes,
                                 std::uintmax_t maxFolderBytes = kMaxCorruptedFolderBytes);
