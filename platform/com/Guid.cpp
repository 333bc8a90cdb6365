/*
 * Makes random GUIDs and writes them as the braced text that Parse reads back.
 */
#include "com/Guid.h"

#include <cstdio>
#include <random>

GUID GUID::Create() {
  // One generator per thread, seeded on first use, so Create needs no lock.
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uint64_t high = generator();
  std::uint64_t low = generator();
  GUID guid;
  guid.Data1 = static_cast<std::uint32_t>(high >> 32);
  guid.Data2 = static_cast<std::uint16_t>(high >> 16);
  // The top four bits become the version, 4.
  guid.Data3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);
  for (int i = 0; i < 8; ++i) guid.Data4[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(low >> (8 * i));
  // The top two bits become 10, the variant.
  guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
  return guid;
}

std::string GUID::ToString() const {
  // 38 characters and the terminating zero.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", Data1, Data2, Data3, Data4[0],
                Data4[1], Data4[2], Data4[3], Data4[4], Data4[5], Data4[6], Data4[7]);
  return text;
}
