/*
 * Gives typed access to the values of one registry key and turns registry failures into defaults
 * and a kept error text. Live reads and all writes pass through Guard, which does nothing without
 * an open key; snapshot reads bypass it. The password and time-out methods build on these basic
 * reads and writes, and put unusable stored values right when reading.
 */
#include "common/RegistrySettings.h"

#include "common/PasswordScramble.h"
#include "common/SettingsNames.h"

namespace {
constexpr LONG kDefaultTimeout = 30;
constexpr LONG kMaxTimeout = 50;
}  // namespace

CRegistrySettings::CRegistrySettings(const char* keyPath, registry::Root root, SettingsReads reads)
    : keyPath_(keyPath) {
  try {
    if (reads == SettingsReads::Snapshot) {
      snapshot_ = registry::Key::Snapshot(root, keyPath_);
      key_ = registry::Key::Create(root, keyPath_, *snapshot_);
    } else {
      key_ = registry::Key::Create(root, keyPath_);
    }
  } catch (const registry::RegistryError& error) {
    // Without a key, Guard drops writes and live reads give defaults. A snapshot taken before the
    // key failed to open stays in place and still answers reads.
    key_.reset();
    error_ = error.what();
  }
}

CRegistrySettings::~CRegistrySettings() = default;

// Takes a snapshot just to learn whether that throws, then discards it.
std::string CRegistrySettings::FileError() {
  try {
    registry::Key::Snapshot(registry::Root::CurrentUser, "");
    return {};
  } catch (const registry::RegistryError& error) {
    return error.what();
  }
}

template <class Action>
void CRegistrySettings::Guard(Action action) {
  if (!key_) return;
  try {
    action(*key_);
  } catch (const registry::RegistryError& error) {
    // error_ is not cleared by a later success, so GetError may tell of a failure well before the
    // latest call.
    if (error_.empty()) error_ = error.what();
  }
}

std::optional<std::string> CRegistrySettings::ReadString(const char* name) {
  if (snapshot_) return snapshot_->GetString(name);
  std::optional<std::string> value;
  Guard([&](registry::Key& key) { value = key.GetString(name); });
  return value;
}

std::optional<DWORD> CRegistrySettings::ReadDword(const char* name) {
  if (snapshot_) return snapshot_->GetDword(name);
  std::optional<DWORD> value;
  Guard([&](registry::Key& key) { value = key.GetDword(name); });
  return value;
}

const char* CRegistrySettings::GetString(const char* name) {
  buffer_.clear();
  auto value = ReadString(name);
  // A long value is refused whole, not cut: 259 bytes are returned, 260 give an empty text.
  if (value && value->size() < kBufferSize) buffer_ = *value;
  return buffer_.c_str();
}

DWORD CRegistrySettings::GetFlag(const char* name) { return ReadDword(name).value_or(1); }

DWORD CRegistrySettings::GetDword(const char* name) { return ReadDword(name).value_or(0); }

void CRegistrySettings::SetDword(DWORD value, const char* name) {
  Guard([&](registry::Key& key) { key.SetDword(name, value); });
}

void CRegistrySettings::SetString(const char* text, const char* name) {
  // A null text is stored as an empty one.
  Guard([&](registry::Key& key) { key.SetString(name, text ? text : ""); });
}

Bstr CRegistrySettings::GetPassword(const char* name) {
  // Read past the 259-byte buffer: four digits per scrambled character.
  return Bstr(UnscramblePassword(ReadString(name).value_or("")).value_or(""));
}

// Stores the scrambled form, so a plain GetString on the same name returns scrambled text, not the
// password.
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
  // A missing value arrives as 0 and so gets the default too. A stored 50 is returned as 50, a
  // stored 51 as 30.
  return seconds >= 1 && seconds <= kMaxTimeout ? seconds : kDefaultTimeout;
}

// Stores the number unchecked; the range is applied on reading, so after storing 60, GetTimeout
// gives 30.
void CRegistrySettings::SetTimeout(DWORD seconds) { SetDword(seconds, settings::kTimeout); }

LONG CRegistrySettings::GetCommandTimeout() {
  auto seconds = static_cast<LONG>(GetDword(settings::kCommandTimeout));
  // Same rule with a wider range: 3600 is kept, 3601 gives 30.
  return seconds >= 1 && seconds <= kMaxCommandTimeout ? seconds : kDefaultCommandTimeout;
}

void CRegistrySettings::SetCommandTimeout(DWORD seconds) { SetDword(seconds, settings::kCommandTimeout); }
