/*
 * Maps a choice index to its separator and judges whether it can be used; indexes 0 to 3 come from
 * kFixed and are always accepted, the others rest on the typed text.
 */
#include "manager/export/ExportSeparator.h"

#include <array>

namespace {

constexpr std::array<const char*, 4> kFixed = {";", "&", "|", "$"};

}  // namespace

int CExportSeparator::IndexFromStored(DWORD stored) {
  // DWORD is unsigned, so a stored -1 arrives as a huge number and also becomes Other.
  return stored < kFixed.size() ? static_cast<int>(stored) : kOther;
}

std::string CExportSeparator::Text(int index, const std::string& other) {
  if (index >= 0 && index < static_cast<int>(kFixed.size())) return kFixed[static_cast<size_t>(index)];
  return other;
}

std::optional<std::string> CExportSeparator::Problem(int index, const std::string& other) {
  if (index >= 0 && index < static_cast<int>(kFixed.size())) return std::nullopt;
  if (other.empty()) return "Type the separator in the box beside \"Other\", or choose one of the separators above.";
  if (other.find_first_of("\"\r\n") != std::string::npos)
    return "A quote or a line break cannot separate the values: type another separator beside \"Other\".";
  return std::nullopt;
}
