#pragma once
// What the client does when the database has ended its logon (idle for too
// long, or too old): the engine asks this object, from the thread whose call
// was refused; the logon dialog asks the logged-on user for his password
// again, on the GUI thread, which that thread waits for, and logs him on
// anew. The engine then runs the call once more, so that the open form's
// work goes on. One dialog at a time: a call refused while it is open is not
// renewed and fails as before.

#include "com/ComObject.h"
#include "enginedb/NLEngineDb.h"

class CLogonRenewal : public ComObjectRoot, public ILogonRenewal {
 public:
  using Interfaces = InterfaceList<ILogonRenewal>;

  HRESULT RenewLogon() override;

  // From now on the process's logon is renewed by a CLogonRenewal; Uninstall
  // ends that (a refused call fails as before).
  static void Install();
  static void Uninstall();

 private:
  // GUI thread: the dialog, and the logon. Never throws.
  bool AskAndLogOn();

  bool asking_ = false;  // GUI thread only
};
