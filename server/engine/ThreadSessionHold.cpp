#include "server/engine/ThreadSessionHold.h"

#include "server/engine/EngineObjects.h"

CThreadSessionHold::CThreadSessionHold()
    : hold_(QueryTo<IBaseThreadSession>(
          engine::CreateObject<IBase>(CLSID_BaseObj, engine::kEmailConnector, "m_pIBase.CreateInstance()").Get())) {
  // Without it each call borrows a session of its own, as it would anyway.
  if (hold_) hold_->HoldThreadSession();
}

CThreadSessionHold::~CThreadSessionHold() {
  if (hold_) hold_->ReleaseThreadSession();
}
