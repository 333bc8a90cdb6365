#pragma once
// The duplicate check of an incoming message that the candidates and the
// inbox share: one procedure decides whether a stored record came from the
// message with this key (its Message-ID, or the digest of a message without
// one) or, for a record stored without a key, these three texts.

#include "flow/DbMethod.h"
#include "flow/FillBase.h"

// Runs `procedure` with "From", "To", "msgDate", "MessID" and the output "lResult";
// 1 when the procedure answers non-zero, 0 when it answers 0. Raises "Failed
// function <procedure>." when no answer came back: taking that for "already
// stored" would drop the message.
LONG IsMessageStored(DbMethod& db, CFillBase& fill, const char* procedure, const Bstr& from, const Bstr& to,
                     const Bstr& msgDate, const Bstr& messId);
