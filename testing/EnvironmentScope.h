#pragma once
// Sets (or, given no value, unsets) one environment variable and puts back
// what it was when the object goes.

#include <optional>
#include <string>

class EnvironmentScope {
 public:
  EnvironmentScope(std::string name, const std::optional<std::string>& value);
  ~EnvironmentScope();
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value);

  std::string name_;
  std::optional<std::string> previous_;
};
