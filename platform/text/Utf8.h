#pragma once
// UTF-8 decoding and encoding of single code points, shared by the layers
// that convert text (registry file, automation strings).

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Decodes the sequence at text[pos] and moves pos past it. Strict: overlong
// forms, surrogates, values above U+10FFFF and cut sequences give nullopt and
// leave pos where it was.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

void AppendUtf8(std::string& out, char32_t code);

// The text cut to at most `bytes` bytes without splitting a character: a
// sequence that would not fit whole is left out.
std::string CutUtf8(std::string_view text, std::size_t bytes);

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

}  // namespace text
