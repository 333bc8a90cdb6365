#include "mail/HtmlToPlainText.h"

#include <algorithm>
#include <cctype>

#include "text/Utf8.h"

namespace kvmail {
namespace {

bool LetterAt(std::string_view text, std::size_t pos, char lower) {
  return pos < text.size() && std::tolower(static_cast<unsigned char>(text[pos])) == lower;
}

bool NameEndsAt(std::string_view text, std::size_t pos) {
  return pos >= text.size() || !std::isalnum(static_cast<unsigned char>(text[pos]));
}

// True when the tag that opens at text[open] ("<") is directly followed by
// the end tag "</i>".
bool EndOfIFollows(std::string_view text, std::size_t open) {
  const std::size_t tagEnd = text.find('>', open);
  if (tagEnd == std::string_view::npos) return false;
  const std::size_t next = tagEnd + 1;
  return next + 3 < text.size() && text[next] == '<' && text[next + 1] == '/' && LetterAt(text, next + 2, 'i') &&
         text[next + 3] == '>';
}

// True when the tag name at text[name] is exactly the two characters given.
bool TwoLetterNameAt(std::string_view text, std::size_t name, char first, char second) {
  return LetterAt(text, name, first) && LetterAt(text, name + 1, second) && NameEndsAt(text, name + 2);
}

// A heading's tag: "h1" to "h6".
bool HeadingAt(std::string_view text, std::size_t name) {
  return LetterAt(text, name, 'h') && name + 1 < text.size() && text[name + 1] >= '1' && text[name + 1] <= '6' &&
         NameEndsAt(text, name + 2);
}

// What the tag that opens at text[open] ("<") writes.
std::string_view TagOutput(std::string_view text, std::size_t open) {
  const std::size_t name = open + 1;
  if (LetterAt(text, name, 'p')) return "\r\n";
  if (LetterAt(text, name, 'b') && LetterAt(text, name + 1, 'r')) return "\r\n";
  if (LetterAt(text, name, 'd') && LetterAt(text, name + 1, 'd')) return "\r\n";
  if (LetterAt(text, name, 'd') && LetterAt(text, name + 1, 'i') && LetterAt(text, name + 2, 'v')) return "\r\n";
  // List items, headings and table rows start lines, as a reader sees them;
  // a heading ends its line too.
  if (TwoLetterNameAt(text, name, 'l', 'i') || TwoLetterNameAt(text, name, 't', 'r') || HeadingAt(text, name))
    return "\r\n";
  if (name < text.size() && text[name] == '/' && HeadingAt(text, name + 1)) return "\r\n";
  if (LetterAt(text, name, 't') && LetterAt(text, name + 1, 'd')) return " ";
  if (TwoLetterNameAt(text, name, 't', 'h')) return " ";
  // An image, or an empty <i> (the element pages draw icons with), stands
  // between the texts around it: "Dec 2018<i class=icon-clock></i>5 years".
  if (LetterAt(text, name, 'i') && LetterAt(text, name + 1, 'm') && LetterAt(text, name + 2, 'g') &&
      NameEndsAt(text, name + 3))
    return " ";
  if (LetterAt(text, name, 'i') && NameEndsAt(text, name + 1) && EndOfIFollows(text, open)) return " ";
  return {};
}

bool EntityAt(std::string_view text, std::size_t pos, std::string_view entity) {
  if (text.size() - pos < entity.size()) return false;
  for (std::size_t i = 0; i < entity.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[pos + i])) != entity[i]) return false;
  }
  return true;
}

}  // namespace

std::string HtmlToPlainText(std::string_view html, std::size_t maxBytes, bool* cut) {
  struct Entity {
    std::string_view name;
    char replacement;
  };
  static constexpr Entity kEntities[] = {{"&nbsp;", ' '}, {"&gt;", '>'}, {"&lt;", '<'}};

  std::string text;
  text.reserve(std::min(html.size(), maxBytes));
  bool inTag = false;
  std::size_t pos = 0;
  // Goes on until the text passes maxBytes (by at most the two bytes of a
  // step), so that the cut below knows the character after it.
  while (pos < html.size() && text.size() <= maxBytes) {
    const char c = html[pos];
    if (inTag) {
      inTag = c != '>';
      ++pos;
      continue;
    }
    if (c == '<') {
      text += TagOutput(html, pos);
      inTag = true;
      ++pos;
      continue;
    }
    if (c == '\r' || c == '\n') {
      ++pos;
      continue;
    }
    bool replaced = false;
    if (c == '&') {
      for (const Entity& entity : kEntities) {
        if (EntityAt(html, pos, entity.name)) {
          text += entity.replacement;
          pos += entity.name.size();
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      text += c;
      ++pos;
    }
  }
  const bool longer = text.size() > maxBytes;
  if (longer) text = text::CutUtf8(text, maxBytes);
  if (cut) *cut = longer;
  return text;
}

}  // namespace kvmail
