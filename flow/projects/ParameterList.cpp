/*
 * Each call appends one entry to the list through the shared CFillBase and returns the same
 * object, so the order of a chain is the order of the parameters. The list is held by plain
 * pointer and must outlive the chain.
 */
#include "flow/projects/ParameterList.h"

#include "flow/projects/MailPassword.h"

ParameterList& ParameterList::Long(const char* name, LONG value) {
  fill_.AddLongValue(list_, value, name, CFillBase::kInput);
  return *this;
}

ParameterList& ParameterList::Short(const char* name, SHORT value) {
  fill_.AddShortValue(list_, value, name, CFillBase::kInput);
  return *this;
}

// Comparing with 0 avoids narrowing: 65536 cut to a short would be 0, but is sent as 1.
ParameterList& ParameterList::Flag(const char* name, LONG value) { return Short(name, value != 0 ? 1 : 0); }

ParameterList& ParameterList::Text(const char* name, const Bstr& value) {
  fill_.AddBSTRValue(list_, value, name, CFillBase::kInput);
  return *this;
}

ParameterList& ParameterList::LongText(const char* name, const Bstr& value) {
  fill_.AddChunkValue(list_, value, name, CFillBase::kInput);
  return *this;
}

ParameterList& ParameterList::Date(const char* name, DATE value) {
  fill_.AddDATEValue(list_, value, name, CFillBase::kInput);
  return *this;
}

// Scrambling happens before the value is listed, so the plain password never enters the parameter
// list.
ParameterList& ParameterList::Password(const char* name, const Bstr& plain) {
  return Text(name, StoredPassword(plain));
}

ParameterList& ParameterList::OutShort(const char* name) {
  fill_.AddShortValue(list_, 0, name, CFillBase::kOutput);
  return *this;
}

ParameterList& ParameterList::OutLong(const char* name) {
  fill_.AddLongValue(list_, 0, name, CFillBase::kOutput);
  return *this;
}
