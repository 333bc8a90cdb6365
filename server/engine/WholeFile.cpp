#include "server/engine/WholeFile.h"

#include <fstream>
#include <iterator>

#include "com/ComError.h"

std::string ReadWholeFile(const std::string& path, std::string_view prefix) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw TextError(std::string(prefix) + "Can't open file: " + path);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw TextError(std::string(prefix) + "File I/O error. Filename: " + path);
  return bytes;
}
