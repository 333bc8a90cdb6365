#pragma once
// Whether an occurrence of a reference table's entry, found in the
// lower-cased copy of a text, names that entry in the text as written. A
// name of two or three capitals ("OR" for Operating Room, "ANN" for Neural
// Networks, "PA" for Physician Assistant) is an abbreviation: it names the
// entry only where it is written in capitals, and not where it is the state
// code of an address ("Portland, OR", "PA 19103"); in lower case it is a
// word of the text ("or", "Ann"), unless one of three letters stands as an
// item of a list ("hipaa, bls"). A season before a year ("Spring 2020") is
// a date.

#include <cstddef>
#include <string_view>
#include <vector>

#include "parsing/ReferenceTables.h"

class AsWritten {
 public:
  // `written`: the text as written, byte for byte as long as its lower-cased copy.
  AsWritten(std::string_view written, const std::vector<StateEntry>& states) : written_(written), states_(states) {}

  bool Names(const VocabularyEntry& entry, std::size_t pos) const;

 private:
  bool YearFollows(std::size_t pos) const;
  bool IsListItem(std::size_t pos, std::size_t length) const;

  std::string_view written_;
  const std::vector<StateEntry>& states_;
};
