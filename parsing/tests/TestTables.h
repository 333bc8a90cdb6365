#pragma once
// A small hand-made reference set for the parser's tests, and helpers that
// parse a text against it with a fixed reference date (March 2006).

#include <span>
#include <string>
#include <string_view>

#include "parsing/ParseResult.h"
#include "parsing/ReferenceTables.h"
#include "parsing/TextParsing.h"
#include "parsing/ZipTable.h"

namespace testing_tables {

inline constexpr int kReferenceMonth = 2;  // March
inline constexpr int kReferenceYear = 2006;

// Skills, titles, companies, education levels and subjects, countries, first
// names, states with area codes.
void Fill(ReferenceTables& tables);
// A few ZIP rows with their counties and states.
std::span<const ZipCounty> Zips();

// A parser over the hand-made tables, its reference date fixed.
CTextParsing MakeParser();
// The results of one text.
ParseResult Parse(std::string_view text);
// The text result of an index, or "<null>".
std::string Text(const ParseResult& result, int index);

}  // namespace testing_tables
