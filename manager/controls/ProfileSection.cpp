/*
 * Reads and writes single values below one registry key of the current user, opening the key
 * afresh for each call so that no handle is held between calls. Registry errors end here: a caller
 * of a read sees just the value or its default, and a caller of a write is not told of a failure.
 */
#include "manager/controls/ProfileSection.h"

#include <cstdint>
#include <utility>

#include "registry/Registry.h"

namespace {
// Ends with a backslash because KeyPath appends the section name directly.
constexpr const char* kProfileRoot = "Software\\Zelt Software\\Manager\\";
}

CProfileSection::CProfileSection(std::string section) : section_(std::move(section)) {}

std::string CProfileSection::KeyPath() const { return kProfileRoot + section_; }

void CProfileSection::WriteInt(int value, const std::string& name) const {
  try {
    // A DWORD has no sign: -1 is stored as 4294967295, and the cast in GetInt turns it back into
    // -1.
    registry::Key::Create(registry::Root::CurrentUser, KeyPath()).SetDword(name, static_cast<std::uint32_t>(value));
  } catch (const registry::RegistryError&) {
  }
}

int CProfileSection::GetInt(const std::string& name, int defaultValue) const {
  try {
    auto key = registry::Key::Open(registry::Root::CurrentUser, KeyPath());
    // A key that is not there and a value that is not there both end as nullopt, so one test below
    // covers them.
    auto value = key ? key->GetDword(name) : std::nullopt;
    return value ? static_cast<int>(*value) : defaultValue;
  } catch (const registry::RegistryError&) {
    return defaultValue;
  }
}

void CProfileSection::WriteString(const std::string& value, const std::string& name) const {
  try {
    registry::Key::Create(registry::Root::CurrentUser, KeyPath()).SetString(name, value);
  } catch (const registry::RegistryError&) {
  }
}

std::string CProfileSection::GetString(const std::string& name, const std::string& defaultValue) const {
  try {
    auto key = registry::Key::Open(registry::Root::CurrentUser, KeyPath());
    auto value = key ? key->GetString(name) : std::nullopt;
    return value ? *value : defaultValue;
  } catch (const registry::RegistryError&) {
    return defaultValue;
  }
}
