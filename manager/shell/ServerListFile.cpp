/*
 * Stores the logon server history as plain text lines and finds a stored server's position in the
 * loaded list, ignoring case when saving but not when selecting.
 */
#include "manager/shell/ServerListFile.h"

#include <QString>
#include <algorithm>
#include <fstream>

std::optional<std::vector<std::string>> CServerListFile::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::vector<std::string> list;
  for (std::string line; std::getline(file, line);) list.push_back(line);
  return list;
}

bool CServerListFile::Save(const std::string& path, const std::vector<std::string>& list, const std::string& typed) {
  std::ofstream file(path, std::ios::trunc);
  if (!file) return false;
  for (const auto& entry : list) file << entry << '\n';
  const auto sameAsTyped = [&typed](const std::string& entry) {
    return QString::fromStdString(entry).compare(QString::fromStdString(typed), Qt::CaseInsensitive) == 0;
  };
  // An empty list also passes this test, so the first name typed is written; with "SRV1" listed,
  // typing "srv1" adds nothing.
  if (!typed.empty() && std::none_of(list.begin(), list.end(), sameAsTyped)) file << typed << '\n';
  // Buffered text is written out here, so that a failed write shows in the returned state.
  file.flush();
  return static_cast<bool>(file);
}

int CServerListFile::SelectStored(std::vector<std::string>& list, const std::string& stored) {
  auto found = std::find(list.begin(), list.end(), stored);
  if (found != list.end()) return static_cast<int>(found - list.begin());
  list.push_back(stored);
  return static_cast<int>(list.size()) - 1;
}
