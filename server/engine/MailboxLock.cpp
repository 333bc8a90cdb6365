#include "server/engine/MailboxLock.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "server/engine/EngineObjects.h"
#include "text/Ascii.h"

namespace {

constexpr int kPop3Port = 110;

// An address in an order where every IPv4 address comes before every IPv6
// one, each family in numeric order; IPv4-mapped IPv6 addresses count as IPv4.
struct SortableAddress {
  int family = AF_INET;
  std::array<unsigned char, 16> bytes{};
  std::string text;

  bool operator<(const SortableAddress& other) const {
    return family != other.family ? family == AF_INET : bytes < other.bytes;
  }
};

std::optional<SortableAddress> SortableFrom(const sockaddr* address) {
  SortableAddress result;
  char text[INET6_ADDRSTRLEN] = {};
  if (address->sa_family == AF_INET) {
    const in_addr& v4 = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    std::memcpy(result.bytes.data(), &v4, sizeof v4);
    ::inet_ntop(AF_INET, &v4, text, sizeof text);
  } else if (address->sa_family == AF_INET6) {
    const in6_addr& v6 = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    if (IN6_IS_ADDR_V4MAPPED(&v6)) {
      std::memcpy(result.bytes.data(), v6.s6_addr + 12, 4);
      ::inet_ntop(AF_INET, v6.s6_addr + 12, text, sizeof text);
    } else {
      result.family = AF_INET6;
      std::memcpy(result.bytes.data(), v6.s6_addr, 16);
      ::inet_ntop(AF_INET6, &v6, text, sizeof text);
    }
  } else {
    return std::nullopt;
  }
  result.text = text;
  return result;
}

// The first address of the server in the order above; nullopt when the name
// does not resolve.
std::optional<std::string> ResolvedAddress(const std::string& server) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (server.empty() || ::getaddrinfo(server.c_str(), nullptr, &hints, &found) != 0) return std::nullopt;
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
  std::optional<SortableAddress> first;
  for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
    std::optional<SortableAddress> address = SortableFrom(entry->ai_addr);
    if (address && (!first || *address < *first)) first = std::move(address);
  }
  if (!first) return std::nullopt;
  return first->text;
}

// FNV-1a over the account's identity, each part closed by a byte no text holds.
std::uint64_t AccountKey(const MailboxIdentity& identity) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&](std::string_view text) {
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ 0xFF) * 1099511628211ull;
  };
  add(identity.address);
  add(identity.login);
  add(std::to_string(identity.port));
  return hash;
}

ComPtr<IDbases> NewList() {
  ComPtr<IDbases> list;
  ThrowIfFailed(CreateInstance(CLSID_DbasesObj, &list));
  return list;
}

bool IsTrue(const Variant& value) {
  if (value.vt() == VT_BOOL) return value.boolVal() != VARIANT_FALSE;
  Variant number;
  return SUCCEEDED(value.ChangeType(VT_I4, &number)) && number.lVal() != 0;
}

// Calls one of the advisory-lock functions on the account's key and gives
// back its true/false answer.
bool CallWithKey(IBase& connection, const char* function, std::uint64_t key) {
  auto in = NewList();
  auto out = NewList();
  ThrowIfFailed(in->AddLongValue(static_cast<LONG>(key >> 32), Bstr("key1"), 1));
  ThrowIfFailed(in->AddLongValue(static_cast<LONG>(key & 0xFFFFFFFFu), Bstr("key2"), 1));
  ThrowIfFailed(in->AddLongValue(0, Bstr("answer"), 2));
  ThrowIfFailed(connection.ExecStoredProcRecordsetNull(Bstr(function), in.Get(), out.Get(), nullptr));
  return IsTrue(engine::FirstOutput(*out.Get()));
}

}  // namespace

MailboxIdentity IdentifyMailbox(std::string_view server, std::string_view login, int port) {
  std::string host = text::LowerAscii(server);
  std::optional<std::string> address = ResolvedAddress(host);
  return MailboxIdentity{text::LowerAscii(login), address ? *address : host, port == 0 ? kPop3Port : port};
}

CMailboxLock CMailboxLock::TryLock(std::string_view server, std::string_view login, int port) {
  ComPtr<IBase> connection;
  ThrowIfFailed(CreateInstance(CLSID_BaseObj, &connection));
  std::uint64_t key = AccountKey(IdentifyMailbox(server, login, port));
  bool held = CallWithKey(*connection.Get(), "pg_try_advisory_lock", key);
  return CMailboxLock(std::move(connection), key, held);
}

CMailboxLock::CMailboxLock(CMailboxLock&& other) noexcept
    : connection_(std::move(other.connection_)), key_(other.key_), held_(std::exchange(other.held_, false)) {}

// The lock is given back, and answered, before the connection goes: a
// connection going back to the pool is reset without waiting for the answer,
// which may come after the next session has asked for the mailbox on another.
CMailboxLock::~CMailboxLock() {
  if (!held_ || !connection_) return;
  try {
    CallWithKey(*connection_.Get(), "pg_advisory_unlock", key_);
  } catch (...) {
    // A connection lost has let the lock go already.
  }
}
