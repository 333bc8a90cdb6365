#pragma once
// Conversions between PostgreSQL's text form of a value and Variant.

#include <libpq-fe.h>

#include <optional>
#include <string>
#include <string_view>

#include "ado/AdoTypes.h"
#include "com/Variant.h"

namespace ado {

// The Variant for a value of the given type as the server sent it in text form.
Variant VariantFromPg(Oid type, std::string_view text);
// The ADO data type a column of that PostgreSQL type reports.
DataTypeEnum AdoTypeOf(Oid type);
// Decoded bytes of a bytea value in the server's hex text form.
std::string DecodeBytea(std::string_view text);
bool IsByteaType(Oid type);
bool IsVoidType(Oid type);

// A value converted for sending as the given ADO type: text for the server,
// or nullopt for NULL. Byte arrays come back as their raw bytes (sent in
// binary form). Throws AdoError when the value does not fit the type.
std::optional<std::string> PgTextFromVariant(const Variant& value, DataTypeEnum type);

inline constexpr Oid kByteaOid = 17;

}  // namespace ado
