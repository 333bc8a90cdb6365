#pragma once
// CFillBase: builds the parameter lists of stored-procedure calls and reads
// the output values back. Output values are read by position: the engine
// fills the output list with one entry per output parameter, in order.

#include "enginedb/NLEngineDb.h"

class CFillBase {
 public:
  static constexpr SHORT kInput = 1;
  static constexpr SHORT kOutput = 2;

  void AddLongValue(IDbases* list, LONG value, const char* name, SHORT direction);
  void AddShortValue(IDbases* list, SHORT value, const char* name, SHORT direction);
  void AddBSTRValue(IDbases* list, const Bstr& value, const char* name, SHORT direction);
  void AddDblValue(IDbases* list, double value, const char* name, SHORT direction);
  void AddDATEValue(IDbases* list, DATE value, const char* name, SHORT direction);
  void AddChunkValue(IDbases* list, const Bstr& value, const char* name, SHORT direction);
  void AddImageValue(IDbases* list, const Variant& value, const char* name, SHORT direction);

  // The first output value when it is a 32-bit integer, else -1; also -1 for
  // an absent or empty list.
  LONG GetOutLong(IDbases* outputs);
  // The first output value as GetOutLong does; the second is stored in
  // `second` when it is a 32-bit integer, which is left alone otherwise.
  LONG GetOutLongPair(IDbases* outputs, LONG* second);
  // The first output value when it is a date, else 0.
  DATE GetOutDate(IDbases* outputs);
  // The first output value when it is a text, else the empty text.
  Bstr GetOutBSTR(IDbases* outputs);
  // The first output value when it is a boolean (true gives -1), else 0.
  LONG GetOutBOOL(IDbases* outputs);
  // The last output value when it is a 32-bit integer, else 0: the row
  // version a save procedure answers after the record's id.
  LONG GetOutRowVersion(IDbases* outputs);
  // The output value at a position; raises a text when it cannot be read.
  Variant OutputAt(IDbases* outputs, LONG position);
};
