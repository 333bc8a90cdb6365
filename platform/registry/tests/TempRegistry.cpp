/*
 * Works on the registry file's raw bytes, in binary mode so that line ends stay as they are, and
 * turns a failed open or write into an exception.
 */
#include "TempRegistry.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

bool TempRegistry::FileExists() const { return std::filesystem::exists(path()); }

std::string TempRegistry::ReadText() const {
  std::ifstream in(path(), std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path());
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

void TempRegistry::WriteText(std::string_view text) const {
  const std::string incoming = registry_.folder().Join("incoming");
  {
    std::ofstream out(incoming, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + incoming);
  }
  // The inner block has closed the stream by now, so the rename moves a complete file.
  std::filesystem::rename(incoming, path());
}
