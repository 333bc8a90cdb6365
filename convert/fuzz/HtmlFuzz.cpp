// Fuzz target: any bytes as an HTML document. The first byte chooses the
// piece size the document is decoded by, so characters and markup cut
// between two pieces are reached too.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "convert/HtmlToText.h"
#include "convert/TextEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t pieceBytes = 1 + data[0] % 16;
  std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);
  (void)kvconvert::DeclaredCharset(document);
  (void)kvconvert::CleanText(kvconvert::HtmlToText(document));
  (void)kvconvert::HtmlToText(document, pieceBytes, 32);
  return 0;
}
