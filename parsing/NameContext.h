#pragma once
// What the words around a name tell of it: a sentence holds no name ("Back-end
// Java engineer looking for a senior role"), and neither do the capitalised
// words of a company ("Grace Family Hospital") or of a job title ("Junior
// Business Analyst"), however many of them are first names in the names
// table. Lines and words are Windows-1252, as written.

#include <cstddef>
#include <string_view>

#include "parsing/ReferenceTables.h"

namespace name_context {

// A line of running text: at least three words in lower case, one of them
// a function word (an article, pronoun or preposition).
bool IsSentence(std::string_view line);

// A letter's greeting of its reader ("Dear Hiring Committee,", "Hi Jordan,"):
// the name it holds is not the writer's.
bool IsGreeting(std::string_view line);

// A letter's closing ("Thank you,", "Best regards, Anne Smith"): where the
// words after its comma begin (the line's end when none follow), or npos
// when the line begins with no closing of at most three words.
std::size_t ClosingEnd(std::string_view line);

// Whether the run of capitalised words of `line` that holds the word at
// `pos` names an organisation (its last word is an industry word, a
// corporate suffix or a school's word: "Hospital", "Inc.", "Center") or a
// job title (each word a word of job titles or an occupation, or the run a
// title of the titles table).
// A run ends at a word that ends with a comma or another separator.
bool InCompanyOrTitle(std::string_view line, std::size_t pos, const ReferenceTables& tables);

// Whether the words at `pos` (`length` bytes, capitalised) of a line are
// part of a longer run of capitalised words, going on after them, that names an
// organisation ("Blue Yonder" in "Blue Yonder Airlines", "Cisco" in "Cisco
// Systems Inc."), by the run's last word as InCompanyOrTitle tells it.
bool InLongerOrganisationName(std::string_view line, std::size_t pos, std::size_t length);

// Whether a text names a skill of the skills table as a word (an
// abbreviation in capitals only so written).
bool NamesSkill(std::string_view text, const ReferenceTables& tables);

// Whether a text is, whole, a title of the titles table.
bool IsTitle(std::string_view text, const ReferenceTables& tables);

}  // namespace name_context
