#pragma once
// Reads ".reg" text into a RegFile, line by line, and reports the first
// problem with the file name and line number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "registry/RegFile.h"

namespace registry {

class RegParser {
 public:
  RegParser(std::string_view text, std::string fileName);

  // Throws RegistryError("<file>:<line>: <problem>").
  RegFile Parse();

 private:
  bool NextLine(std::string_view& line);
  void ParseHeader();
  void ParseLine(std::string_view line);
  void ParseSection(std::string_view line);
  std::vector<std::string> ParseKeyNames(std::string_view path) const;
  void ParseValueLine(std::string_view line);
  std::string ParseQuoted(std::string_view& rest, std::string_view what) const;
  ValueData ParseData(std::string_view data);
  std::uint32_t ParseDword(std::string_view digits) const;
  std::uint32_t ParseHexType(std::string_view digits) const;
  ValueData ParseHexData(std::uint32_t type, std::string_view firstLine);
  std::string JoinContinuedLines(std::string_view firstLine);
  std::vector<std::uint8_t> ParseHexBytes(std::string_view list) const;
  [[noreturn]] void Fail(const std::string& problem) const;

  std::string_view text_;
  std::string fileName_;
  std::size_t offset_ = 0;
  std::size_t lineNumber_ = 0;
  RegFile file_;
  RegKey* section_ = nullptr;  // key of the last section line; values go here
};

}  // namespace registry
