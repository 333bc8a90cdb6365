#pragma once
// The folder that received attachments are saved into. Names that come with a
// message are never trusted: each file gets a sanitised base name, made unique
// inside the folder, and is created new (mode 0600, O_EXCL, no symlink followed),
// so that a message can neither leave the folder nor replace a file in it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "mail/UniqueFd.h"

namespace kvmail {

class AttachmentFolder {
 public:
  // Opens the folder, creating what is missing of it with mode 0700.
  // Throws TextError when it cannot be opened or created.
  explicit AttachmentFolder(std::string path);

  struct NewFile {
    UniqueFd fd;
    std::string path;  // folder + "/" + the name the file got
  };
  // Creates a new empty file for the given (untrusted) name: SafeName(name), or
  // "name (1).ext", "name (2).ext" ... when taken, without end. Throws
  // TextError when the file cannot be created.
  NewFile Create(std::string_view name);

  // The name reduced to a safe base name: no folder part ("/" or "\"), no
  // control or reserved characters, no characters that show nothing
  // (bidirectional controls, which would show the name reordered, zero width
  // and other format characters), no leading dots, at most 150 bytes with its
  // extension kept, "attachment" when nothing is left.
  static std::string SafeName(std::string_view name);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  UniqueFd folder_;
  // Per safe name, the number its next file is tried with.
  std::map<std::string, std::uint64_t> nextNumber_;
};

}  // namespace kvmail
