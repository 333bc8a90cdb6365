#pragma once
// CLocation (LocationObj): a place within a state with its five-character
// ZIP code. A location loaded with the whole table also carries its state's
// id (State) and short name, and ParseName, the short name and the name
// joined by a comma. Mark is a marker for the caller. It answers no
// ISupportErrorInfo.

#include "flow/lookup/PlainRecord.h"

class CLocation : public PlainRecord<ILocation, false> {
 public:
  KV_IMPLEMENT_BSTR_PROPERTY(ZipCode, zipCode_)
  KV_IMPLEMENT_PROPERTY(LONG, Mark, mark_)
  KV_IMPLEMENT_PROPERTY(LONG, State, state_)
  KV_IMPLEMENT_BSTR_PROPERTY(ParseName, parseName_)
  KV_IMPLEMENT_BSTR_GET_STORED(ParseNameA, parseName_)
  KV_IMPLEMENT_BSTR_PROPERTY(ShortName, shortName_)

 private:
  Bstr zipCode_{""};
  LONG mark_ = 0;
  LONG state_ = 0;
  Bstr parseName_{""};
  Bstr shortName_{""};
};
