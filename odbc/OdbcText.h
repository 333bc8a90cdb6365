#pragma once
// The driver manager's wide text (UTF-16 in SQLWCHAR units) and the UTF-8 of
// the rest of the system. Only for sources that include no COM header (see
// OdbcError.h).

#include <sql.h>
#include <sqlucode.h>

#include <string>
#include <string_view>

using WideText = std::basic_string<SQLWCHAR>;

// Text that is not UTF-8 gives U+FFFD for each byte that does not fit.
WideText ToWide(std::string_view text);
// A lone surrogate gives U+FFFD.
std::string FromWide(const SQLWCHAR* text, std::size_t length);
std::string FromWide(const WideText& text);
