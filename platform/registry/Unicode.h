#pragma once
// UTF-8 checks and the UTF-8 <-> UTF-16LE conversion used for strings the
// .reg text stores as hex(1) bytes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// True when the text holds a C0 control character or DEL, which cannot stand
// between quotes in a .reg line.
bool HasControlCharacter(std::string_view text);

// UTF-16LE bytes of valid UTF-8 text, without a terminator.
std::vector<std::uint8_t> Utf8ToUtf16Le(std::string_view text);

// nullopt for an odd byte count or an unpaired surrogate.
std::optional<std::string> Utf16LeToUtf8(std::span<const std::uint8_t> bytes);

}  // namespace registry
