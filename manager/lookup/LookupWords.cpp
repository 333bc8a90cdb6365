/*
 * Puts together dialog captions and the synonym column's heading from string-table words, counting
 * bytes where the length is limited.
 */
#include "manager/lookup/LookupWords.h"

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

// Drops a partial UTF-8 sequence left at the end of a cut text.
std::string CutToCharacters(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte left out; a continuation byte there means the cut splits a
  // character, so end moves back to its lead byte. With "abcdé" (6 bytes) and limit 5, end goes
  // from 5 to 4 and "abcd" remains.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string LookupWords::DialogCaption(LookupTarget target, LookupAction action) const {
  const std::string word = LoadResString(target == LookupTarget::Record ? recordWord : synonymWord);
  switch (style) {
    case CaptionStyle::Spaced:
      return word + " : " + LoadResString(action == LookupAction::Add ? str::kAdd : str::kEdit);
    case CaptionStyle::Joined:
      return word + (action == LookupAction::Add ? ": Add" : ": Edit");
    case CaptionStyle::Country:
      if (action == LookupAction::Add) return word + ": Add";
      return target == LookupTarget::Record ? "Country : Edit" : "Synonym : Edit";
  }
  return word;
}

std::string LookupWords::SynonymColumnCaption(const std::string& recordName) {
  const std::string prefix = LoadResString(str::kSynonyms) + " (";  // "Synonyms"
  // The 1 is the closing parenthesis: a prefix of "Synonyms (" takes 10 bytes and leaves 244 for
  // the name.
  const std::size_t room = kCaptionLimit - prefix.size() - 1;
  return prefix + CutToCharacters(recordName, room) + ")";
}
