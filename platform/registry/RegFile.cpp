/*
 * Holds the registry tree and turns it into ".reg" text, leaving the opposite direction to
 * RegParser. Formatting walks each root depth first and picks a text form by the type of each
 * value's data. The editing methods find their key by walking the path from a root and report
 * whether they changed the tree. What the formatter writes must stay readable by RegParser, so a
 * change to quoting, hex lists or type prefixes has to be made on both sides.
 */
#include "registry/RegFile.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "registry/RegParser.h"
#include "registry/Unicode.h"

namespace registry {
namespace {

// Joins several lambdas into one object with all their call operators, so that std::visit picks
// the one matching the type held.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (;;) {
    // npos is the largest size_t, so min() gives the nearer of the two characters, or npos when
    // neither is left.
    const std::size_t special = std::min(text.find('"'), text.find('\\'));
    if (special == std::string_view::npos) break;
    quoted.append(text.substr(0, special));
    // Both special characters get a backslash before them: a\b"c becomes "a\\b\"c", which
    // ParseQuoted undoes.
    quoted += '\\';
    quoted += text[special];
    text.remove_prefix(special + 1);
  }
  quoted.append(text);
  quoted += '"';
  return quoted;
}

std::string HexList(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string list;
  // Two digits and a comma for each byte, one character more than needed; the bytes 1 and 171 give
  // "01,ab".
  list.reserve(bytes.size() * 3);
  for (std::uint8_t byte : bytes) {
    if (!list.empty()) list += ',';
    list += kDigits[byte >> 4];
    list += kDigits[byte & 0x0F];
  }
  return list;
}

// Text with line breaks or other control characters cannot stand between
// quotes; such a REG_SZ is stored as its UTF-16LE bytes with the terminator.
std::string FormatString(const std::string& text) {
  if (!HasControlCharacter(text)) return Quote(text);
  std::vector<std::uint8_t> bytes = Utf8ToUtf16Le(text);
  // The UTF-16 terminator, which WithoutTerminator takes off on reading. The text "a", line feed,
  // "b" becomes hex(1):61,00,0a,00,62,00,00,00.
  bytes.insert(bytes.end(), {0, 0});
  return "hex(1):" + HexList(bytes);
}

std::string FormatDword(std::uint32_t number) {
  // sizeof a literal counts its terminating null, so the buffer fits the longest result exactly.
  // The number is padded to 8 digits because ParseDword accepts no other length.
  char text[sizeof "dword:ffffffff"];
  std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(number));
  return text;
}

// The type is written in hex without leading zeros, as in "hex(2):". Bytes of type 1 or 4 that the
// parser could not decode also come through here and keep their type.
std::string FormatRaw(const RawData& raw) {
  if (raw.type == kRegBinary) return "hex:" + HexList(raw.bytes);
  char prefix[sizeof "hex(ffffffff):"];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(raw.type));
  return prefix + HexList(raw.bytes);
}

std::string FormatValue(const RegValue& value) {
  // The default value has an empty name and is written as @ without quotes.
  const std::string name = value.name.empty() ? "@" : Quote(value.name);
  const std::string data = std::visit(Overloaded{[](const std::string& text) { return FormatString(text); },
                                                 [](std::uint32_t number) { return FormatDword(number); },
                                                 [](const RawData& raw) { return FormatRaw(raw); }},
                                      value.data);
  return name + "=" + data + "\n";
}

// A key gets its own section when it has values, or when nothing below it
// would otherwise bring it back on reading. Roots exist without a section.
void FormatKey(std::string& out, const std::string& fullName, const RegKey& key, bool isRoot) {
  if (!key.values.empty() || (key.subkeys.empty() && !isRoot)) {
    out += "\n[" + fullName + "]\n";
    for (const RegValue& value : key.values) out += FormatValue(value);
  }
  // A key without values but with subkeys is left to them: when only [...\A\B] is written,
  // EnsureKey makes A again on the way to B.
  for (const RegKey& subkey : key.subkeys) {
    FormatKey(out, fullName + "\\" + subkey.name, subkey, false);
  }
}

}  // namespace

RegFile RegFile::Parse(std::string_view text, const std::string& fileName) { return RegParser(text, fileName).Parse(); }

std::string RegFile::Format() const {
  std::string out(kHeader);
  out += '\n';
  for (Root root : kAllRoots) FormatKey(out, std::string(RootName(root)), RootKey(root), true);
  return out;
}

const RegKey* RegFile::FindKey(Root root, const std::vector<std::string>& path) const {
  const RegKey* key = &RootKey(root);
  for (const std::string& name : path) {
    key = key->subkeys.Find(name);
    if (key == nullptr) return nullptr;
  }
  return key;
}

// The result refers into a NamedList's vector, so adding or erasing a sibling of this key or of
// one of its parents may leave the reference dangling. Use it before the tree changes again.
RegKey& RegFile::EnsureKey(Root root, const std::vector<std::string>& path) {
  RegKey* key = &RootKey(root);
  for (const std::string& name : path) {
    RegKey* subkey = key->subkeys.Find(name);
    if (subkey == nullptr) {
      RegKey added;
      // The new key takes the caller's spelling, while an existing one keeps its own, as Find()
      // ignores ASCII case.
      added.name = name;
      subkey = &key->subkeys.Add(std::move(added));
    }
    key = subkey;
  }
  return *key;
}

RegKey* RegFile::MutableKey(Root root, const std::vector<std::string>& path) {
  // Safe: this object is not const, only the shared lookup is.
  return const_cast<RegKey*>(std::as_const(*this).FindKey(root, path));
}

bool RegFile::CreateKey(Root root, const std::vector<std::string>& path) {
  // EnsureKey does not tell whether it created anything, so the lookup has to come first.
  if (FindKey(root, path) != nullptr) return false;
  EnsureKey(root, path);
  return true;
}

bool RegFile::DeleteKey(Root root, const std::vector<std::string>& path) {
  // A root has no parent to be erased from, and back() on an empty path would be undefined.
  if (path.empty()) return false;
  const std::vector<std::string> parentPath(path.begin(), path.end() - 1);
  RegKey* parent = MutableKey(root, parentPath);
  // Keys own their subkeys by value, so erasing one drops everything below it.
  return parent != nullptr && parent->subkeys.Erase(path.back());
}

bool RegFile::SetValue(Root root, const std::vector<std::string>& path, std::string_view name, ValueData data) {
  // The key and its missing parents are created first; a new key always gets a new value, so the
  // result is true then too.
  return PutValue(EnsureKey(root, path), name, std::move(data));
}

bool RegFile::DeleteValue(Root root, const std::vector<std::string>& path, std::string_view name) {
  RegKey* key = MutableKey(root, path);
  return key != nullptr && key->values.Erase(name);
}

bool RegFile::PutValue(RegKey& key, std::string_view name, ValueData data) {
  if (RegValue* existing = key.values.Find(name)) {
    // The variant compares the type held as well as the content, so the number 1 and the text "1"
    // differ and the value is replaced.
    if (existing->data == data) return false;
    // Only the data changes; the value keeps its place in the list and the spelling of its name.
    existing->data = std::move(data);
    return true;
  }
  key.values.Add(RegValue{.name = std::string(name), .data = std::move(data)});
  return true;
}

}  // namespace registry
