/*
 * Gives the typed reads one shared body: a method chooses the field reader's member function and
 * the value type, and Read calls it on the row and returns what was filled in. Password reads as
 * Text does, then unscrambles the result.
 */
#include "flow/projects/RowValues.h"

#include "flow/projects/MailPassword.h"

template <class T>
T RowValues::Read(void (IType::*reader)(const char*, ado::IRecordset*, T*), const char* column) const {
  // Starts as 0 or a default Bstr, so the value is defined whatever the reader does.
  T value{};
  (type_.*reader)(column, row_, &value);
  return value;
}

Bstr RowValues::Text(const char* column) const { return Read<Bstr>(&IType::GetValField, column); }
Bstr RowValues::LongText(const char* column) const { return Read<Bstr>(&IType::GetLongValField, column); }
LONG RowValues::Long(const char* column) const { return Read<LONG>(&IType::GetValLong, column); }
LONG RowValues::Int(const char* column) const { return Read<LONG>(&IType::GetValInt, column); }
// The type argument picks the GetValInt taken: LONG* in Int, SHORT* here.
SHORT RowValues::Short(const char* column) const { return Read<SHORT>(&IType::GetValInt, column); }
DATE RowValues::Date(const char* column) const { return Read<DATE>(&IType::GetValDate, column); }
LONG RowValues::Bool(const char* column) const { return Read<LONG>(&IType::GetValBOOL, column); }
Bstr RowValues::Password(const char* column) const { return PlainPassword(Text(column)); }
