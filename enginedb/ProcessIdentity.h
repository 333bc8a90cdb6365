#pragma once
// Who the database connections of this process act as: the role a
// connection with integrated security logs on as (the client's or the
// server's), and the logon token of the user the client logged on.

#include <mutex>
#include <string>

#include "ado/ConnectionString.h"

class CProcessIdentity {
 public:
  static CProcessIdentity& Instance();

  void SetServerProgram(bool server);
  // Sessions opened with another token are left to the pool: they are never
  // handed out for this one.
  void SetLogonToken(std::string token);
  std::string LogonToken() const;

  ado::SessionIdentity Current() const;

  // The database roles of the two programs.
  static constexpr const char* kClientRole = "kv_client";
  static constexpr const char* kServerRole = "kv_server";
  // The setting through which a session presents its logon token.
  static constexpr const char* kTokenSetting = "kv.session";

 private:
  mutable std::mutex mutex_;
  bool server_ = false;
  std::string token_;
};
