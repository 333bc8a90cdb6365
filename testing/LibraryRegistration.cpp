#include "LibraryRegistration.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "com/Com.h"

void RegisterLibrary(const std::string& libraryPath) {
  // Left loaded: the registered classes are created from it during the test.
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(library, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr) << libraryPath;
  ASSERT_EQ(registerServer(), S_OK) << libraryPath;
}
