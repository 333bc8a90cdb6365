#pragma once
// Message files (.eml) in a messages folder. A file is written under a
// temporary name (".kvmail-XXXXXX.tmp", which no "*.eml" search finds) and
// renamed when complete, so a sender scanning the folder never picks up half
// a file.

#include <string>
#include <string_view>

namespace kvmail {

class MessageFile {
 public:
  // Writes `data` to folder + name, replacing a file of that name.
  // The folder is created (mode 0700) when missing. Throws TextError.
  static void WriteReplacing(const std::string& folder, const std::string& name, std::string_view data);

  // Writes `data` to folder + stem + ".eml", or to stem + "_1.eml",
  // stem + "_2.eml" ... when the name is taken; never replaces a file.
  // Returns the path written. Throws TextError.
  static std::string WriteUnique(const std::string& folder, const std::string& stem, std::string_view data);

  // The whole file. Throws TextError "Can't open file: ..." when it cannot be read.
  static std::string Read(const std::string& path);
};

}  // namespace kvmail
