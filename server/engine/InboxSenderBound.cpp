/*
 * Keeps a running byte total per sender, begun from a figure stored in the database and raised by
 * each message let in. Take looks the lower-cased address up under the mutex, fetches the starting
 * figure at the first meeting, then decides and counts in one locked step.
 */
#include "server/engine/InboxSenderBound.h"

#include "com/Com.h"
#include "enginedb/NLEngineDb.h"
#include "server/engine/EngineObjects.h"
#include "text/Ascii.h"

namespace {

ComPtr<IDbases> NewList() {
  return engine::CreateObject<IDbases>(CLSID_DbasesObj, engine::kEmailConnector, "m_pIDbases.CreateInstance()");
}

}  // namespace

bool CInboxSenderBound::Take(const std::string& sender, std::int64_t bytes) {
  if (limit_ < 1) return true;
  const std::string key = text::LowerAscii(sender);
  std::unique_lock lock(mutex_);
  auto found = used_.find(key);
  if (found == used_.end()) {
    // The database is asked without the lock: the other senders' messages go on meanwhile.
    lock.unlock();
    const std::int64_t stored = StoredLastDay(key);
    lock.lock();
    // Another thread may have added this sender while the lock was off; emplace then keeps that
    // entry, so bytes already counted there are not lost.
    found = used_.emplace(key, stored).first;
  }
  // The total before this message decides: with a limit of 100 and 90 counted, a message of 50
  // goes in and makes 140, and the next is refused.
  if (found->second >= limit_) return false;
  found->second += bytes;
  return true;
}

std::int64_t CInboxSenderBound::Used(const std::string& sender) const {
  std::lock_guard lock(mutex_);
  auto found = used_.find(text::LowerAscii(sender));
  return found == used_.end() ? 0 : found->second;
}

std::int64_t CInboxSenderBound::StoredLastDay(const std::string& sender) {
  auto connection = engine::CreateObject<IBase>(CLSID_BaseObj, engine::kEmailConnector, "m_pIBase.CreateInstance()");
  auto in = NewList();
  auto out = NewList();
  ThrowIfFailed(in->AddBSTRValue(Bstr(sender), Bstr("from"), 1));
  ThrowIfFailed(in->AddDblValue(0, Bstr("bytes"), 2));
  ThrowIfFailed(connection->ExecStoredProcRecordsetNull(Bstr("msp_SInboxSenderBytes"), in.Get(), out.Get(), nullptr));
  Variant number;
  ThrowIfFailed(engine::FirstOutput(*out.Get()).ChangeType(VT_R8, &number));
  return static_cast<std::int64_t>(number.dblVal());
}
