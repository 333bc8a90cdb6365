#pragma once
// Who the database connections of this process act as: the role a
// connection with integrated security logs on as (the client's or the
// server's), the logon token of the user the client logged on, and who logs
// on again when that logon has ended.

#include <mutex>
#include <string>

#include "ado/ConnectionString.h"
#include "enginedb/NLEngineDb.h"

class CProcessIdentity {
 public:
  static CProcessIdentity& Instance();

  void SetServerProgram(bool server);
  // Sessions opened with another token are left to the pool: they are never
  // handed out for this one.
  void SetLogonToken(std::string token);
  std::string LogonToken() const;

  void SetLogonRenewal(ComPtr<ILogonRenewal> renewal);
  // Whether a call refused with the logon `refused` may have it renewed: the
  // call presented a logon and somebody renews it.
  bool MayRenewLogon(const std::string& refused) const;
  // Makes sure a logon other than `refused` is current: one renewed
  // meanwhile (by another thread's call), or a new one the renewal makes.
  // True when there is one.
  bool RenewLogon(const std::string& refused);

  // The identity, and the logon token it presents ("" for none).
  ado::SessionIdentity Current(std::string* token = nullptr) const;

  // The database roles of the two programs.
  static constexpr const char* kClientRole = "kv_client";
  static constexpr const char* kServerRole = "kv_server";
  // The setting through which a session presents its logon token.
  static constexpr const char* kTokenSetting = "kv.session";

 private:
  mutable std::mutex mutex_;
  bool server_ = false;
  std::string token_;
  ComPtr<ILogonRenewal> renewal_;
};
