// Fuzz target: any bytes as an RTF document, read whole and with a short
// text limit.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/RtfToText.h"
#include "convert/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view document(reinterpret_cast<const char*>(data), size);
  (void)kvconvert::CleanText(kvconvert::RtfToText(document));
  (void)kvconvert::RtfToText(document, 64);
  return 0;
}
