#pragma once
// The passwords of mail accounts (a project's SMTP account, its POP3
// mailboxes, a user's POP and SMTP accounts): plain on the objects, stored in
// the system's scrambled form, because the programs must present them to the
// mail servers. Neither form is ever written to a log.

#include "com/Bstr.h"
#include "flow/FillBase.h"
#include "flow/Type.h"

// The stored form of a plain password; "" for an empty or null one.
Bstr StoredPassword(const Bstr& plain);
// The plain password of a stored form; null for a text that is not a
// scrambled password, so that a reader can tell it from an empty one (the
// object's plain getter still gives "", its stored getter the null).
Bstr PlainPassword(const Bstr& stored);

// A column table's read of a stored password column, plain, and its send of a
// plain password in the stored form.
Bstr ReadPassword(IType& type, const char* column, ado::IRecordset* row);
void SendPassword(CFillBase& fill, IDbases* list, const char* name, const Bstr& plain);
