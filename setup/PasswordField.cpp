/*
 * Obtains a password from a stream or a private file, according to the form of the field.
 * ReadPasswordField repeats the check of CheckPasswordField, so it can be called alone, while a
 * caller may run the check earlier without consuming input. Both sources end in FirstLine, which
 * gives them the same line handling.
 */
#include "setup/PasswordField.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "com/ComError.h"
#include "registry/UniqueFd.h"

namespace {

std::string FirstLine(std::istream& input) {
  std::string line;
  std::getline(input, line);
  // Drops the carriage return of a CRLF line ending. At the end of input the result is empty, not
  // an error.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The file is checked and read through one descriptor, so that what is read
// is the file that was checked (a FIFO is refused without waiting for a writer).
std::string ReadPasswordFile(const std::string& path, const char* what) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
  registry::UniqueFd fd(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) throw TextError(std::string("Cannot read the ") + what + " file " + path);
  struct stat status {};
  // Mode 0600 or 0400 passes; 0640 is refused, as is any other bit for group or others.
  bool safe = fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
              (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  if (!safe)
    throw TextError(std::string("The ") + what + " file " + path +
                    " must be a file of yours that nobody else can read (mode 0600)");
  std::string text;
  char buffer[4096];
  ssize_t count;
  // Reads until a block brings a newline or the file ends, so a last line without a newline still
  // counts.
  while (text.find('\n') == std::string::npos && (count = read(fd.get(), buffer, sizeof buffer)) != 0) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw TextError(std::string("Cannot read the ") + what + " file " + path);
    text.append(buffer, static_cast<std::size_t>(count));
  }
  std::istringstream file(text);
  return FirstLine(file);
}

}  // namespace

void CheckPasswordField(const std::string& field, const char* what) {
  // A lone "@" names no file and is refused.
  if (field.empty() || field == "-" || (field.size() > 1 && field.front() == '@')) return;
  throw TextError(std::string("The ") + what +
                  " is not taken from the command line: give \"-\" to type it on standard input, or "
                  "\"@<file>\" for a file only you can read");
}

std::string ReadPasswordField(const std::string& field, const char* what, std::istream& input) {
  CheckPasswordField(field, what);
  // Takes nothing from `input`, so the next line stays for whoever reads after this.
  if (field.empty()) return {};
  if (field == "-") return FirstLine(input);
  return ReadPasswordFile(field.substr(1), what);
}
