// Prints the results of parsing each file given against the tests' reference
// set; used to review the expected listings of the whole-resume tests.

#include <fstream>
#include <iostream>
#include <sstream>

#include "ResultDump.h"
#include "TestTables.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::cout << DumpResult(testing_tables::Parse(text.str()));
  }
  return 0;
}
