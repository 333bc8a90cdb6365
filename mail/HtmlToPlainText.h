#pragma once
// The letter of an HTML message as plain text, by the system's own simple
// rules: tags dropped, paragraph-like tags turned into line breaks, three
// entities decoded, the source's own line breaks dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvmail {

// Tags are dropped; a tag starting "<p", "<br", "<dd" or "<div" gives CR LF,
// "<td" one blank, and so do an image ("<img") and an icon (an "<i>" tag
// directly followed by "</i>") (letters in either case). Outside tags "&nbsp;", "&gt;" and
// "&lt;" become " ", ">" and "<"; other entities stay; CR and LF are dropped.
// The result is never longer than the input. '<P>Hello&nbsp;<b>World</b></P>'
// gives "\r\nHello World". The text is cut at maxBytes (at a character
// boundary of UTF-8 input), and *cut, when given, tells whether it was.
std::string HtmlToPlainText(std::string_view html, std::size_t maxBytes = SIZE_MAX, bool* cut = nullptr);

}  // namespace kvmail
