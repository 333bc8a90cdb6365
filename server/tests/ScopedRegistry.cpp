#include "ScopedRegistry.h"

#include <stdlib.h>

#include "flow/testing/FlowTestEnvironment.h"

ScopedRegistry::ScopedRegistry(const std::string& folder, std::initializer_list<const char*> libraries) {
  if (const char* previous = getenv("KV_REGISTRY")) previous_ = previous;
  setenv("KV_REGISTRY", (folder + "/registry.reg").c_str(), 1);
  for (const char* library : libraries) FlowTestEnvironment::Register(library);
}

ScopedRegistry::~ScopedRegistry() {
  if (previous_)
    setenv("KV_REGISTRY", previous_->c_str(), 1);
  else
    unsetenv("KV_REGISTRY");
}
