/*
 * Byte-wise passes over text in memory that keep no state between calls. All but TrimBlanks build
 * new strings or only test; TrimBlanks returns a view into its argument, which must outlive the
 * result.
 */
#include "mail/MailText.h"

#include "com/ComError.h"
#include "text/Utf8.h"

namespace kvmail {

std::string CleanUtf8(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '\0') {
      ++pos;
      continue;
    }
    std::size_t start = pos;
    if (text::DecodeUtf8(text, pos)) {
      clean.append(text.substr(start, pos - start));
    } else {
      text::AppendUtf8(clean, text::kReplacementCharacter);
      // Resumes one byte after the bad start, wherever decoding stopped, so C3 41 gives U+FFFD and
      // then "A".
      pos = start + 1;
    }
  }
  return clean;
}

// The explicit length 3 keeps the NUL in the search set.
bool HasLineBreak(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos; }

void RequireSingleLine(std::string_view value, std::string_view what) {
  if (HasLineBreak(value)) {
    throw TextError(std::string(what) + " holds a line break; the message was not built.");
  }
}

std::string ToCrlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // Skips the LF of a CR LF pair, which would otherwise become two line ends.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == text.npos) return {};
  std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace kvmail
