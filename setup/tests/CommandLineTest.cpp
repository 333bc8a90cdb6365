/*
 * Checks how the setup programs' input is cut into fields, read as numbers and turned into
 * passwords. Two tests run tables of inputs through ReadFields and LeadingNumber. The password
 * test shares one input stream and one temporary file between its calls, so its steps depend on
 * their order.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "com/ComError.h"
#include "setup/PasswordField.h"
#include "setup/SetupCommandLine.h"

namespace {

TEST(SetupCommandLine, SplitsFieldsAsTheInstallerPassesThem) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a;b", {"a", "b"}},
      {"a;;b", {"a", "b"}},         // a run of separators is one
      {"a; ;b", {"a", "", "b"}},    // an empty value is passed as blanks
      {"  a  ;b", {"  a", "b"}},    // leading blanks stay, trailing ones go
      {";a;b", {"a", "b"}},         // a leading separator is skipped
      {"\"a;b\"", {"\"a", "b\""}},  // quotes stay part of the fields
      {"a\t ;b", {"a\t", "b"}},     // only spaces are trimmed
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFields(c.text), c.fields) << c.text;
}

TEST(SetupCommandLine, NumbersAreReadLikeTheCLibraryDoes) {
  const std::pair<const char*, long> cases[] = {{"1", 1}, {"-1", -1}, {"12ab", 12}, {"ab", 0}, {"", 0}, {" 7", 7}};
  for (const auto& [text, number] : cases) EXPECT_EQ(LeadingNumber(text), number) << text;
}

TEST(PasswordField, TakesPasswordsFromStandardInputOrAPrivateFileOnly) {
  std::istringstream input("first secret\nsecond\n");
  // An empty field gives an empty password and takes nothing from the stream: the next call still
  // gets the first line.
  EXPECT_EQ(ReadPasswordField("", "password", input), "");
  EXPECT_EQ(ReadPasswordField("-", "password", input), "first secret");
  // Each "-" takes one line, so several passwords can follow each other on the same input.
  EXPECT_EQ(ReadPasswordField("-", "password", input), "second");
  EXPECT_THROW(ReadPasswordField("hunter2", "password", input), TextError);

  char pattern[] = "/tmp/kvpasswordXXXXXX";
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  // Ten bytes with the newline, which the password read back must not contain.
  ASSERT_EQ(write(fd, "from file\n", 10), 10);
  close(fd);
  fchmodat(AT_FDCWD, pattern, 0600, 0);
  EXPECT_EQ(ReadPasswordField(std::string("@") + pattern, "password", input), "from file");
  // The same file is refused once group and others may read it.
  fchmodat(AT_FDCWD, pattern, 0644, 0);
  EXPECT_THROW(ReadPasswordField(std::string("@") + pattern, "password", input), TextError);
  unlink(pattern);
  EXPECT_THROW(ReadPasswordField("@/no/such/file", "password", input), TextError);
}

}  // namespace
