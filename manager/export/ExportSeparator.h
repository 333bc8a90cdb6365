#pragma once
// CExportSeparator: the separators the export offers (";", "&", "|", "$" and
// one of the user's own, "Other") and how the choice is kept in the options
// ("Delim": the index, any value outside 0..3 meaning Other; "Delim Other":
// the user's own separator as typed).

#include <optional>
#include <string>

#include "com/Types.h"

class CExportSeparator {
 public:
  static constexpr int kOther = 4;
  static constexpr int kChoiceCount = 5;

  // The index a stored "Delim" value stands for.
  static int IndexFromStored(DWORD stored);
  // The separator of a choice; the Other text for kOther.
  static std::string Text(int index, const std::string& other);
  // Why the choice cannot separate the values of a file; none when it can.
  // Only an Other text can be refused: an empty one, or one that is a quote
  // or a line break, which the file's quoting itself uses.
  static std::optional<std::string> Problem(int index, const std::string& other);
};
