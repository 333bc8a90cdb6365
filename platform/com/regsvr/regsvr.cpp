// regsvr: registers (or with -u unregisters) the classes of a library in the
// user's registry by calling its DllRegisterServer / DllUnregisterServer.
//
//   regsvr [-u] [-s] library.so...

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "com/Com.h"

namespace {

using EntryPoint = HRESULT (*)();

void PrintUsage() { std::fprintf(stderr, "usage: regsvr [-u] [-s] library.so...\n"); }

// Runs one library's (un)registration; false on failure, with the reason printed.
bool Process(const std::string& path, bool unregister, bool silent) {
  // RTLD_NOW resolves the library's symbols at load time, so one with a missing dependency fails
  // here with a printed reason instead of part way through its registration.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // dlerror clears its message once it is read, so the text is kept in a variable and the call
    // is made only once.
    const char* reason = dlerror();
    std::fprintf(stderr, "regsvr: cannot load %s: %s\n", path.c_str(), reason ? reason : "unknown error");
    return false;
  }
  const char* entryName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, entryName));
  if (!entry) {
    std::fprintf(stderr, "regsvr: %s does not export %s\n", path.c_str(), entryName);
    return false;
  }
  HRESULT hr = entry();
  if (FAILED(hr)) {
    // Built on the same thread right after the failed call, so it can pick up the error text that
    // the entry point reported there.
    ComError error(hr);
    std::fprintf(stderr, "regsvr: %s in %s failed: %s\n", entryName, path.c_str(), error.ErrorMessage().c_str());
    return false;
  }
  if (!silent) std::printf("%s succeeded in %s.\n", entryName, path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool unregister = false;
  bool silent = false;
  std::vector<std::string> libraries;
  for (int i = 1; i < argc; ++i) {
    // Options may stand before or after the paths and apply to every library, because nothing is
    // loaded until the loop ends. A lone "-" counts as a path.
    if (std::strcmp(argv[i], "-u") == 0)
      unregister = true;
    else if (std::strcmp(argv[i], "-s") == 0)
      silent = true;
    else if (argv[i][0] == '-' && argv[i][1] != '\0') {
      PrintUsage();
      return 2;
    } else
      libraries.emplace_back(argv[i]);
  }
  if (libraries.empty()) {
    PrintUsage();
    return 2;
  }
  bool allSucceeded = true;
  // &= does not short-circuit, so the remaining libraries are still processed after one fails.
  for (const auto& library : libraries) allSucceeded &= Process(library, unregister, silent);
  return allSucceeded ? 0 : 1;
}
