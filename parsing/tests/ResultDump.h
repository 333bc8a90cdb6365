#pragma once
// A readable listing of a parse's results, one fact a line, that the whole
// resume tests compare with the expected listing of each resume.

#include <string>

#include "parsing/ParseResult.h"

std::string DumpResult(const ParseResult& result);
