#pragma once
// Contact data found in the words of a resume line: e-mail address, phone
// number, ZIP code with the state before it, rate, and the phrases of work
// authorisation. All texts are Windows-1252.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parsing/ReferenceTables.h"

namespace contact {

// The e-mail address in a token (after a ":" in it), without enclosing
// brackets or quotes, as a part of `token`; nullopt when the token holds none.
std::optional<std::string_view> EmailIn(std::string_view token);

struct Phone {
  std::string text;     // as written, each "." replaced by "-"
  std::size_t end = 0;  // position just after its last digit
};
// A phone number starting at `tokenStart` of the line as written (after a
// ":" of that token and a label such as "(h)"): more than 7 digits.
std::optional<Phone> PhoneAt(std::string_view line, std::size_t tokenStart, std::size_t tokenLength);

// The five digits of a ZIP code in a token ("02108", "MA-02108", "(02108)").
std::optional<std::string> ZipIn(std::string_view token);
// Whether the word before a ZIP names a state: a code ("CA", "CA,"), a dotted
// code, the last word of a state's name, or "usa".
bool IsStateWord(std::string_view word, const std::vector<StateEntry>& states);

struct Rate {
  std::optional<std::string> digits;
  bool stop = false;  // the line gives no rate at all
};
// The rate on a lower-cased line: the first amount of at least 4 digits after
// "$", "salary" or "desired". Cents are not part of the amount.
Rate RateIn(std::string_view lowerLine);

// The work-authorisation code after this lower-cased line, given the code so far.
int WorkAuthorisation(std::string_view lowerLine, int code);

}  // namespace contact
