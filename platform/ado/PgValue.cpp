/*
 * Converts column values from PostgreSQL's text form into Variants, and Variants into the text
 * sent as parameters. Reading goes by the column's type OID through VariantFromPg, with separate
 * parsers for dates, clock times and bytea; a date that has no DATE form is handed over as text.
 * Sending goes through PgTextFromVariant, which first brings the value to the variant type that
 * belongs to the ADO type and then has TextOf write it. The functions share no state.
 */
#include "ado/PgValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ado/AdoError.h"
#include "com/OleDate.h"

namespace ado {
namespace {

// Type OIDs fixed by PostgreSQL's catalog.
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kChar = 18,
  kName = 19,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestampTz = 1184,
  kNumeric = 1700,
  kVoid = 2278,
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "HH:MM:SS[.ffffff]" into seconds of the day.
std::optional<double> ParseClock(std::string_view text) {
  int hour = 0, minute = 0;
  double second = 0;
  // sscanf needs a terminating zero, which a string_view does not promise.
  std::string copy(text);
  if (std::sscanf(copy.c_str(), "%d:%d:%lf", &hour, &minute, &second) != 3) return std::nullopt;
  // Fractions are rounded to whole seconds: "09:15:02.5" gives 32400 + 900 + 3 = 33303.
  return hour * 3600.0 + minute * 60.0 + std::round(second);
}

// ISO dates and timestamps ("2011-04-01", "2011-04-01 09:15:02.5", with an
// offset for timestamptz, which is turned into local time).
Variant DateFromIso(std::string_view text, bool withZone) {
  // DATE has no infinity and these years do not fit it, so the caller gets the server's text
  // instead of a date.
  if (text == "infinity" || text == "-infinity" || text.find("BC") != std::string_view::npos)
    return Variant(std::string(text));
  int year = 0, month = 0, day = 0;
  std::string copy(text);
  if (std::sscanf(copy.c_str(), "%d-%d-%d", &year, &month, &day) != 3) return Variant(copy);
  double seconds = 0;
  std::size_t space = text.find(' ');
  if (space != std::string_view::npos) {
    std::string_view clock = text.substr(space + 1);
    // The search runs on the part after the blank, so the hyphens of the date cannot be taken for
    // an offset's sign.
    std::size_t zone = withZone ? clock.find_first_of("+-", 1) : std::string_view::npos;
    seconds = ParseClock(clock.substr(0, zone)).value_or(0);
    if (zone != std::string_view::npos) {
      int zoneHours = 0, zoneMinutes = 0;
      std::string offset(clock.substr(zone + 1));
      // An offset may be hours only, as in "+02"; the minutes then keep their 0.
      std::sscanf(offset.c_str(), "%d:%d", &zoneHours, &zoneMinutes);
      int sign = clock[zone] == '-' ? -1 : 1;
      // The clock reading is first taken as if it were UTC, then the offset is subtracted:
      // 09:15:02+02 is the instant 07:15:02 UTC. timegm is used because mktime would apply this
      // machine's zone as well.
      std::tm utc{};
      utc.tm_year = year - 1900;
      utc.tm_mon = month - 1;
      utc.tm_mday = day;
      std::time_t instant =
          timegm(&utc) + static_cast<std::time_t>(seconds) - sign * (zoneHours * 3600 + zoneMinutes * 60);
      return Variant::FromDate(DateFromTimeT(instant));
    }
  }
  // A date that cannot be expressed as a DATE is returned as text, like one that could not be
  // parsed.
  auto date = DateFromParts(year, month, day);
  if (!date) return Variant(copy);
  // In a DATE the fraction counts away from zero even when the day is negative: 06:00 on
  // 1899-12-29 is -1.25, not -0.75. So the time is subtracted for days below zero.
  return Variant::FromDate(*date + (*date >= 0 ? seconds : -seconds) / 86400.0);
}

// Writes year first, which the server reads the same way under any DateStyle. A date that
// DateToParts cannot split throws, so no made-up date is sent.
std::string FormatDate(DATE date) {
  auto parts = DateToParts(date);
  if (!parts) throw AdoError(kCommandSource, "Date value out of range.");
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts->year, parts->month, parts->day, parts->hour,
                parts->minute, parts->second);
  return text;
}

// The variant type a value is brought to before it is written as text. Several ADO types share
// one, since the text for the server is the same: the four date and time types all go as VT_DATE.
VARTYPE VariantTypeFor(DataTypeEnum type) {
  switch (type) {
    case adSmallInt:
      return VT_I2;
    case adInteger:
      return VT_I4;
    case adBigInt:
      return VT_I8;
    case adSingle:
      return VT_R4;
    case adDouble:
    case adCurrency:
      return VT_R8;
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp:
      return VT_DATE;
    case adBoolean:
      return VT_BOOL;
    case adDecimal:
    case adNumeric:
      return VT_DECIMAL;
    case adTinyInt:
      return VT_I1;
    case adUnsignedTinyInt:
      return VT_UI1;
    case adBSTR:
    case adChar:
    case adVarChar:
    case adLongVarChar:
    case adVarWChar:
    case adLongVarWChar:
      return VT_BSTR;
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
      return VT_BYTE_ARRAY;
    default:
      return VT_EMPTY;  // send as the value is
  }
}

std::string TextOf(const Variant& value) {
  switch (value.vt()) {
    case VT_BOOL:
      return value.boolVal() ? "true" : "false";
    case VT_DATE:
      return FormatDate(value.date());
    case VT_R8:
    case VT_R4: {
      char text[40];
      // Seventeen significant digits are enough for a double to be read back as exactly the same
      // number.
      std::snprintf(text, sizeof text, "%.17g", value.dblVal());
      return text;
    }
    case VT_BSTR:
      return value.bstrVal().UpToFirstZero().str();  // the server's text holds no zero character
    case VT_BYTE_ARRAY:
      // The bytes go out undecorated, without hex or escapes, and so may contain zeros; the caller
      // must send them with their length and in binary form.
      return std::string(value.bytes().begin(), value.bytes().end());
    default:
      return VariantToText(value);
  }
}

}  // namespace

bool IsByteaType(Oid type) { return type == kBytea; }
bool IsVoidType(Oid type) { return type == kVoid; }

std::string DecodeBytea(std::string_view text) {
  std::string bytes;
  if (text.substr(0, 2) == "\\x") {
    bytes.reserve((text.size() - 2) / 2);
    // Two digits make a byte: "\x4869" gives 4 * 16 + 8 = 72 and 6 * 16 + 9 = 105, the text "Hi".
    for (std::size_t i = 2; i + 1 < text.size(); i += 2)
      bytes += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
    return bytes;
  }
  // The older escape form.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The doubled backslash must be tested before the octal form, which would otherwise take the
    // second backslash for a digit.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size()) {
      // Three octal digits make a byte: \101 is 64 + 0 + 1 = 65, the letter A.
      bytes += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

Variant VariantFromPg(Oid type, std::string_view text) {
  // The strto functions read up to a terminating zero, so they need a string of their own.
  std::string copy(text);
  switch (type) {
    case kBool:
      return Variant::FromBool(text == "t");
    case kInt2:
      return Variant(static_cast<std::int16_t>(std::strtol(copy.c_str(), nullptr, 10)));
    case kInt4:
      return Variant(static_cast<std::int32_t>(std::strtol(copy.c_str(), nullptr, 10)));
    case kInt8:
      return Variant::FromInt64(std::strtoll(copy.c_str(), nullptr, 10));
    case kOid:
      // An OID is unsigned and can reach 4294967295, more than a 32-bit signed integer holds,
      // hence the 64-bit parse.
      return Variant::FromInteger(VT_UI4, std::strtoll(copy.c_str(), nullptr, 10));
    case kFloat4: {
      Variant value;
      Variant(std::strtod(copy.c_str(), nullptr)).ChangeType(VT_R4, &value);
      return value;
    }
    case kFloat8:
      return Variant(std::strtod(copy.c_str(), nullptr));
    case kNumeric: {
      if (auto decimal = Decimal::Parse(text)) return Variant(*decimal);
      return Variant(std::strtod(copy.c_str(), nullptr));  // NaN or beyond DECIMAL
    }
    case kDate:
    case kTimestamp:
      return DateFromIso(text, false);
    case kTimestampTz:
      return DateFromIso(text, true);
    case kTime:
      // A time alone is the fraction of day zero: 06:00:00 is 21600 / 86400 = 0.25.
      return Variant::FromDate(ParseClock(text).value_or(0) / 86400.0);
    case kBytea: {
      std::string bytes = DecodeBytea(text);
      return Variant::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    case kVoid:
      return Variant();
    default:
      // Types without a case of their own arrive as the text the server wrote; AdoTypeOf reports
      // adVarChar for those it does not list.
      return Variant(Bstr(std::move(copy)));
  }
}

DataTypeEnum AdoTypeOf(Oid type) {
  switch (type) {
    case kBool:
      return adBoolean;
    case kInt2:
      return adSmallInt;
    case kInt4:
      return adInteger;
    case kInt8:
      return adBigInt;
    case kFloat4:
      return adSingle;
    case kFloat8:
      return adDouble;
    case kNumeric:
      return adNumeric;
    case kDate:
      return adDBDate;
    case kTime:
      return adDBTime;
    case kTimestamp:
    case kTimestampTz:
      return adDBTimeStamp;
    case kBytea:
      return adLongVarBinary;
    case kText:
      return adLongVarChar;
    case kChar:
    case kBpchar:
      return adChar;
    default:
      return adVarChar;
  }
}

// A value that already has the wanted type, or whose ADO type asks for none, is written as it is.
// Otherwise it is converted first, so a value that does not fit the declared type fails here and
// not on the server.
std::optional<std::string> PgTextFromVariant(const Variant& value, DataTypeEnum type) {
  // An empty Variant is sent as NULL too, whereas an empty string is not: it goes out as text of
  // length zero.
  if (value.vt() == VT_NULL || value.vt() == VT_EMPTY) return std::nullopt;
  VARTYPE wanted = VariantTypeFor(type);
  if (wanted == VT_EMPTY || wanted == value.vt()) return TextOf(value);
  Variant converted;
  if (FAILED(value.ChangeType(wanted, &converted)))
    throw AdoError(kCommandSource, "Application uses a value of the wrong type for the current operation.");
  return TextOf(converted);
}

}  // namespace ado
