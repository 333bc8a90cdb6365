#pragma once
// Sets (or unsets) one environment variable and restores it on destruction.

#include <optional>
#include <string>

class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment();

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value);

  std::string name_;
  std::optional<std::string> previous_;
};
