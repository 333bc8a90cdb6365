// Fuzz target: any bytes in a character set the first byte chooses, decoded
// whole and in pieces of a size the second byte chooses, and as a plain-text
// file.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "convert/CharsetDecoder.h"
#include "convert/TextEncoding.h"

namespace {

constexpr std::string_view kLabels[] = {"utf-8",       "windows-1252", "iso-8859-1", "utf-16",    "utf-16be",
                                        "utf-16le",    "koi8-r",       "shift_jis",  "euc-jp",    "gb18030",
                                        "iso-2022-jp", "big5",         "utf-7",      "iso-8859-2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string_view label = kLabels[data[0] % std::size(kLabels)];
  std::size_t pieceBytes = 1 + data[1] % 8;
  std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  std::optional<std::string> whole = kvconvert::DecodeCharset(bytes, label);
  std::optional<kvconvert::CharsetDecoder> decoder = kvconvert::CharsetDecoder::ForLabel(label);
  if (decoder) {
    std::string pieces;
    for (std::size_t at = 0; at < bytes.size(); at += pieceBytes) {
      decoder->Decode(bytes.substr(at, pieceBytes), at + pieceBytes >= bytes.size(), pieces);
    }
    if (bytes.empty()) decoder->Decode({}, true, pieces);
    if (!kvconvert::IsUtf8(pieces)) __builtin_trap();
  }
  if (whole && !kvconvert::IsUtf8(*whole)) __builtin_trap();
  std::string plain = kvconvert::DecodePlainText(bytes, 16);
  std::string cut = kvconvert::CleanText(plain);
  (void)kvconvert::CutUtf8(cut, 7);
  if (!kvconvert::IsUtf8(cut)) __builtin_trap();
  return 0;
}
