#pragma once
// The limits every conversion of the library runs under.

#include <algorithm>
#include <chrono>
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
  // The time by which the conversion in hand must end, whatever its
  // programs' own time limits: a document handed to catdoc, then antiword,
  // takes two of those limits, and its caller may have less left.
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

  // The limits of a program run begun now: its time limit cut to what is
  // left before the deadline.
  kvsys::ProgramLimits ProgramNow() const {
    kvsys::ProgramLimits now = program;
    if (deadline == std::chrono::steady_clock::time_point::max()) return now;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    now.timeout = std::clamp(left, std::chrono::milliseconds(0), program.timeout);
    return now;
  }
  // Whether the deadline has passed: no more programs are begun.
  bool TimeIsUp() const { return std::chrono::steady_clock::now() >= deadline; }
};

}  // namespace kvconvert
