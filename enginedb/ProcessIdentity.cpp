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

ado::SessionIdentity CProcessIdentity::Current() const {
  std::lock_guard lock(mutex_);
  ado::SessionIdentity identity{server_ ? kServerRole : kClientRole, {}};
  // The server acts as the server, never for an application user.
  if (!server_ && !token_.empty()) identity.settings.emplace_back(kTokenSetting, token_);
  return identity;
}
