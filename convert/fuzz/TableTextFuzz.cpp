// Fuzz target: any bytes as a text with table marks, laid out as rows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/TableText.h"
#include "convert/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view marked(reinterpret_cast<const char*>(data), size);
  (void)kvconvert::CleanText(kvconvert::TextWithTableRows(marked));
  std::string row;
  kvconvert::AppendRowText(marked, row);
  std::string inPlace(marked);
  kvconvert::LayOutRow(inPlace, size / 2);
  return 0;
}
