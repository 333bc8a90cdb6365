#include "flow/projects/MailPassword.h"

#include "common/PasswordScramble.h"

Bstr StoredPassword(const Bstr& plain) { return Bstr(ScramblePassword(plain.str())); }

Bstr PlainPassword(const Bstr& stored) {
  auto plain = UnscramblePassword(stored.str());
  return plain ? Bstr(*plain) : Bstr::Null();
}
