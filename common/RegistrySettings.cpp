#include "common/RegistrySettings.h"

#include "common/PasswordScramble.h"
#include "common/SettingsNames.h"

namespace {
constexpr LONG kDefaultTimeout = 30;
constexpr LONG kMaxTimeout = 50;
}  // namespace

CRegistrySettings::CRegistrySettings(const char* keyPath, registry::Root root) : keyPath_(keyPath) {
  try {
    key_ = registry::Key::Create(root, keyPath_);
  } catch (const registry::RegistryError& error) {
    error_ = error.what();
  }
}

CRegistrySettings::~CRegistrySettings() = default;

template <class Action>
void CRegistrySettings::Guard(Action action) {
  if (!key_) return;
  try {
    action(*key_);
  } catch (const registry::RegistryError& error) {
    if (error_.empty()) error_ = error.what();
  }
}

const char* CRegistrySettings::GetString(const char* name) {
  buffer_.clear();
  Guard([&](registry::Key& key) {
    auto value = key.GetString(name);
    if (value && value->size() < kBufferSize) buffer_ = *value;
  });
  return buffer_.c_str();
}

DWORD CRegistrySettings::GetFlag(const char* name) {
  DWORD value = 1;
  Guard([&](registry::Key& key) { value = key.GetDword(name).value_or(1); });
  return value;
}

DWORD CRegistrySettings::GetDword(const char* name) {
  DWORD value = 0;
  Guard([&](registry::Key& key) { value = key.GetDword(name).value_or(0); });
  return value;
}

void CRegistrySettings::SetDword(DWORD value, const char* name) {
  Guard([&](registry::Key& key) { key.SetDword(name, value); });
}

void CRegistrySettings::SetString(const char* text, const char* name) {
  Guard([&](registry::Key& key) { key.SetString(name, text ? text : ""); });
}

Bstr CRegistrySettings::GetPassword(const char* name) {
  // Read past the 259-byte buffer: four digits per scrambled character.
  std::string stored;
  Guard([&](registry::Key& key) { stored = key.GetString(name).value_or(""); });
  return Bstr(UnscramblePassword(stored).value_or(""));
}

void CRegistrySettings::SetPassword(const Bstr& password, const char* name) {
  std::string stored = ScramblePassword(password.str());
  Guard([&](registry::Key& key) { key.SetString(name, stored); });
}

Bstr CRegistrySettings::GetSqlPwd() { return GetPassword(settings::kSqlPwd); }
void CRegistrySettings::SetSqlPwd(const Bstr& password) { SetPassword(password, settings::kSqlPwd); }
Bstr CRegistrySettings::GetCurrentPwd() { return GetPassword(settings::kCurrentPwd); }
void CRegistrySettings::SetCurrentPwd(const Bstr& password) { SetPassword(password, settings::kCurrentPwd); }

LONG CRegistrySettings::GetTimeout() {
  auto seconds = static_cast<LONG>(GetDword(settings::kTimeout));
  return seconds >= 1 && seconds <= kMaxTimeout ? seconds : kDefaultTimeout;
}

void CRegistrySettings::SetTimeout(DWORD seconds) { SetDword(seconds, settings::kTimeout); }
