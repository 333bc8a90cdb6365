#pragma once
// The limits every conversion of the library runs under.

#include <cstddef>

#include "common/ProgramRunner.h"

namespace kvconvert {

struct ConverterLimits {
  // Time, output and address-space limits of each converter program run
  // (30 s, 32 MiB, 512 MiB by default).
  kvsys::ProgramLimits program;
  // The address space of LibreOffice in Word mode, which takes the other
  // limits from `program`: it maps about 450 MiB for any resume.
  std::size_t officeAddressSpaceBytes = std::size_t{2} << 30;
  // Documents larger than this are refused before any converter sees them.
  std::size_t maxDocumentBytes = std::size_t{128} << 20;
  // The text of a document is cut at this length: a resume's is a few
  // kilobytes, and a document whose bytes grow when decoded must not make
  // hundreds of megabytes of it.
  std::size_t maxTextBytes = std::size_t{4} << 20;
};

}  // namespace kvconvert
