#pragma once
// CRegistrySettings: one registry key with typed reads and writes and the two
// scrambled password values. It opens (creating) its key on construction;
// reads give defaults and writes are dropped when the key cannot be opened.
// Nothing is cached: every read goes to the registry.

#include <optional>
#include <string>

#include "com/Bstr.h"
#include "com/Types.h"
#include "registry/Registry.h"

// Live: every read goes to the registry. Snapshot: the values are read once,
// at construction, so several reads agree with each other (and cost one look
// at the file); writes still go to the registry.
enum class SettingsReads { Live, Snapshot };

class CRegistrySettings {
 public:
  CRegistrySettings(const char* keyPath, registry::Root root = registry::Root::CurrentUser,
                    SettingsReads reads = SettingsReads::Live);
  virtual ~CRegistrySettings();

  // A string value in the object's buffer: valid until the next GetString.
  // Empty when missing, not a string, or longer than 259 bytes.
  const char* GetString(const char* name);
  // A DWORD value; 1 when it cannot be read.
  DWORD GetFlag(const char* name);
  // A DWORD value; 0 when it cannot be read.
  DWORD GetDword(const char* name);
  void SetDword(DWORD value, const char* name);
  void SetString(const char* text, const char* name);

  Bstr GetSqlPwd();
  void SetSqlPwd(const Bstr& password);
  Bstr GetCurrentPwd();
  void SetCurrentPwd(const Bstr& password);

  // "Timeout" when it lies in 1..50, else 30.
  LONG GetTimeout();
  void SetTimeout(DWORD seconds);
  // "CommandTimeout", the seconds a database statement may run, when it lies
  // in 1..kMaxCommandTimeout, else kDefaultCommandTimeout: a statement never
  // runs without one.
  LONG GetCommandTimeout();
  void SetCommandTimeout(DWORD seconds);
  static constexpr LONG kDefaultCommandTimeout = 30;
  static constexpr LONG kMaxCommandTimeout = 3600;

  // False when the key could not be opened; GetError() then says why.
  bool IsOpen() const { return key_.has_value(); }
  const std::string& GetError() const { return error_; }

  // Why the registry file cannot be read: its path and what is wrong with it
  // (a key nested too deep, too large, unreadable, damaged); "" when it can.
  // A store on such a file gives its defaults and drops its writes.
  static std::string FileError();

 private:
  static constexpr std::size_t kBufferSize = 260;

  Bstr GetPassword(const char* name);
  void SetPassword(const Bstr& password, const char* name);
  // Runs a registry call, keeping the first failure text instead of raising it.
  template <class Action>
  void Guard(Action action);
  std::optional<std::string> ReadString(const char* name);
  std::optional<DWORD> ReadDword(const char* name);

  const char* keyPath_;
  std::string buffer_;
  std::optional<registry::Key> key_;
  std::optional<registry::KeySnapshot> snapshot_;
  std::string error_;
};
