#include "convert/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "text/Ascii.h"
#include "text/Utf8.h"

namespace kvconvert {
namespace {

constexpr std::string_view kUtf8Bom("\xEF\xBB\xBF", 3);

// Windows-1252 0x80 … 0x9F; the rest of the upper half is ISO-8859-1.
constexpr char16_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsOneOf(std::string_view label, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (label == name) return true;
  return false;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
    text.remove_suffix(1);
  return std::string(text);
}

std::optional<std::string> DecodeWithIconv(std::string_view bytes, const std::string& label) {
  for (char c : label) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':';
    if (!allowed) return std::nullopt;
  }
  iconv_t converter = ::iconv_open("UTF-8", label.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string result;
  std::vector<char> buffer(16384);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    std::size_t done = ::iconv(converter, &in, &inLeft, &out, &outLeft);
    result.append(buffer.data(), buffer.size() - outLeft);
    if (done != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // A byte the set does not define, or a sequence cut at the end.
    text::AppendUtf8(result, text::kReplacementCharacter);
    if (errno == EINVAL) break;
    ++in;
    --inLeft;
  }
  ::iconv_close(converter);
  return result;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    if (!text::DecodeUtf8(bytes, pos)) return false;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      result += c;
    else if (byte < 0xA0)
      text::AppendUtf8(result, kWindows1252High[byte - 0x80]);
    else
      text::AppendUtf8(result, byte);
  }
  return result;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string result;
  result.reserve(bytes.size());
  auto unitAt = [&](std::size_t i) -> char32_t {
    auto first = static_cast<unsigned char>(bytes[i]);
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (char32_t{first} << 8 | second) : (char32_t{second} << 8 | first);
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    char32_t unit = unitAt(i);
    i += 2;
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
      char32_t low = unitAt(i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        i += 2;
        text::AppendUtf8(result, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        continue;
      }
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = text::kReplacementCharacter;
    text::AppendUtf8(result, unit);
  }
  if (i < bytes.size()) text::AppendUtf8(result, text::kReplacementCharacter);
  return result;
}

std::string RepairUtf8(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t start = pos;
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      result += bytes[pos++];
    } else if (text::DecodeUtf8(bytes, pos)) {
      result.append(bytes.substr(start, pos - start));
    } else {
      text::AppendUtf8(result, text::kReplacementCharacter);
      ++pos;
    }
  }
  return result;
}

std::string DecodePlainText(std::string_view bytes) {
  if (bytes.substr(0, 3) == kUtf8Bom) return RepairUtf8(bytes.substr(3));
  if (bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
  if (IsUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

std::optional<std::string> DecodeCharset(std::string_view bytes, std::string_view label) {
  std::string name = text::LowerAscii(Trim(label));
  if (IsOneOf(name, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"}))
    return RepairUtf8(bytes.substr(0, 3) == kUtf8Bom ? bytes.substr(3) : bytes);
  if (IsOneOf(name, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1",
                     "iso_8859-1:1987", "iso-ir-100", "latin1", "l1", "csisolatin1", "ibm819", "cp819", "us-ascii",
                     "ascii", "ansi_x3.4-1968", "iso-8859-15-as-1252"}))
    return Windows1252ToUtf8(bytes);
  if (IsOneOf(name, {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2"})) {
    if (bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
    return Utf16ToUtf8(bytes.substr(0, 2) == "\xFF\xFE" ? bytes.substr(2) : bytes, false);
  }
  if (name == "utf-16be") return Utf16ToUtf8(bytes.substr(0, 2) == "\xFE\xFF" ? bytes.substr(2) : bytes, true);
  if (name.empty()) return std::nullopt;
  return DecodeWithIconv(bytes, name);
}

std::string CleanText(std::string_view input) {
  std::string text = RepairUtf8(input.substr(0, 3) == kUtf8Bom ? input.substr(3) : input);
  std::string result;
  result.reserve(text.size() + 1);
  std::string line;
  int blankLines = 0;
  bool anyLine = false;
  auto endLine = [&]() {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty()) {
      ++blankLines;
    } else {
      if (anyLine && blankLines > 0) result += '\n';
      result += line;
      result += '\n';
      anyLine = true;
      blankLines = 0;
    }
    line.clear();
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    auto byte = static_cast<unsigned char>(text[pos]);
    if (byte < 0x80) {
      ++pos;
      if (byte == '\r') {
        if (pos < text.size() && text[pos] == '\n') ++pos;
        endLine();
      } else if (byte == '\n' || byte == '\f' || byte == '\v') {
        endLine();
      } else if (byte == '\t' || byte >= 0x20) {
        if (byte != 0x7F) line += static_cast<char>(byte);
      }
      continue;
    }
    std::size_t start = pos;
    char32_t code = *text::DecodeUtf8(text, pos);  // RepairUtf8 left only well-formed UTF-8
    if (code >= 0x80 && code <= 0x9F) continue;    // C1 controls
    if (code == 0xFEFF || code == 0x200B) continue;
    if (code == 0x00A0) {
      line += ' ';
      continue;
    }
    if (code == 0x2028 || code == 0x2029) {
      endLine();
      continue;
    }
    line.append(text, start, pos - start);
  }
  endLine();
  return result;
}

bool HasVisibleText(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') return true;
  return false;
}

}  // namespace kvconvert
