/*
 * KV_REGISTRY is set as the member is built, before the body registers the libraries.
 */
#include "ScopedRegistry.h"

#include "testing/LibraryRegistration.h"

ScopedRegistry::ScopedRegistry(const std::string& folder, std::initializer_list<const char*> libraries)
    : variable_("KV_REGISTRY", folder + "/registry.reg") {
  for (const char* library : libraries) RegisterLibrary(library);
}
