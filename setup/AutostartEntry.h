#pragma once
// An entry of the desktop's autostart folder
// (${XDG_CONFIG_HOME:-$HOME/.config}/autostart/<name>.desktop) that runs one
// command, an argument vector quoted by the Desktop Entry quoting rules,
// at every logon of the user.

#include <string>
#include <vector>

class CAutostartEntry {
 public:
  explicit CAutostartEntry(const std::string& name);

  const std::string& Path() const { return path_; }
  // Writes the entry (replacing an older one); false when it cannot.
  bool Write(const std::vector<std::string>& command, const std::string& comment) const;
  // Removes the entry; a missing one is no error.
  void Remove() const;

  // The command as the value of an Exec key.
  static std::string ExecLine(const std::vector<std::string>& command);

 private:
  std::string name_;
  std::string path_;
};
