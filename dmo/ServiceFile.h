#pragma once
// CServiceFile: the connection services of a pg_service.conf file, as libpq
// reads it: "[name]" starts a service, "key=value" lines give its settings,
// lines starting with "#" and blank lines are skipped.

#include <string>
#include <string_view>
#include <vector>

struct PgService {
  std::string name;
  std::string host;  // empty when the service names none
  std::string port;  // empty when the service names none

  bool operator==(const PgService&) const = default;
};

class CServiceFile {
 public:
  // The services of a file's text, in file order.
  static std::vector<PgService> Parse(std::string_view text);
  // The services of the file at `path`: none when there is no such file;
  // false when it exists but cannot be read.
  static bool Read(const std::string& path, std::vector<PgService>* services);
};
