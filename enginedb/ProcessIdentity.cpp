/*
 * Keeps the one identity shared by the connections of this process: program role, logon token and
 * renewal. Each access takes the mutex, so threads may read and change it at the same time.
 */
#include "enginedb/ProcessIdentity.h"

CProcessIdentity& CProcessIdentity::Instance() {
  static CProcessIdentity identity;
  return identity;
}

void CProcessIdentity::SetServerProgram(bool server) {
  std::lock_guard lock(mutex_);
  server_ = server;
}

void CProcessIdentity::SetLogonToken(std::string token) {
  std::lock_guard lock(mutex_);
  token_ = std::move(token);
}

std::string CProcessIdentity::LogonToken() const {
  std::lock_guard lock(mutex_);
  return token_;
}

void CProcessIdentity::SetLogonRenewal(ComPtr<ILogonRenewal> renewal) {
  std::lock_guard lock(mutex_);
  renewal_ = std::move(renewal);
}

bool CProcessIdentity::MayRenewLogon(const std::string& refused) const {
  std::lock_guard lock(mutex_);
  return !refused.empty() && renewal_;
}

bool CProcessIdentity::RenewLogon(const std::string& refused) {
  ComPtr<ILogonRenewal> renewal;
  {
    std::lock_guard lock(mutex_);
    // If "A" was refused and the token is now "B", another thread has renewed already and nobody
    // is asked again.
    if (!token_.empty() && token_ != refused) return true;
    renewal = renewal_;
  }
  // Called on a copied pointer with the mutex free: a renewal hands in its new token, and storing
  // that takes the same mutex, which is not recursive.
  if (!renewal || renewal->RenewLogon() != S_OK) return false;
  const std::string token = LogonToken();
  // S_OK alone is not enough; the token must really have changed.
  return !token.empty() && token != refused;
}

ado::SessionIdentity CProcessIdentity::Current(std::string* token) const {
  std::lock_guard lock(mutex_);
  ado::SessionIdentity identity{server_ ? kServerRole : kClientRole, {}};
  // The server acts as the server, never for an application user.
  const std::string presented = server_ ? std::string() : token_;
  if (!presented.empty()) identity.settings.emplace_back(kTokenSetting, presented);
  if (token) *token = presented;
  return identity;
}
