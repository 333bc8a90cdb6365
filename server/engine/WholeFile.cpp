#include "server/engine/WholeFile.h"

#include <fstream>

#include "com/ComError.h"

namespace {

// What is left from the file's position to its end, in blocks.
void AppendRest(std::ifstream& file, std::string& bytes) {
  char block[16384];
  while (file.read(block, sizeof block) || file.gcount() > 0)
    bytes.append(block, static_cast<std::size_t>(file.gcount()));
}

}  // namespace

std::string ReadWholeFile(const std::string& path, std::string_view prefix) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw TextError(std::string(prefix) + "Can't open file: " + path);
  // Read at once into a text of the file's length, not grown byte by byte.
  std::string bytes;
  const std::streamoff size = file.tellg();
  if (size > 0 && file.seekg(0)) {
    bytes.resize(static_cast<std::size_t>(size));
    file.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(file.gcount()));
  } else {
    file.clear();
    file.seekg(0);
  }
  // A file that grew meanwhile, or whose length is not known, is read to its end.
  if (file) AppendRest(file, bytes);
  if (file.bad()) throw TextError(std::string(prefix) + "File I/O error. Filename: " + path);
  return bytes;
}
