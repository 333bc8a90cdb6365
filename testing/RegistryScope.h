#pragma once
// A registry of the test's own: a new temporary folder, with KV_REGISTRY
// naming "registry.reg" inside it for the scope. The folder also holds
// whatever else the test wants to keep beside the registry.

#include <string>

#include "testing/EnvironmentScope.h"
#include "testing/TemporaryFolder.h"

class RegistryScope {
 public:
  RegistryScope();
  RegistryScope(const RegistryScope&) = delete;
  RegistryScope& operator=(const RegistryScope&) = delete;

  const TemporaryFolder& folder() const { return folder_; }
  // The registry file; it exists once something has been written.
  const std::string& path() const { return path_; }

 private:
  TemporaryFolder folder_;
  std::string path_;
  EnvironmentScope variable_;
};
