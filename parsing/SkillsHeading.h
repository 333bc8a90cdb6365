#pragma once
// A line that is only a skills heading: the list under it starts on the next
// line, whatever that line's length or case.

#include <string_view>

namespace skills_heading {

// Whether `line` (as written) is a skills heading alone: a heading of the
// skills headings table that fills the line ("Technical Skills", "Skills:"),
// or at most four words written as a heading, one of them "skills",
// "competencies", "proficiencies" or "expertise" ("Skills", "Core Skills",
// "CERTIFICATIONS AND SKILLS", "Professional Skills Summary", "Core
// Competencies", "Technical Proficiencies"), without digits.
bool IsAlone(std::string_view line);

// Whether `line` (as written) begins with a skills heading in capitals that
// the list's first names follow on the line ("SKILLS Salesforce · HubSpot",
// "CORE SKILLS: Perl"): at most four words written in capitals, one of them
// "SKILLS", "COMPETENCIES", "PROFICIENCIES" or "EXPERTISE", before a word
// that is not.
bool OpensLine(std::string_view line);

}  // namespace skills_heading
