/*
 * Reads PostgreSQL service files, in which a "[name]" heading is followed by key=value lines. Read
 * loads the text and Parse turns it into one entry per heading, in file order, keeping only the
 * host and port.
 */
#include "dmo/ServiceFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The result is a view into the text passed in, which has to outlive it. Removing "\r" copes with
// Windows line ends.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<PgService> CServiceFile::Parse(std::string_view text) {
  std::vector<PgService> services;
  std::istringstream lines{std::string(text)};
  for (std::string raw; std::getline(lines, raw);) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      if (close != std::string_view::npos) services.push_back({std::string(line.substr(1, close - 1)), {}, {}});
      continue;
    }
    const auto equals = line.find('=');
    // Settings before the first heading belong to no service, and back() on an empty vector is
    // undefined.
    if (services.empty() || equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key == "host")
      services.back().host = value;
    else if (key == "port")
      services.back().port = value;
  }
  return services;
}

bool CServiceFile::Read(const std::string& path, std::vector<PgService>* services) {
  services->clear();
  std::error_code error;
  // A missing file is normal and counts as one without services.
  if (!std::filesystem::exists(path, error)) return true;
  std::ifstream file(path);
  std::stringstream text;
  if (!file || !(text << file.rdbuf()) || file.bad()) return false;
  *services = Parse(text.str());
  return true;
}
