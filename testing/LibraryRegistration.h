#pragma once
// Registers a library in the registry KV_REGISTRY names, as the regsvr tool
// would: loads it and calls its DllRegisterServer. Fails the running test
// when the library cannot be loaded or refuses.

#include <string>

void RegisterLibrary(const std::string& libraryPath);
