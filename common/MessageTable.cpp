/*
 * Keeps the error formats in one array indexed by Msg, and cuts finished texts to what a message
 * buffer holds. MessageText in the header fetches a format through MessageFormat, fills it in and
 * passes the result to CutToMessageSize.
 */
#include "common/MessageTable.h"

namespace {

// The order must be that of Msg, whose values are the indexes. Placeholders must match the
// arguments callers pass, as the compiler cannot check a format looked up at run time.
const char* const kMessages[kMessageCount] = {
    "Operation system does not support COM applications. Please, install COM library",
    "Failed function %s.",
    "Failed function %s. Reinstall application. File: %s, line %d.",
    "Can't open file: %s",
    "File I/O error. Filename: %s",
    "Memory allocation failure",
    "Memory allocation failure. File: %s, line %d.",
    "Unexpected error in function %s. File: %s, line %d.",
    "Unexpected error in function %s.",
    "Source = %s. [%s]",
    "Query Interface: %s failed.",
    "Store procedure: %s failed. Can't read error description.",
    "Failed get Item for element %i. File: %s, line %d.",
    "Error geting field %s from SQL server. Method %s. File: %s, line %d.",
    "Input parameter: %s out of range in function: %s.",
    "Error in method %s. Can't read error description",
    "Can't create CComObject of %s class.",
    "Can't create CComObject of %s class. File: %s, line: %d",
    "%sFailed function %s.",
    "%sOperation system does not support COM applications. Please, install COM library",
    "%sFailed function %s. Reinstall application",
    "%sFailed function %s. Reinstall application. File: %s, line %d.",
    "%sCan't open file: %s",
    "%sFile I/O error. Filename: %s",
    "%sCan't create CComObject of %s class.",
    "%sUnexpected error in function %s. File: %s, line %d.",
    "%sUnexpected error in function %s.",
    "%sUnexpected exception in module %s",
    "%sSource = %s. [%s]",
};

}  // namespace

const char* MessageFormat(Msg id) { return kMessages[static_cast<std::size_t>(id)]; }

std::string CutToMessageSize(std::string text) {
  // One byte of the buffer is left for the terminating zero.
  constexpr std::size_t kLimit = kMessageBufferSize - 1;
  if (text.size() <= kLimit) return text;
  // text[cut] is the first byte dropped. If a two-byte character fills bytes 298 and 299,
  // text[299] is a continuation byte, so cut moves to 298 and the whole character goes.
  std::size_t cut = kLimit;
  // Step back over continuation bytes so a character is not split.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text;
}
