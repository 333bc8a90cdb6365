// Fuzz target: any bytes as a Word 97–2003 document.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/Word97Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view document(reinterpret_cast<const char*>(data), size);
  (void)kvconvert::ReadWord97Text(document, 4 * 1024 * 1024);
  (void)kvconvert::ReadWord97Text(document, 16);
  return 0;
}
