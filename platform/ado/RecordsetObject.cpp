/*
 * Serves the rows of a finished query result from memory, with a cursor that moves forward or back
 * to the first row. Field calls look the column up by name or position, check that there is a
 * current row, and convert the server's text only when a value is asked for. Whether result_ is
 * set is what tells open from closed, so methods test it before they use the result. Moving the
 * cursor also resets how far each long value has been read in chunks.
 */
#include "ado/RecordsetObject.h"

#include <algorithm>

#include "ado/AdoError.h"
#include "ado/PgValue.h"
#include "text/Ascii.h"

namespace ado {

CRecordset::CRecordset(PGresultPtr result) : result_(std::move(result)) {
  rowCount_ = PQntuples(result_.get());
  int fields = PQnfields(result_.get());
  // Columns are entered from last to first so that, when names repeat, the first one wins: with
  // "id" at positions 0 and 3 the map ends up holding 0. The others can still be read by position.
  for (int column = fields - 1; column >= 0; --column)
    columns_[text::LowerAscii(PQfname(result_.get(), column))] = column;
  chunkOffsets_.assign(static_cast<std::size_t>(fields), 0);
}

HRESULT CRecordset::Closed() const {
  return ReportError(kRecordsetSource, "Operation is not allowed when the object is closed.", adErrObjectClosed);
}

HRESULT CRecordset::NoCurrentRow() const {
  return ReportError(kRecordsetSource,
                     "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                     "requires a current record.",
                     adErrNoCurrentRecord);
}

HRESULT CRecordset::NoSuchField() const {
  return ReportError(kRecordsetSource,
                     "Item cannot be found in the collection corresponding to the requested name or ordinal.",
                     adErrItemNotFound);
}

// Reports the error itself before returning -1, so callers pass on adErrItemNotFound without
// reporting again.
int CRecordset::FindColumn(const Bstr& name) const {
  auto found = columns_.find(text::LowerAscii(name.str()));
  if (found != columns_.end()) return found->second;
  NoSuchField();
  return -1;
}

// The order of the checks decides which error a caller sees: closed, then unknown field, then no
// current row. Since columns_ outlives Close, a name could still be found on a closed object
// without the first check.
HRESULT CRecordset::LocateField(const Bstr& name, int* column) const {
  if (!result_) return Closed();
  *column = FindColumn(name);
  if (*column < 0) return adErrItemNotFound;
  if (!HasCurrentRow()) return NoCurrentRow();
  return S_OK;
}

// Makes the same checks for a position, and after S_OK the index can go straight to ValueAt.
HRESULT CRecordset::LocateFieldAt(LONG index) const {
  if (!result_) return Closed();
  if (index < 0 || index >= PQnfields(result_.get())) return NoSuchField();
  if (!HasCurrentRow()) return NoCurrentRow();
  return S_OK;
}

// Cursor moves go through here so that chunked reading starts afresh on the new row. An offset
// left from the previous row would skip the start of the next value.
void CRecordset::SetRow(int row) {
  row_ = row;
  std::fill(chunkOffsets_.begin(), chunkOffsets_.end(), 0);
}

HRESULT CRecordset::get_EOF(VARIANT_BOOL* atEnd) {
  if (!atEnd) return E_POINTER;
  if (!result_) return Closed();
  *atEnd = row_ >= rowCount_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// An empty recordset reports BOF wherever the cursor stands.
HRESULT CRecordset::get_BOF(VARIANT_BOOL* atStart) {
  if (!atStart) return E_POINTER;
  if (!result_) return Closed();
  *atStart = row_ < 0 || rowCount_ == 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CRecordset::MoveNext() {
  if (!result_) return Closed();
  // Stepping off the last row succeeds and sets EOF; only the next call fails. With three rows
  // row_ may reach 3, but not 4.
  if (row_ >= rowCount_) return NoCurrentRow();
  SetRow(row_ + 1);
  return S_OK;
}

HRESULT CRecordset::MoveFirst() {
  if (!result_) return Closed();
  // This succeeds on an empty result too; row 0 is then already at the end, so EOF is true.
  SetRow(0);
  return S_OK;
}

HRESULT CRecordset::get_AbsolutePosition(LONG* position) {
  if (!position) return E_POINTER;
  if (!result_) return Closed();
  // Tested first, because an empty result would otherwise be reported as standing at EOF or BOF.
  if (rowCount_ == 0)
    *position = adPosUnknown;
  else if (row_ < 0)
    *position = adPosBOF;
  else if (row_ >= rowCount_)
    *position = adPosEOF;
  else
    *position = row_ + 1;
  return S_OK;
}

HRESULT CRecordset::get_RecordCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!result_) return Closed();
  *count = rowCount_;
  return S_OK;
}

// The one property that can be read after Close without an error.
HRESULT CRecordset::get_State(LONG* state) {
  if (!state) return E_POINTER;
  *state = result_ ? adStateOpen : adStateClosed;
  return S_OK;
}

HRESULT CRecordset::Close() {
  // Closing a second time is an error, not a silent success.
  if (!result_) return Closed();
  result_.reset();
  return S_OK;
}

HRESULT CRecordset::get_FieldCount(LONG* count) {
  if (!count) return E_POINTER;
  if (!result_) return Closed();
  *count = PQnfields(result_.get());
  return S_OK;
}

HRESULT CRecordset::GetFieldName(LONG index, Bstr* name) {
  if (!name) return E_POINTER;
  if (!result_) return Closed();
  if (index < 0 || index >= PQnfields(result_.get())) return NoSuchField();
  *name = Bstr(PQfname(result_.get(), index));
  return S_OK;
}

// The type belongs to the column, so no current row is needed and the call works on an empty
// result.
HRESULT CRecordset::GetFieldType(const Bstr& name, LONG* type) {
  if (!type) return E_POINTER;
  if (!result_) return Closed();
  int column = FindColumn(name);
  if (column < 0) return adErrItemNotFound;
  *type = AdoTypeOf(PQftype(result_.get(), column));
  return S_OK;
}

HRESULT CRecordset::GetFieldValue(const Bstr& name, Variant* value) {
  if (!value) return E_POINTER;
  int column = 0;
  if (HRESULT hr = LocateField(name, &column); FAILED(hr)) return hr;
  *value = ValueAt(column);
  return S_OK;
}

HRESULT CRecordset::GetFieldValueAt(LONG index, Variant* value) {
  if (!value) return E_POINTER;
  if (HRESULT hr = LocateFieldAt(index); FAILED(hr)) return hr;
  *value = ValueAt(index);
  return S_OK;
}

// The caller must have checked the row and column. NULL is tested first because libpq returns an
// empty string for it, which would look like a real value.
Variant CRecordset::ValueAt(int column) const {
  if (PQgetisnull(result_.get(), row_, column)) return Variant::Null();
  return VariantFromPg(PQftype(result_.get(), column),
                       std::string_view(PQgetvalue(result_.get(), row_, column),
                                        static_cast<std::size_t>(PQgetlength(result_.get(), row_, column))));
}

// Decodes or copies the whole value at each call, and GetFieldChunk calls it for every chunk.
std::string CRecordset::RawBytes(int column) const {
  std::string_view text(PQgetvalue(result_.get(), row_, column),
                        static_cast<std::size_t>(PQgetlength(result_.get(), row_, column)));
  return IsByteaType(PQftype(result_.get(), column)) ? DecodeBytea(text) : std::string(text);
}

HRESULT CRecordset::GetFieldActualSize(const Bstr& name, LONG* size) {
  if (!size) return E_POINTER;
  int column = 0;
  if (HRESULT hr = LocateField(name, &column); FAILED(hr)) return hr;
  if (PQgetisnull(result_.get(), row_, column)) {
    *size = 0;
    return S_OK;
  }
  // The length counts bytes, not characters. For binary data "\x4869" is 6 long and gives (6 - 2)
  // / 2 = 2.
  int length = PQgetlength(result_.get(), row_, column);
  // Hex text of binary data is "\x" and two digits a byte.
  *size = IsByteaType(PQftype(result_.get(), column)) ? (length - 2) / 2 : length;
  return S_OK;
}

HRESULT CRecordset::GetFieldChunk(const Bstr& name, LONG length, Variant* chunk) {
  if (!chunk) return E_POINTER;
  // Refused before the cast below, which would turn a negative length into a huge one.
  if (length < 0)
    return ReportError(
        kRecordsetSource,
        "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another.",
        adErrInvalidArgument);
  int column = 0;
  if (HRESULT hr = LocateField(name, &column); FAILED(hr)) return hr;
  // A reference, so that the advance below is remembered for the next call. Each column has its
  // own offset, and two long fields can be read in turns.
  std::size_t& offset = chunkOffsets_[static_cast<std::size_t>(column)];
  // NULL is treated as no bytes, so both NULL and an empty value give VT_NULL at the first call.
  std::string bytes = PQgetisnull(result_.get(), row_, column) ? std::string() : RawBytes(column);
  if (offset >= bytes.size()) {
    *chunk = Variant::Null();
    return S_OK;
  }
  // substr shortens the last piece: 10 bytes read 4 at a time come as 4, 4 and 2, and then
  // VT_NULL. A length of 0 gives an empty piece and leaves the offset where it is.
  std::string piece = bytes.substr(offset, static_cast<std::size_t>(length));
  offset += piece.size();
  if (IsByteaType(PQftype(result_.get(), column)))
    *chunk = Variant::FromBytes(std::vector<std::uint8_t>(piece.begin(), piece.end()));
  else
    *chunk = Variant(Bstr(std::move(piece)));
  return S_OK;
}

}  // namespace ado
