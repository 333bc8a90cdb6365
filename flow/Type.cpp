/*
 * Reads one column of the current row into a caller's variable. Most readers first set the
 * default, then run their read inside Guard, where Value or Chunk fetches the data and a
 * ReadFailure marks what could not be fetched or converted. Guard alone decides whether that
 * failure becomes a TextError or is dropped, so the default must be in place before the read
 * starts.
 */
#include "flow/Type.h"

#include "common/MessageTable.h"

namespace {

// A column that could not be read.
struct ReadFailure {};

constexpr const char* kSourceFile = "Type";

}  // namespace

template <class Read>
void IType::Guard(const char* column, const char* method, int line, ado::IRecordset* rows, Read read) {
  try {
    if (!rows) throw ReadFailure{};
    // Only ReadFailure is handled here; other exceptions pass straight to the caller.
    read();
  } catch (const ReadFailure&) {
    LONG position = 0;
    // A null recordset has no position to ask for, so it raises here whatever the row.
    if (!rows || FAILED(rows->get_AbsolutePosition(&position)))
      throw TextError(MessageText(Msg::FailedFunction, "pRS->get_AbsolutePosition()"));
    // ADO reports an unknown position, BOF and EOF as negative numbers, so a failure there raises
    // as on row 1; on row 2 it is dropped.
    if (position <= 1) throw TextError(MessageText(Msg::ErrorGettingField, column, method, kSourceFile, line));
  }
}

Variant IType::Value(const char* column, ado::IRecordset* rows) {
  Variant value;
  if (FAILED(rows->GetFieldValue(Bstr(column), &value))) throw ReadFailure{};
  return value;
}

// The column's whole value in one chunk; empty when its size is 0.
Variant IType::Chunk(const char* column, ado::IRecordset* rows) {
  LONG size = 0;
  if (FAILED(rows->GetFieldActualSize(Bstr(column), &size))) throw ReadFailure{};
  Variant chunk;
  // A negative size skips the fetch too, and the callers' type tests then leave their empty result
  // as it is.
  if (size > 0 && FAILED(rows->GetFieldChunk(Bstr(column), size, &chunk))) throw ReadFailure{};
  return chunk;
}

// Both callers deal with NULL before coming here, so a failed conversion is a real read failure.
Bstr IType::TextOf(const Variant& value) {
  Variant text;
  if (FAILED(value.ChangeType(VT_BSTR, &text))) throw ReadFailure{};
  return text.bstrVal().UpToFirstZero();
}

LONG IType::IntegerOf(const Variant& value) {
  // Matches the stored type exactly and converts nothing: a decimal 7 gives 0 here but 7 from
  // GetValLong. A VT_UI2 of 300 (0x12C) gives 44 (0x2C).
  switch (value.vt()) {
    case VT_I4:
      return value.lVal();
    case VT_I2:
      return value.iVal();
    case VT_UI2:
      return static_cast<LONG>(value.integer() & 0xFF);  // the low byte, as the readers always took it
    default:
      return 0;
  }
}

void IType::GetValField(const char* column, ado::IRecordset* rows, Bstr* result) {
  *result = Bstr("");
  Guard(column, "IType::GetValField", __LINE__, rows, [&] {
    Variant value = Value(column, rows);
    if (value.IsNull()) return;
    *result = TextOf(value);
  });
}

void IType::GetValFieldNotNull(const char* column, ado::IRecordset* rows, Bstr* result) {
  // If a later row fails, the variable keeps what it held, such as the previous row's text when it
  // is reused in a loop.
  Guard(column, "IType::GetValField", __LINE__, rows, [&] {
    Variant value = Value(column, rows);
    *result = value.IsNull() ? Bstr("") : TextOf(value);
  });
}

void IType::GetValLong(const char* column, ado::IRecordset* rows, LONG* result) {
  *result = 0;
  Guard(column, "IType::GetValLong", __LINE__, rows, [&] {
    Variant value = Value(column, rows);
    if (value.IsNull()) return;
    Variant converted;
    // Text that is not a number fails here, so it raises on the first row and gives 0 on later
    // ones.
    if (FAILED(value.ChangeType(VT_I4, &converted))) throw ReadFailure{};
    *result = converted.lVal();
  });
}

void IType::GetLongValField(const char* column, ado::IRecordset* rows, Bstr* result) {
  *result = Bstr("");
  Guard(column, "IType::GetLongValField", __LINE__, rows, [&] {
    Variant chunk = Chunk(column, rows);
    // Unlike GetValField, the text is not cut at its first zero character.
    if (chunk.vt() == VT_BSTR) *result = chunk.bstrVal();
  });
}

void IType::GetBinaryValField(const char* column, ado::IRecordset* rows, Variant* result) {
  result->Clear();
  Guard(column, "IType::GetBinaryValField", __LINE__, rows, [&] {
    Variant chunk = Chunk(column, rows);
    if (chunk.vt() == VT_BYTE_ARRAY) *result = std::move(chunk);
  });
}

void IType::GetValDate(const char* column, ado::IRecordset* rows, DATE* result) {
  *result = 0;
  Guard(column, "IType::GetValDate", __LINE__, rows, [&] {
    Variant value = Value(column, rows);
    // Another type gives 0 without an error, even on the first row; only a failed fetch reaches
    // Guard's handler.
    if (value.vt() == VT_DATE) *result = value.date();
  });
}

void IType::GetValDouble(const char* column, ado::IRecordset* rows, double* result) {
  *result = 0;
  Guard(column, "IType::GetValDouble", __LINE__, rows, [&] {
    Variant value = Value(column, rows);
    // Integer and single-precision columns match neither branch and give 0.
    if (value.vt() == VT_R8)
      *result = value.dblVal();
    else if (value.vt() == VT_DECIMAL)
      *result = value.decVal().ToDouble();
  });
}

void IType::GetValInt(const char* column, ado::IRecordset* rows, SHORT* result) {
  // Reads at full width and then narrows, so 70000 becomes 4464 (70000 - 65536).
  LONG wide = 0;
  GetValInt(column, rows, &wide);
  *result = static_cast<SHORT>(wide);
}

void IType::GetValInt(const char* column, ado::IRecordset* rows, LONG* result) {
  *result = 0;
  Guard(column, "IType::GetValInt", __LINE__, rows, [&] { *result = IntegerOf(Value(column, rows)); });
}

void IType::GetValBOOL(const char* column, ado::IRecordset* rows, LONG* result) {
  *result = 0;
  Guard(column, "IType::GetValBOOL", __LINE__, rows, [&] {
    Variant value = Value(column, rows);
    // A true VARIANT_BOOL is -1, hence the mapping to 1; an integer column holding 1 gives 0.
    if (value.vt() == VT_BOOL) *result = value.boolVal() != 0 ? 1 : 0;
  });
}
