/*
 * Prints captioned messages and yes/no questions to standard error, reads the answer from standard
 * input and formats COM errors as text.
 */
#include "setup/SetupMessages.h"

#include <cstdio>
#include <iostream>

#include "text/Ascii.h"

void ShowMessage(const char* caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
  std::fflush(stderr);
}

bool AskYesNo(const char* caption, const std::string& question) {
  std::fprintf(stderr, "%s: %s [y/N] ", caption, question.c_str());
  std::fflush(stderr);
  std::string answer;
  if (!std::getline(std::cin, answer)) return false;
  // Lowercasing lets "Y" and "YES" count; the match is otherwise exact, so "y " or an empty line
  // means No.
  answer = text::LowerAscii(answer);
  return answer == "y" || answer == "yes";
}

std::string ComErrorText(HRESULT hr, const std::string& source, const std::string& description) {
  // Eight hex digits and the terminator take 9 of the 16 bytes.
  char code[16];
  std::snprintf(code, sizeof code, "%08x", static_cast<unsigned>(hr));
  return std::string("Code = ") + code + ". Source = " + source + ".\r\nDescription = " + description;
}
