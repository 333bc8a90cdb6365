/*
 * Opens or creates one registry key and writes number and text values to it, both setters passing
 * their write as a lambda through one guard.
 */
#include "setup/RegKeyWriter.h"

CRegKeyWriter::CRegKeyWriter(registry::Root root, const char* path) {
  try {
    key_ = registry::Key::Create(root, path);
  } catch (const registry::RegistryError&) {
    // No key: every write is dropped.
  }
}

template <class Write>
void CRegKeyWriter::Guard(Write write) {
  if (!key_) return;
  // An error ends this write alone; key_ stays set, so later writes are still tried.
  try {
    write(*key_);
  } catch (const registry::RegistryError&) {
  }
}

void CRegKeyWriter::SetDword(DWORD value, const char* name) {
  Guard([&](registry::Key& key) { key.SetDword(name, value); });
}

void CRegKeyWriter::SetString(const std::string& text, const char* name) {
  Guard([&](registry::Key& key) { key.SetString(name, text); });
}
