/*
 * Reads a whole file into memory and passes bytes into and out of a Variant. ReadWholeFileW sizes
 * its buffer from the file's length and throws a TextError when opening, sizing, allocating or
 * reading fails.
 */
#include "manager/controls/ClientFiles.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <span>
#include <system_error>

#include "com/ComError.h"
#include "com/Variant.h"
#include "common/MessageTable.h"

std::string ReadWholeFileW(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw TextError(MessageText(Msg::CantOpenFile, fileName));
  std::error_code error;
  auto size = std::filesystem::file_size(fileName, error);
  if (error) throw TextError(MessageText(Msg::FileIoError, fileName));
  std::string content;
  try {
    // A size too large for memory throws bad_alloc, one beyond the string's own limit
    // length_error; both get the same message.
    content.resize(size);
  } catch (const std::bad_alloc&) {
    throw TextError(MessageText(Msg::MemoryAllocation));
  } catch (const std::length_error&) {
    throw TextError(MessageText(Msg::MemoryAllocation));
  }
  file.read(content.data(), static_cast<std::streamsize>(size));
  // Catches a file that shrank after it was measured; an empty file passes and gives "".
  if (static_cast<std::uintmax_t>(file.gcount()) < size) throw TextError(MessageText(Msg::FileIoError, fileName));
  return content;
}

void MakeByteArrayVariant(const std::uint8_t* bytes, std::size_t length, Variant* value) {
  *value = Variant::FromBytes(std::span<const std::uint8_t>(bytes, length));
}

const std::uint8_t* GetSafeArrayData(const Variant& value) {
  // Null for every other type, so test the result before use.
  return value.vt() == VT_BYTE_ARRAY ? value.bytes().data() : nullptr;
}
