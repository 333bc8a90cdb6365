#pragma once
// The tests behind the spam and inbox filters of the e-mail session.

#include <string>
#include <string_view>

class CFilterList;

namespace engine {

// Upper-cases the ASCII letters of a text.
std::string UpperAscii(std::string_view text);

// True when the sender's bare address (upper-cased, trimmed) is on the list:
// an entry "*tail" matches an address that ends with tail, any other entry
// must equal the address.
bool SenderIsListed(std::string_view senderAddress, const CFilterList& senders);

// True when an entry of the list occurs in the text as a whole word: neither
// the character before it nor the one after it is an ASCII letter. Text and
// entries compare upper-cased.
bool HasWholeWord(std::string_view text, const CFilterList& keywords);

}  // namespace engine
