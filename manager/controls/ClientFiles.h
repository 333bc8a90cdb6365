#pragma once
// Whole files and byte arrays for the COM calls that take or give files.

#include <cstddef>
#include <cstdint>
#include <string>

class Variant;

// The whole file. Throws TextError "Can't open file: %s" when it cannot be
// opened, "File I/O error. Filename: %s" when its size cannot be read or
// fewer bytes are read, "Memory allocation failure" when no buffer can be had.
std::string ReadWholeFileW(const std::string& fileName);

// A byte-array variant (VT_ARRAY | VT_UI1) holding a copy of the bytes.
void MakeByteArrayVariant(const std::uint8_t* bytes, std::size_t length, Variant* value);
// The bytes of a byte-array variant, valid while the variant lives and is not
// changed; null for any other type.
const std::uint8_t* GetSafeArrayData(const Variant& value);
