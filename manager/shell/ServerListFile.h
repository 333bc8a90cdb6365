#pragma once
// The logon dialog's server history, "SqlServerList.dat": one server name a
// line, in list order, and after them the typed server when the list does not
// hold it already (compared without regard to case, as the combo box does).

#include <optional>
#include <string>
#include <vector>

class CServerListFile {
 public:
  // Every line, in order, duplicates kept; nullopt when the file cannot be read.
  static std::optional<std::vector<std::string>> Load(const std::string& path);
  // False when the file cannot be written.
  static bool Save(const std::string& path, const std::vector<std::string>& list, const std::string& typed);
  // The position of the stored server in the list (exact match); when the
  // list does not hold it, it is appended and its new position returned.
  static int SelectStored(std::vector<std::string>& list, const std::string& stored);
};
