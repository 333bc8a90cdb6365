#include <gtest/gtest.h>

#include "setup/AutostartEntry.h"

namespace {

// Exec values as the Desktop Entry format quotes them: reserved
// characters need double quotes, '"' '`' '$' '\' a backslash inside them, and
// the file's string escape doubles every backslash again.
TEST(AutostartEntry, ExecLineQuotesEachArgumentForTheDesktop) {
  struct Case {
    std::vector<std::string> command;
    std::string line;
  };
  const Case cases[] = {
      {{"/usr/bin/pg_ctl", "start", "-w"}, "/usr/bin/pg_ctl start -w"},
      {{"pg_ctl", "-D", "/home/ann/my data"}, R"(pg_ctl -D "/home/ann/my data")"},
      {{"a$HOME", "b`x`", "say \"hi\""}, R"("a\\$HOME" "b\\`x\\`" "say \\"hi\\"")"},
      {{"C:\\dir"}, R"("C:\\\\dir")"},
      {{"100%"}, "100%%"},
      {{""}, R"("")"},
  };
  for (const Case& c : cases) EXPECT_EQ(CAutostartEntry::ExecLine(c.command), c.line) << c.line;
}

}  // namespace
