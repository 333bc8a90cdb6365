#include "mail/AddressFieldCost.h"

#include <algorithm>
#include <array>

#include "text/Ascii.h"

namespace kvmail {
namespace {

// Characters that end a run of words and commas GMime may read as one name:
// an address, a group or its end, a domain literal. Inside a quoted string or
// a comment they end nothing.
constexpr std::string_view kRunEnds = "<>@:;[]";

// Quoted strings, comments and escapes: where they are, a character of
// kRunEnds may be inside one.
constexpr std::string_view kQuoting = "\"(\\";

// Each word before a comma may be read up to the end of its run: the
// commas of the run and the word after the last, each times the run.
std::uint64_t RunSteps(std::string_view run) {
  const auto commas = static_cast<std::uint64_t>(std::count(run.begin(), run.end(), ','));
  return (commas + 1) * run.size();
}

}  // namespace

bool IsAddressField(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kFields = {"from", "sender", "reply-to", "to", "cc", "bcc"};
  const std::string lower = text::LowerAscii(name);
  return std::find(kFields.begin(), kFields.end(), lower) != kFields.end();
}

AddressFieldCost CostOfAddressField(std::string_view value) {
  AddressFieldCost cost;
  cost.colons = static_cast<std::size_t>(std::count(value.begin(), value.end(), ':'));
  // Quoted, a run may go on to the end of the field.
  if (value.find_first_of(kQuoting) != std::string_view::npos) {
    cost.steps = RunSteps(value);
    return cost;
  }
  std::size_t start = 0;
  for (std::size_t end = value.find_first_of(kRunEnds);; end = value.find_first_of(kRunEnds, start)) {
    const std::string_view run = value.substr(start, end == std::string_view::npos ? end : end - start);
    cost.steps += RunSteps(run);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return cost;
}

}  // namespace kvmail
