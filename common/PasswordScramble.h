#pragma once
// The system's reversible password scramble for passwords the programs must
// present to peers (database, POP3, SMTP) and the remembered logon password.
// Each UTF-16 code unit at position i is XORed with (i + kScrambleKey); the
// scrambled units are stored as four hexadecimal digits each, so every
// password survives the round trip (a unit that scrambles to zero included).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::uint16_t kScrambleKey = 0x5A3C;

// The XOR itself, its own inverse.
std::u16string ScrambleUnits(std::u16string_view units);

// Password (UTF-8) -> stored text ("" for "").
std::string ScramblePassword(std::string_view password);
// Stored text -> password; nullopt when the text is not a scrambled password.
std::optional<std::string> UnscramblePassword(std::string_view stored);
