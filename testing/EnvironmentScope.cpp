/*
 * Saves a variable's value, changes it, and restores it on destruction; an absent variable is
 * remembered as nullopt and so becomes unset again, not empty.
 */
#include "EnvironmentScope.h"

#include <stdlib.h>

#include <cstdlib>

namespace {

std::optional<std::string> Current(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

// previous_ must be read before Apply overwrites the variable.
EnvironmentScope::EnvironmentScope(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(Current(name_)) {
  Apply(name_, value);
}

EnvironmentScope::~EnvironmentScope() { Apply(name_, previous_); }

void EnvironmentScope::Apply(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}
