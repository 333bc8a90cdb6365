/*
 * Converts mail passwords between the plain and the stored form at the database boundary.
 */
#include "flow/projects/MailPassword.h"

#include "common/PasswordScramble.h"

Bstr StoredPassword(const Bstr& plain) { return Bstr(ScramblePassword(plain.str())); }

Bstr PlainPassword(const Bstr& stored) {
  auto plain = UnscramblePassword(stored.str());
  return plain ? Bstr(*plain) : Bstr::Null();
}

Bstr ReadPassword(IType& type, const char* column, ado::IRecordset* row) {
  Bstr stored;
  type.GetValField(column, row, &stored);
  return PlainPassword(stored);
}

// Takes the plain form and scrambles it here; passing an already stored form would scramble it
// twice.
void SendPassword(CFillBase& fill, IDbases* list, const char* name, const Bstr& plain) {
  fill.AddBSTRValue(list, StoredPassword(plain), name, CFillBase::kInput);
}
