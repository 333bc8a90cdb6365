#pragma once
// The registry file in memory: a key tree per root, each key holding its
// values and subkeys in file order, plus the conversion from and to the
// ".reg" text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "registry/NamedList.h"
#include "registry/Registry.h"

namespace registry {

// Value types, numbered as Windows numbers them.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

inline constexpr std::array<Root, 4> kAllRoots = {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine,
                                                  Root::Users};

// REG_BINARY data, and data of any type the system does not interpret, kept
// byte for byte so that rewriting the file preserves it.
struct RawData {
  std::uint32_t type = kRegBinary;
  std::vector<std::uint8_t> bytes;
  bool operator==(const RawData&) const = default;
};

// REG_SZ text (UTF-8), REG_DWORD number, or raw bytes.
using ValueData = std::variant<std::string, std::uint32_t, RawData>;

struct RegValue {
  std::string name;  // "" is the default value
  ValueData data;
};

struct RegKey {
  std::string name;
  NamedList<RegValue> values;
  NamedList<RegKey> subkeys;
};

class RegFile {
 public:
  static constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";

  // Throws RegistryError naming fileName and the line when the text is not
  // a well-formed registry file.
  static RegFile Parse(std::string_view text, const std::string& fileName);
  std::string Format() const;

  // nullptr when the key does not exist; the empty path is the root itself.
  const RegKey* FindKey(Root root, const std::vector<std::string>& path) const;
  // The key, created with its missing parents when needed.
  RegKey& EnsureKey(Root root, const std::vector<std::string>& path);

  // Each returns whether the file changed.
  bool CreateKey(Root root, const std::vector<std::string>& path);
  bool DeleteKey(Root root, const std::vector<std::string>& path);  // path must not be empty
  bool SetValue(Root root, const std::vector<std::string>& path, std::string_view name, ValueData data);
  bool DeleteValue(Root root, const std::vector<std::string>& path, std::string_view name);

  // Adds the value to the key or replaces the data of the one with that name.
  static bool PutValue(RegKey& key, std::string_view name, ValueData data);

 private:
  RegKey* MutableKey(Root root, const std::vector<std::string>& path);
  RegKey& RootKey(Root root) { return roots_[static_cast<std::size_t>(root)]; }
  const RegKey& RootKey(Root root) const { return roots_[static_cast<std::size_t>(root)]; }

  std::array<RegKey, kAllRoots.size()> roots_;
};

}  // namespace registry
