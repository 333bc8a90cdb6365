#include "server/engine/MailboxLock.h"

#include <cstdint>
#include <string>

namespace {

// FNV-1a over the account's identity, server and login compared without
// regard to case.
std::uint64_t AccountKey(std::string_view server, std::string_view login, int port) {
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&](std::string_view text) {
    for (char c : text) {
      unsigned char u = static_cast<unsigned char>(c);
      if (u >= 'A' && u <= 'Z') u = static_cast<unsigned char>(u - 'A' + 'a');
      hash = (hash ^ u) * 1099511628211ull;
    }
    hash = (hash ^ 0xFF) * 1099511628211ull;
  };
  add(server);
  add(login);
  add(std::to_string(port));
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

}  // namespace

CMailboxLock CMailboxLock::TryLock(std::string_view server, std::string_view login, int port) {
  ComPtr<IBase> connection;
  ThrowIfFailed(CreateInstance(CLSID_BaseObj, &connection));
  std::uint64_t key = AccountKey(server, login, port);
  auto in = NewList();
  auto out = NewList();
  ThrowIfFailed(in->AddLongValue(static_cast<LONG>(key >> 32), Bstr("key1"), 1));
  ThrowIfFailed(in->AddLongValue(static_cast<LONG>(key & 0xFFFFFFFFu), Bstr("key2"), 1));
  ThrowIfFailed(in->AddLongValue(0, Bstr("locked"), 2));
  ThrowIfFailed(connection->ExecStoredProcRecordsetNull(Bstr("pg_try_advisory_lock"), in.Get(), out.Get(), nullptr));
  Variant entry;
  ThrowIfFailed(out->Item(Variant(static_cast<LONG>(0)), &entry));
  ComPtr<IDbase> result = QueryTo<IDbase>(entry.pdispVal());
  if (!result) ThrowIfFailed(E_NOINTERFACE);
  Variant value;
  ThrowIfFailed(result->get_Value(&value));
  return CMailboxLock(std::move(connection), IsTrue(value));
}
