/*
 * Splits and joins backslash-separated key paths and rejects text that the registry file could not
 * hold. Key names and value names pass the same check, while string values face a looser one.
 */
#include "registry/Names.h"

#include "registry/Registry.h"
#include "registry/Unicode.h"

namespace registry {
namespace {

void CheckName(std::string_view name, std::string_view what) {
  if (!IsValidUtf8(name)) {
    throw RegistryError("cannot store " + std::string(what) + ": not valid UTF-8");
  }
  if (HasControlCharacter(name)) {
    throw RegistryError("cannot store " + std::string(what) + ": it holds a control character");
  }
}

}  // namespace

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> names;
  while (!path.empty()) {
    // Without a further backslash, find() gives npos and substr() takes the whole rest. The path
    // "\A\\B\" yields A and B.
    const std::size_t separator = path.find('\\');
    const std::string_view name = path.substr(0, separator);
    if (!name.empty()) {
      CheckName(name, "key name");
      // Checked before adding, so exactly kMaxKeyDepth names pass; skipped empty parts do not
      // count.
      if (names.size() == kMaxKeyDepth) {
        throw RegistryError("cannot use a key path deeper than " + std::to_string(kMaxKeyDepth) + " levels");
      }
      names.emplace_back(name);
    }
    if (separator == std::string_view::npos) break;
    path.remove_prefix(separator + 1);
  }
  return names;
}

std::string JoinKeyPath(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '\\';
    path += name;
  }
  return path;
}

void CheckValueName(std::string_view name) { CheckName(name, "value name"); }

// Control characters are allowed here, since FormatString writes such text as hex bytes.
void CheckStringValue(std::string_view value) {
  if (!IsValidUtf8(value)) throw RegistryError("cannot store string value: not valid UTF-8");
}

}  // namespace registry
