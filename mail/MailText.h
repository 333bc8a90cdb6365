#pragma once
// Small text rules shared by the receiving and the sending side.

#include <string>
#include <string_view>

namespace kvmail {

// The text with every invalid UTF-8 sequence replaced by U+FFFD and every NUL
// removed, so that it can cross the interfaces and reach C-string consumers.
std::string CleanUtf8(std::string_view text);

// True when the text holds a CR or an LF (or a NUL): such a text would start a
// new header line or an SMTP command.
bool HasLineBreak(std::string_view text);

// Throws TextError "<what> holds a line break; ..." when HasLineBreak(value).
void RequireSingleLine(std::string_view value, std::string_view what);

// The text with every line ending in CR LF (a lone LF or CR becomes CR LF),
// as SMTP carries it.
std::string ToCrlf(std::string_view text);

// The text without blanks and tabs at both ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kvmail
