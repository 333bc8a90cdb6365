/*
 * Joins the program's arguments into one text and cuts such a text into trimmed fields or reads a
 * number from it.
 */
#include "setup/SetupCommandLine.h"

#include <cstdlib>

#include "common/StringTokenizer.h"

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::vector<std::string> ReadFields(const std::string& text) {
  std::vector<std::string> fields;
  CStringTokenizer tokenizer(text.c_str(), ';');
  while (tokenizer.HasMoreTokens()) {
    std::string field = tokenizer.NextToken();
    fields.push_back(TrimRight(field));
  }
  return fields;
}

std::string& TrimRight(std::string& text) {
  // For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so everything
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

long LeadingNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }
