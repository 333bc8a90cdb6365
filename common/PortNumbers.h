#pragma once
// The TCP ports the programs' mail settings take, 1 to 65535: the mail
// component carries a port in 16 bits, so a value outside them would reach
// another port than the one stored.

namespace port_numbers {

inline constexpr int kFirst = 1;
inline constexpr int kLast = 65535;

// Whether `value` is a port from kFirst to kLast.
constexpr bool IsPort(long long value) { return value >= kFirst && value <= kLast; }

}  // namespace port_numbers
