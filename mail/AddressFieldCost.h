#pragma once
// What the mail library's reading of an address field may cost. GMime reads
// the address fields of a message (From, Sender, Reply-To, To, Cc, Bcc), and
// those of every message it encloses, while it parses the message, and two
// shapes of such a field cost it far more than their size:
// - a group inside a group ("a: b: c: ..."): GMime reads the inner group by
//   calling itself, one level for each colon, and some 55,000 levels
//   overflowed a thread's 8 MiB stack and ended the process;
// - words separated by commas without an address between them
//   ("a, b, c, ..."): as some programs leave a comma in a name unquoted,
//   GMime reads on from each such word to the end of what could still be
//   one name, then takes the word alone and begins again after it; 20,000
//   of them took 4 s, the 500,000 a header section holds would take most of
//   an hour.
// The measure below is an upper bound of both, worked out in one pass over
// the field.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvmail {

struct AddressFieldCost {
  // The colons of the field: no group nests deeper.
  std::size_t colons = 0;
  // At least the characters GMime passes over to read the field.
  std::uint64_t steps = 0;
};

// True for the header fields GMime reads as addresses ("To", "cc", ...).
bool IsAddressField(std::string_view name);

// The cost of reading a field's value: the bytes after its colon, up to the
// end of its last line (folds included).
AddressFieldCost CostOfAddressField(std::string_view value);

}  // namespace kvmail
