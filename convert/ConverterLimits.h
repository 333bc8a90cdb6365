#pragma once
// The limits every conversion of the library runs under.

#include <cstddef>

#include "common/ProgramRunner.h"

namespace kvconvert {

struct ConverterLimits {
  // Time and output limits of each converter program run (30 s by default).
  kvsys::ProgramLimits program;
  // Documents larger than this are refused before any converter sees them.
  std::size_t maxDocumentBytes = std::size_t{128} << 20;
};

}  // namespace kvconvert
