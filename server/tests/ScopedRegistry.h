#pragma once
// A registry file of one test's own (KV_REGISTRY) with the given libraries
// registered; the variable is set back when the object goes.

#include <initializer_list>
#include <string>

#include "testing/EnvironmentScope.h"

class ScopedRegistry {
 public:
  ScopedRegistry(const std::string& folder, std::initializer_list<const char*> libraries = {});

 private:
  EnvironmentScope variable_;
};
