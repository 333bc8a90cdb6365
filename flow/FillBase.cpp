/*
 * Wraps the engine's parameter lists so that callers work with exceptions and plain values instead
 * of HRESULTs. The Add methods turn a failed call into a ComError. The GetOut methods fetch an
 * entry through OutputAt and check its variant type without converting it, so a NULL or a value of
 * another type gives the method's fallback.
 */
#include "flow/FillBase.h"

#include "common/MessageTable.h"

namespace {

constexpr const char* kSourceFile = "FillBase";

void Append(HRESULT hr) { ThrowIfFailed(hr); }

}  // namespace

void CFillBase::AddLongValue(IDbases* list, LONG value, const char* name, SHORT direction) {
  Append(list->AddLongValue(value, Bstr(name), direction));
}

void CFillBase::AddShortValue(IDbases* list, SHORT value, const char* name, SHORT direction) {
  Append(list->AddShortValue(value, Bstr(name), direction));
}

void CFillBase::AddBSTRValue(IDbases* list, const Bstr& value, const char* name, SHORT direction) {
  Append(list->AddBSTRValue(value, Bstr(name), direction));
}

void CFillBase::AddDblValue(IDbases* list, double value, const char* name, SHORT direction) {
  Append(list->AddDblValue(value, Bstr(name), direction));
}

void CFillBase::AddDATEValue(IDbases* list, DATE value, const char* name, SHORT direction) {
  Append(list->AddDATEValue(value, Bstr(name), direction));
}

void CFillBase::AddChunkValue(IDbases* list, const Bstr& value, const char* name, SHORT direction) {
  Append(list->AddChunkValue(value, Bstr(name), direction));
}

void CFillBase::AddImageValue(IDbases* list, const Variant& value, const char* name, SHORT direction) {
  Append(list->AddImageValue(value, Bstr(name), direction));
}

// Goes from the list to an IDbase entry and then to its value. Each of the three steps raises its
// own text, so the message tells which one failed.
Variant CFillBase::OutputAt(IDbases* outputs, LONG position) {
  Variant item;
  if (FAILED(outputs->Item(Variant(position), &item)))
    throw TextError(MessageText(Msg::FailedGetItem, position, kSourceFile, __LINE__));
  // The entry arrives as a plain IDispatch; its value can be read only through IDbase.
  ComPtr<IDbase> entry = QueryTo<IDbase>(item.pdispVal());
  if (!entry) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IDbase"));
  Variant value;
  if (FAILED(entry->get_Value(&value)))
    throw TextError(MessageText(Msg::FailedFunction, "pIDbase->get_Value(&vValue)"));
  return value;
}

LONG CFillBase::GetOutLong(IDbases* outputs) {
  LONG count = 0;
  // Tested before OutputAt, which would raise a text where an absent or empty list should simply
  // give -1.
  if (!outputs || FAILED(outputs->get_Count(&count)) || count == 0) return -1;
  Variant value = OutputAt(outputs, 0);
  return value.vt() == VT_I4 ? value.lVal() : -1;
}

LONG CFillBase::GetOutRowVersion(IDbases* outputs) {
  LONG count = 0;
  if (!outputs || FAILED(outputs->get_Count(&count)) || count == 0) return 0;
  // With outputs 42 and 7 the count is 2, so position 1 is read and 7 returned. A list of one
  // entry gives that entry, the same one GetOutLong reads.
  Variant value = OutputAt(outputs, count - 1);
  return value.vt() == VT_I4 ? value.lVal() : 0;
}

// Needs a list that is present and holds two entries, since nothing is tested before reading.
// Outputs 42 and NULL return 42 and leave `second` as the caller set it, so the caller should give
// it a starting value.
LONG CFillBase::GetOutLongPair(IDbases* outputs, LONG* second) {
  Variant first = OutputAt(outputs, 0);
  Variant next = OutputAt(outputs, 1);
  if (next.vt() == VT_I4) *second = next.lVal();
  return first.vt() == VT_I4 ? first.lVal() : -1;
}

DATE CFillBase::GetOutDate(IDbases* outputs) {
  Variant value = OutputAt(outputs, 0);
  return value.vt() == VT_DATE ? value.date() : 0;
}

Bstr CFillBase::GetOutBSTR(IDbases* outputs) {
  Variant value = OutputAt(outputs, 0);
  return value.vt() == VT_BSTR ? value.bstrVal() : Bstr("");
}

LONG CFillBase::GetOutBOOL(IDbases* outputs) {
  Variant value = OutputAt(outputs, 0);
  return value.vt() == VT_BOOL ? value.boolVal() : 0;
}
