#pragma once
// CRegKeyWriter: one registry key opened (created when missing) for the
// setup programs' values. Writes through a key that could not be opened are
// dropped without notice, as the installer expects of these programs.

#include <optional>
#include <string>

#include "com/Types.h"
#include "registry/Registry.h"

class CRegKeyWriter {
 public:
  CRegKeyWriter(registry::Root root, const char* path);

  void SetDword(DWORD value, const char* name);
  void SetString(const std::string& text, const char* name);

 private:
  template <class Write>
  void Guard(Write write);

  std::optional<registry::Key> key_;
};
