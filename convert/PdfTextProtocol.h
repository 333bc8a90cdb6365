#pragma once
// What the document text helper (kvpdftext) and its caller say to each other
// over the channel that is the helper's standard input and output, one
// document after another, both sides on the same machine (native byte order).
//
//   request: the document's length and the most text bytes wanted, each a
//            uint64_t, the document's kind (one byte), then its bytes
//   answer:  one status byte, the length of what follows as a uint64_t, then
//            the text (Text) or the reason there is none

#include <cstddef>
#include <cstdint>

namespace pdf_text {

enum class Kind : std::uint8_t {
  Pdf = 0,     // read by Poppler
  Word97 = 1,  // a Word 97–2003 document, read by our own reader
};

enum class Status : std::uint8_t {
  Text = 0,        // the text, UTF-8: a PDF's pages; a Word document's text
                   // cut at the most bytes wanted
  Unreadable = 1,  // no PDF the reader can open: the reason follows
  TooLong = 2,     // the PDF's text passed the most bytes wanted: nothing follows
  NotMine = 3,     // a Word document the reader does not take: the reason follows
};

// Sizes of the headers on the channel.
inline constexpr std::size_t kRequestHeaderBytes = 17;
inline constexpr std::size_t kAnswerHeaderBytes = 9;

}  // namespace pdf_text
