/*
 * Looks up a finished parse's text and number results by index, giving an empty value for an
 * unknown index, and judges from them whether the text was a resume.
 */
#include "parsing/ParseResult.h"

using namespace parsing_variable;

const std::optional<std::string>& ParseResult::Text(int index) const {
  // Static because the caller gets a reference to it.
  static const std::optional<std::string> kNone;
  // The slots of the number indexes stay empty.
  if (index < 0 || index >= kVariableCount) return kNone;
  return texts[static_cast<std::size_t>(index)];
}

int ParseResult::Number(int index) const {
  switch (index) {
    case kContract:
      return contract;
    case kInstitution:
      return institution;
    case kWorkAuthorisation:
      return workAuthorisation;
    default:
      return 0;
  }
}

bool ParseResult::IsResume() const { return skills.size() > 1 && (texts[kEmail] || texts[kPhone]) && headings >= 1; }
