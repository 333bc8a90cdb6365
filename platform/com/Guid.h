#pragma once
// GUIDs (CLSID, IID) with the registry's text form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::array<std::uint8_t, 8> Data4{};

  // Parses "{…}" or the bare 36-character form at compile time or run time;
  // nullopt for anything else.
  static constexpr std::optional<GUID> Parse(std::string_view text);
  // A GUID literal that must be well formed (a compile error otherwise when constexpr).
  static constexpr GUID From(std::string_view text) {
    auto guid = Parse(text);
    if (!guid) throw "malformed GUID literal";
    return *guid;
  }
  // A new random (version 4) GUID.
  static GUID Create();

  // "{01234567-89AB-CDEF-0123-456789ABCDEF}" in upper case, as the registry keeps it.
  std::string ToString() const;

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr GUID GUID_NULL{};

namespace guid_detail {
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
constexpr std::optional<std::uint64_t> Hex(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = HexValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}
}  // namespace guid_detail

constexpr std::optional<GUID> GUID::Parse(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') return std::nullopt;
  auto d1 = guid_detail::Hex(text.substr(0, 8));
  auto d2 = guid_detail::Hex(text.substr(9, 4));
  auto d3 = guid_detail::Hex(text.substr(14, 4));
  if (!d1 || !d2 || !d3) return std::nullopt;
  GUID guid;
  guid.Data1 = static_cast<std::uint32_t>(*d1);
  guid.Data2 = static_cast<std::uint16_t>(*d2);
  guid.Data3 = static_cast<std::uint16_t>(*d3);
  constexpr int kByteOffsets[8] = {19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 8; ++i) {
    auto byte = guid_detail::Hex(text.substr(static_cast<std::size_t>(kByteOffsets[i]), 2));
    if (!byte) return std::nullopt;
    guid.Data4[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(*byte);
  }
  return guid;
}
