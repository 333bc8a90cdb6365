#pragma once
// CArea (AreaObj): one telephone area code of a state, in Name. It answers
// no ISupportErrorInfo.

#include "flow/lookup/PlainRecord.h"

class CArea : public PlainRecord<IArea, false> {};
