/*
 * Writes and removes a desktop entry that runs a command at logon. The constructor fixes the path
 * from the environment, so Write and Remove on objects of the same name reach the same file as
 * long as the environment is unchanged. ExecLine builds the command text by escaping each argument
 * and joining them with spaces.
 */
#include "setup/AutostartEntry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string AutostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, as is an empty one, and HOME is used instead.
  if (config && *config == '/') return std::string(config) + "/autostart";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config/autostart";
}

// One argument of an Exec value: quoted when it holds a reserved character,
// with '"', '`', '$' and '\' escaped inside the quotes; then the string escape
// of the file format doubles every backslash, and '%' (a field code) doubles.
std::string ExecArgument(const std::string& argument) {
  // An empty argument must be quoted, or it would disappear from the line.
  const bool quote = argument.empty() || argument.find_first_of(" \t\"'\\><~|&;$*?#()`") != std::string::npos;
  std::string text = quote ? "\"" : "";
  for (char c : argument) {
    // Inside quotes, a$b becomes "a\\$b", and a single backslash becomes four: two here, one from
    // the next step and the character itself. The argument 50% needs no quotes and becomes 50%%.
    if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) text += "\\\\";
    if (c == '\\') text += '\\';
    text += c == '%' ? std::string("%%") : std::string(1, c);
  }
  return quote ? text + "\"" : text;
}

}  // namespace

CAutostartEntry::CAutostartEntry(const std::string& name)
    : name_(name), path_(AutostartFolder() + "/" + name + ".desktop") {}

std::string CAutostartEntry::ExecLine(const std::vector<std::string>& command) {
  std::string line;
  for (const std::string& argument : command) line += (line.empty() ? "" : " ") + ExecArgument(argument);
  return line;
}

bool CAutostartEntry::Write(const std::vector<std::string>& command, const std::string& comment) const {
  // A line break would end the Exec key early, so the command is refused before the old entry is
  // truncated.
  for (const std::string& argument : command)
    if (argument.find_first_of("\r\n") != std::string::npos) return false;
  std::error_code error;
  // The error is not looked at here: without the folder the file cannot open, and the final flush
  // reports that.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
  std::ofstream file(path_, std::ios::trunc);
  file << "[Desktop Entry]\n"
       << "Type=Application\n"
       << "Name=" << name_ << "\n"
       << "Comment=" << comment << "\n"
       << "Exec=" << ExecLine(command) << "\n"
       << "NoDisplay=true\n"
       << "X-GNOME-Autostart-enabled=true\n";
  return static_cast<bool>(file.flush());
}

void CAutostartEntry::Remove() const {
  std::error_code error;
  std::filesystem::remove(path_, error);
}
