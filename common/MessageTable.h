#pragma once
// The table of error formats every deliverable reports its failures with.
// Entries from PrefixFailedFunction on start with a placeholder for a prefix
// (a source or function name) that the caller puts in front of the message.

#include <cstddef>
#include <cstdio>
#include <string>
#include <type_traits>

enum class Msg {
  NoCom = 0,                        // "Operation system does not support COM applications. ..."
  FailedFunction,                   // "Failed function %s."
  FailedFunctionReinstall,          // "Failed function %s. Reinstall application. File: %s, line %d."
  CantOpenFile,                     // "Can't open file: %s"
  FileIoError,                      // "File I/O error. Filename: %s"
  MemoryAllocation,                 // "Memory allocation failure"
  MemoryAllocationAt,               // "Memory allocation failure. File: %s, line %d."
  UnexpectedErrorAt,                // "Unexpected error in function %s. File: %s, line %d."
  UnexpectedError,                  // "Unexpected error in function %s."
  SourceBracket,                    // "Source = %s. [%s]"
  QueryInterfaceFailed,             // "Query Interface: %s failed."
  StoredProcedureFailed,            // "Store procedure: %s failed. Can't read error description."
  FailedGetItem,                    // "Failed get Item for element %i. File: %s, line %d."
  ErrorGettingField,                // "Error geting field %s from SQL server. Method %s. File: %s, line %d."
  ParameterOutOfRange,              // "Input parameter: %s out of range in function: %s."
  NoErrorDescription,               // "Error in method %s. Can't read error description"
  CantCreateObject,                 // "Can't create CComObject of %s class."
  CantCreateObjectAt,               // "Can't create CComObject of %s class. File: %s, line: %d"
  PrefixFailedFunction,             // "%sFailed function %s."
  PrefixNoCom,                      // "%sOperation system does not support COM applications. ..."
  PrefixFailedFunctionReinstall,    // "%sFailed function %s. Reinstall application"
  PrefixFailedFunctionReinstallAt,  // "%sFailed function %s. Reinstall application. File: %s, line %d."
  PrefixCantOpenFile,               // "%sCan't open file: %s"
  PrefixFileIoError,                // "%sFile I/O error. Filename: %s"
  PrefixCantCreateObject,           // "%sCan't create CComObject of %s class."
  PrefixUnexpectedErrorAt,          // "%sUnexpected error in function %s. File: %s, line %d."
  PrefixUnexpectedError,            // "%sUnexpected error in function %s."
  PrefixUnexpectedException,        // "%sUnexpected exception in module %s"
  PrefixSourceBracket,              // "%sSource = %s. [%s]"
};

inline constexpr std::size_t kMessageCount = 29;

// The format of one entry.
const char* MessageFormat(Msg id);

// Texts raised inside the engine and the data objects fit a 300-byte buffer.
inline constexpr std::size_t kMessageBufferSize = 300;

namespace message_detail {
inline const char* Arg(const std::string& text) { return text.c_str(); }
template <class T>
requires std::is_arithmetic_v<T> || std::is_pointer_v<T> T Arg(T value) { return value; }
}  // namespace message_detail

// Cuts a text to the 299 bytes a message buffer holds, never inside a UTF-8 character.
std::string CutToMessageSize(std::string text);

// Formats an entry with its arguments (texts, numbers), cut to 299 bytes.
template <class... Args>
std::string MessageText(Msg id, const Args&... args) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
  int length = std::snprintf(nullptr, 0, MessageFormat(id), message_detail::Arg(args)...);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(text.data(), text.size() + 1, MessageFormat(id), message_detail::Arg(args)...);
#pragma GCC diagnostic pop
  return CutToMessageSize(std::move(text));
}
