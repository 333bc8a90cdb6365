/*
 * Reads ".reg" text into a RegFile, one line at a time, and stops with an error naming file and
 * line at the first thing it does not understand. After the header, section lines select the
 * current key and value lines store into it, so a value needs a section before it. NextLine is the
 * single place where the position and line number advance, also for hex data that runs over
 * several lines. Strings, dwords and hex data each have their own reader, and failures go through
 * Fail, which throws.
 */
#include "registry/RegParser.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "registry/Unicode.h"
#include "text/Ascii.h"

namespace registry {
namespace {

// No '\r' here: NextLine has already removed the one that ends a line.
constexpr std::string_view kWhitespace = " \t";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view TrimLeft(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kWhitespace);
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view TrimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(kWhitespace);
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // Only the text is lowered, so the prefix must be passed in lower case.
  return text.size() >= prefix.size() && text::LowerAscii(text.substr(0, prefix.size())) == prefix;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True for empty text as well, so callers check the length themselves.
bool AllHexDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsHexDigit); }

// Expects digits already checked, at most 8 of them, so the value fits 32 bits and the result of
// from_chars needs no look.
std::uint32_t HexNumber(std::string_view digits) {
  std::uint32_t number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
  return number;
}

// Quoted in messages, shortened so a huge garbled line stays readable.
std::string Excerpt(std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string quoted(1, '"');
  quoted.append(text.substr(0, kLongest));
  if (text.size() > kLongest) quoted.append("...");
  quoted += '"';
  return quoted;
}

std::optional<Root> RootNamed(std::string_view name) {
  for (Root root : kAllRoots) {
    if (text::LowerAscii(name) == text::LowerAscii(RootName(root))) return root;
  }
  return std::nullopt;
}

// Takes off one terminator at most: 61 00 00 00 becomes 61 00. Data of odd length is returned as
// it is, since its last two bytes are no whole UTF-16 unit.
std::vector<std::uint8_t> WithoutTerminator(std::vector<std::uint8_t> utf16) {
  const std::size_t size = utf16.size();
  if (size >= 2 && size % 2 == 0 && utf16[size - 1] == 0 && utf16[size - 2] == 0) {
    utf16.resize(size - 2);
  }
  return utf16;
}

// Needs at least four bytes, which the caller checks. The bytes 78 56 34 12 give 0x12345678.
std::uint32_t LittleEndianDword(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

}  // namespace

RegParser::RegParser(std::string_view text, std::string fileName) : text_(text), fileName_(std::move(fileName)) {}

RegFile RegParser::Parse() {
  ParseHeader();
  std::string_view line;
  while (NextLine(line)) ParseLine(line);
  // The tree is moved out, so a parser serves for one Parse() only.
  return std::move(file_);
}

bool RegParser::NextLine(std::string_view& line) {
  if (offset_ >= text_.size()) return false;
  // The last line may lack a line feed; find() then gives npos and min() turns it into the end of
  // the text.
  const std::size_t end = std::min(text_.find('\n', offset_), text_.size());
  line = text_.substr(offset_, end - offset_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Skips the line feed. After a final one the offset equals the text size, so no extra empty line
  // is reported.
  offset_ = end + 1;
  ++lineNumber_;
  return true;
}

void RegParser::ParseHeader() {
  const std::string expected = "header line \"" + std::string(RegFile::kHeader) + "\"";
  std::string_view line;
  if (!NextLine(line)) Fail("the file is empty; expected the " + expected);
  // The mark may stand only at the very start; it has to go before the comparison, which allows
  // blanks only after the header.
  if (line.starts_with(kUtf8ByteOrderMark)) line.remove_prefix(kUtf8ByteOrderMark.size());
  if (TrimRight(line) != RegFile::kHeader) Fail("missing " + expected);
}

void RegParser::ParseLine(std::string_view line) {
  line = Trim(line);
  // Blank lines and lines starting with ';' are skipped.
  if (line.empty() || line.front() == ';') return;
  if (line.front() == '[') {
    ParseSection(line);
  } else if (line.front() == '"' || line.front() == '@') {
    ParseValueLine(line);
  } else {
    Fail("unexpected line " + Excerpt(line));
  }
}

void RegParser::ParseSection(std::string_view line) {
  if (line.size() < 2 || line.back() != ']') Fail("section line not closed with ']'");
  const std::string_view keyPath = line.substr(1, line.size() - 2);
  // Refused with its own message, as the name would otherwise be reported as an unknown root.
  if (keyPath.starts_with('-')) Fail("key deletion sections ([-...]) are not supported");
  const std::size_t separator = keyPath.find('\\');
  const std::string_view rootName = keyPath.substr(0, separator);
  const std::optional<Root> root = RootNamed(rootName);
  if (!root) Fail("unknown root " + Excerpt(rootName));
  std::vector<std::string> names;
  // Without a backslash the section names the root itself and names stays empty. In [ROOT\] the
  // part after the backslash is empty, which ParseKeyNames rejects.
  if (separator != std::string_view::npos) names = ParseKeyNames(keyPath.substr(separator + 1));
  // A section that appears twice continues the same key. The pointer leads into the tree, where
  // adding keys may move others, so each section line sets it afresh before any value uses it.
  section_ = &file_.EnsureKey(*root, names);
}

std::vector<std::string> RegParser::ParseKeyNames(std::string_view path) const {
  std::vector<std::string> names;
  for (;;) {
    const std::size_t separator = path.find('\\');
    const std::string_view name = path.substr(0, separator);
    // Stricter than SplitKeyPath, which skips empty parts: a doubled or trailing backslash in the
    // file is an error.
    if (name.empty()) Fail("empty key name in the section line");
    if (!IsValidUtf8(name)) Fail("key name is not valid UTF-8");
    if (HasControlCharacter(name)) Fail("control character in a key name");
    if (names.size() == kMaxKeyDepth) Fail("key nested deeper than " + std::to_string(kMaxKeyDepth) + " levels");
    names.emplace_back(name);
    if (separator == std::string_view::npos) return names;
    path.remove_prefix(separator + 1);
  }
}

void RegParser::ParseValueLine(std::string_view line) {
  if (section_ == nullptr) Fail("value line before any [key] section line");
  std::string name;
  // Drops the opening quote or the @. For @ the name stays empty, which marks the default value.
  std::string_view rest = line.substr(1);
  if (line.front() == '"') {
    name = ParseQuoted(rest, "value name");
    if (HasControlCharacter(name)) Fail("control character in a value name");
  }
  rest = TrimLeft(rest);
  if (!rest.starts_with('=')) Fail("expected '=' after the value name");
  rest = TrimLeft(rest.substr(1));
  // A lone '-' gets its own message; otherwise ParseData would call it unknown data.
  if (rest == "-") Fail("value deletion lines (\"name\"=-) are not supported");
  ValueData data = ParseData(rest);
  // When a name appears twice in a key, the later data wins, while the first spelling and position
  // stay.
  RegFile::PutValue(*section_, name, std::move(data));
}

// `rest` starts after the opening quote and is left after the closing one.
std::string RegParser::ParseQuoted(std::string_view& rest, std::string_view what) const {
  std::string text;
  for (;;) {
    const std::size_t special = std::min(rest.find('"'), rest.find('\\'));
    // A backslash as the last character has nothing to escape, so it counts as an unclosed string;
    // this also keeps the read of special + 1 in range.
    if (special == std::string_view::npos || (rest[special] == '\\' && special + 1 == rest.size())) {
      Fail(std::string(what) + " not closed: the line ends before the closing '\"'");
    }
    text.append(rest.substr(0, special));
    if (rest[special] == '"') {
      rest.remove_prefix(special + 1);
      // Checked on the unescaped text as a whole, once the closing quote is found.
      if (!IsValidUtf8(text)) Fail(std::string(what) + " is not valid UTF-8");
      return text;
    }
    const char escaped = rest[special + 1];
    if (escaped != '\\' && escaped != '"') {
      Fail("unknown escape \\" + std::string(1, escaped) + " in " + std::string(what));
    }
    text += escaped;
    // Steps over the backslash and the character it escapes, so an escaped quote does not end the
    // string.
    rest.remove_prefix(special + 2);
  }
}

ValueData RegParser::ParseData(std::string_view data) {
  if (data.empty()) Fail("missing value data after '='");
  if (data.front() == '"') {
    data.remove_prefix(1);
    std::string text = ParseQuoted(data, "string");
    // ParseQuoted has moved data past the closing quote, so only blanks may be left.
    if (!Trim(data).empty()) Fail("unexpected text after the string: " + Excerpt(data));
    return text;
  }
  if (StartsWithIgnoringCase(data, "dword:")) return ParseDword(Trim(data.substr(6)));
  if (StartsWithIgnoringCase(data, "hex:")) return ParseHexData(kRegBinary, data.substr(4));
  if (StartsWithIgnoringCase(data, "hex(")) {
    const std::size_t close = data.find("):");
    if (close == std::string_view::npos) Fail("bad value type " + Excerpt(data) + ", expected hex(N):");
    // The type stands between "hex(" and "):". In "hex(2):41,00" close is 5, so one digit is read
    // from position 4 and the bytes start at 7.
    return ParseHexData(ParseHexType(data.substr(4, close - 4)), data.substr(close + 2));
  }
  Fail("unknown value data " + Excerpt(data));
}

std::uint32_t RegParser::ParseDword(std::string_view digits) const {
  // Exactly 8 digits are needed, so "dword:1" is refused and not read as 1.
  if (digits.size() != 8 || !AllHexDigits(digits)) {
    Fail("bad dword " + Excerpt(digits) + ": expected 8 hex digits");
  }
  return HexNumber(digits);
}

std::uint32_t RegParser::ParseHexType(std::string_view digits) const {
  // More than 8 digits could not fit the 32-bit type number.
  if (digits.empty() || digits.size() > 8 || !AllHexDigits(digits)) {
    Fail("bad value type hex(" + std::string(digits) + ")");
  }
  return HexNumber(digits);
}

// hex(1) is a REG_SZ in UTF-16LE and hex(4) a little-endian REG_DWORD; they
// are read as the string or number they hold. Other types stay raw bytes.
ValueData RegParser::ParseHexData(std::uint32_t type, std::string_view firstLine) {
  std::vector<std::uint8_t> bytes = ParseHexBytes(JoinContinuedLines(firstLine));
  if (type == kRegSz) {
    // WithoutTerminator works on a copy, so when the bytes are no valid UTF-16 they reach the raw
    // case below complete, terminator included.
    if (std::optional<std::string> text = Utf16LeToUtf8(WithoutTerminator(bytes))) return *text;
  }
  // A hex(4) value of any other length cannot be a dword and stays raw under its type.
  if (type == kRegDword && bytes.size() == 4) return LittleEndianDword(bytes);
  return RawData{.type = type, .bytes = std::move(bytes)};
}

// Long hex data ends a line with '\' and goes on in the next line.
std::string RegParser::JoinContinuedLines(std::string_view firstLine) {
  std::string joined(Trim(firstLine));
  while (!joined.empty() && joined.back() == '\\') {
    joined.pop_back();
    std::string_view next;
    // NextLine also counts the line, so a later error in the data names the last line joined, not
    // the first.
    if (!NextLine(next)) Fail("hex data continues past the end of the file");
    // Trimming drops the indent of the next line and lets its own final '\' be seen: "01,02,\"
    // followed by "  03" gives "01,02,03".
    joined += Trim(next);
  }
  return joined;
}

std::vector<std::uint8_t> RegParser::ParseHexBytes(std::string_view list) const {
  std::vector<std::uint8_t> bytes;
  list = Trim(list);
  // An empty list is allowed and gives no bytes, so "hex:" alone is an empty binary value.
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = Trim(list.substr(0, comma));
    if (item.empty()) Fail("empty hex byte between commas");
    // Two digits are needed for each byte, so "1" is refused where "01" is meant.
    if (item.size() != 2 || !AllHexDigits(item)) Fail("bad hex byte " + Excerpt(item));
    bytes.push_back(static_cast<std::uint8_t>(HexNumber(item)));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
    // Checked here because the loop would otherwise end quietly on the empty rest and accept
    // "01,02,".
    if (Trim(list).empty()) Fail("hex data ends with a comma");
  }
  return bytes;
}

void RegParser::Fail(const std::string& problem) const {
  throw RegistryError(fileName_ + ":" + std::to_string(std::max<std::size_t>(lineNumber_, 1)) + ": " + problem);
}

}  // namespace registry
