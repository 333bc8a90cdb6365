#pragma once
// What the PDF text helper (kvpdftext) and its caller say to each other over
// the channel that is the helper's standard input and output, one document
// after another, both sides on the same machine (native byte order).
//
//   request: the document's length and the most text bytes wanted, each a
//            uint64_t, then the document's bytes
//   answer:  one status byte, the length of what follows as a uint64_t, then
//            the page text (Text) or the reason there is none

#include <cstddef>
#include <cstdint>

namespace pdf_text {

enum class Status : std::uint8_t {
  Text = 0,        // the pages' text, UTF-8
  Unreadable = 1,  // no PDF the reader can open: the reason follows
  TooLong = 2,     // the text passed the most bytes wanted: nothing follows
};

// Sizes of the headers on the channel.
inline constexpr std::size_t kRequestHeaderBytes = 16;
inline constexpr std::size_t kAnswerHeaderBytes = 9;

}  // namespace pdf_text
