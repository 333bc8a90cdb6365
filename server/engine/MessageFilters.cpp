/*
 * Matches a sender address or a text against the entries of a filter list. Both public tests
 * upper-case their input once and then pass CFilterList::AnyOf a predicate for a single entry; the
 * entries are compared as they stand, so they have to be in upper case already.
 */
#include "server/engine/MessageFilters.h"

#include "server/engine/FilterList.h"

namespace engine {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Digits, punctuation and bytes beyond ASCII count as word ends: "WIN" is whole in "WIN7" but not
// in "WINDOW".
bool IsWholeWordAt(std::string_view text, std::size_t position, std::size_t length) {
  bool letterBefore = position > 0 && IsAsciiLetter(text[position - 1]);
  std::size_t end = position + length;
  bool letterAfter = end < text.size() && IsAsciiLetter(text[end]);
  return !letterBefore && !letterAfter;
}

bool OccursAsWholeWord(std::string_view text, std::string_view word) {
  if (word.empty()) return false;
  // A hit inside a longer word does not settle it: in "WINNER WIN" the one at 0 is rejected and
  // the one at 7 accepted. An empty word is turned away above because find would report it
  // everywhere.
  for (std::size_t found = text.find(word); found != std::string_view::npos; found = text.find(word, found + 1))
    if (IsWholeWordAt(text, found, word.size())) return true;
  return false;
}

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

bool SenderIsListed(std::string_view senderAddress, const CFilterList& senders) {
  const std::string sender = UpperAscii(Trimmed(senderAddress));
  // An address that is blank after trimming is on no list.
  if (sender.empty()) return false;
  return senders.AnyOf([&](std::string_view entry) {
    // A lone "*" names no domain: it matches nothing.
    if (!entry.empty() && entry.front() == '*')
      return entry.size() > 1 && std::string_view(sender).ends_with(entry.substr(1));
    return entry == sender;
  });
}

bool HasWholeWord(std::string_view text, const CFilterList& keywords) {
  const std::string upper = UpperAscii(text);
  return keywords.AnyOf([&](std::string_view entry) { return OccursAsWholeWord(upper, entry); });
}

}  // namespace engine
