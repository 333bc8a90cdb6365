#include "setup/PasswordField.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "com/ComError.h"

namespace {

std::string FirstLine(std::istream& input) {
  std::string line;
  std::getline(input, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string ReadPasswordFile(const std::string& path, const char* what) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw TextError(std::string("Cannot read the ") + what + " file " + path);
  struct stat status {};
  bool safe = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
              (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  close(fd);
  if (!safe)
    throw TextError(std::string("The ") + what + " file " + path +
                    " must be a file of yours that nobody else can read (mode 0600)");
  std::ifstream file(path);
  return FirstLine(file);
}

}  // namespace

std::string ReadPasswordField(const std::string& field, const char* what, std::istream& input) {
  if (field.empty()) return {};
  if (field == "-") return FirstLine(input);
  if (field.size() > 1 && field.front() == '@') return ReadPasswordFile(field.substr(1), what);
  throw TextError(std::string("The ") + what +
                  " is not taken from the command line: give \"-\" to type it on standard input, or "
                  "\"@<file>\" for a file only you can read");
}
