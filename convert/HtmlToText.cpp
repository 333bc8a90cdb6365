#include "convert/HtmlToText.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "convert/HtmlEntities.h"
#include "convert/TextEncoding.h"
#include "text/Ascii.h"
#include "text/Utf8.h"

namespace kvconvert {
namespace {

constexpr std::size_t kPrescanBytes = 8192;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }
bool IsNameChar(char c) { return IsAsciiAlnum(c) || c == ':' || c == '-' || c == '_' || c == '.'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

struct Tag {
  std::string name;  // lower case
  bool end = false;
  std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case

  const std::string* Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
      if (key == attributeName) return &value;
    return nullptr;
  }
};

// Splits markup into text runs and tags. Works on bytes: the markup of every
// ASCII-compatible character set is ASCII.
class Tokenizer {
 public:
  enum class Kind { Text, Tag, End };

  explicit Tokenizer(std::string_view html) : html_(html) {}

  // The next token: a text run (in `text`), a tag (in `tag`), or the end.
  // Comments, declarations and processing instructions are passed over.
  Kind Next(std::string_view& text, Tag& tag) {
    while (pos_ < html_.size()) {
      if (html_[pos_] != '<' || !StartsMarkup(pos_)) {
        std::size_t start = pos_;
        pos_ = NextMarkup(pos_ + 1);
        text = html_.substr(start, pos_ - start);
        return Kind::Text;
      }
      if (Rest().substr(0, 4) == "<!--") {
        SkipPast("-->", pos_ + 4);
      } else if (Rest().substr(0, 9) == "<![CDATA[") {
        SkipPast("]]>", pos_ + 9);
      } else if (html_[pos_ + 1] == '!' || html_[pos_ + 1] == '?') {
        SkipPast(">", pos_ + 2);
      } else if (ReadTag(tag)) {
        return Kind::Tag;
      }
    }
    return Kind::End;
  }

  // Passes over the content of a raw-text element (script, style …) up to
  // and including its end tag.
  void SkipRawText(std::string_view name) {
    while (pos_ < html_.size()) {
      std::size_t open = html_.find("</", pos_);
      if (open == std::string_view::npos) break;
      std::size_t after = open + 2 + name.size();
      if (after <= html_.size() && EqualsNoCase(html_.substr(open + 2, name.size()), name) &&
          (after == html_.size() || IsSpace(html_[after]) || html_[after] == '>' || html_[after] == '/')) {
        pos_ = open;
        SkipPast(">", after);
        return;
      }
      pos_ = open + 2;
    }
    pos_ = html_.size();
  }

  std::size_t position() const { return pos_; }

 private:
  std::string_view Rest() const { return html_.substr(pos_); }

  bool StartsMarkup(std::size_t at) const {
    if (at + 1 >= html_.size()) return false;
    char next = html_[at + 1];
    if (IsAsciiLetter(next) || next == '!' || next == '?') return true;
    return next == '/' && at + 2 < html_.size() && IsAsciiLetter(html_[at + 2]);
  }

  std::size_t NextMarkup(std::size_t from) const {
    for (std::size_t at = html_.find('<', from); at != std::string_view::npos; at = html_.find('<', at + 1))
      if (StartsMarkup(at)) return at;
    return html_.size();
  }

  void SkipPast(std::string_view terminator, std::size_t from) {
    std::size_t at = html_.find(terminator, std::min(from, html_.size()));
    pos_ = at == std::string_view::npos ? html_.size() : at + terminator.size();
  }

  bool ReadTag(Tag& tag) {
    tag = Tag();
    std::size_t at = pos_ + 1;
    if (html_[at] == '/') {
      tag.end = true;
      ++at;
    }
    std::size_t nameStart = at;
    while (at < html_.size() && IsNameChar(html_[at])) ++at;
    tag.name = text::LowerAscii(html_.substr(nameStart, at - nameStart));
    // Attributes, up to the '>' that is not inside a quoted value.
    while (at < html_.size()) {
      while (at < html_.size() && (IsSpace(html_[at]) || html_[at] == '/')) ++at;
      if (at >= html_.size()) break;
      if (html_[at] == '>') {
        pos_ = at + 1;
        return true;
      }
      std::size_t keyStart = at;
      while (at < html_.size() && !IsSpace(html_[at]) && html_[at] != '=' && html_[at] != '>' &&
             !(html_[at] == '/' && at > keyStart))
        ++at;
      if (at == keyStart) ++at;  // a stray character
      std::string key = text::LowerAscii(html_.substr(keyStart, at - keyStart));
      std::string value;
      std::size_t look = at;
      while (look < html_.size() && IsSpace(html_[look])) ++look;
      if (look < html_.size() && html_[look] == '=') {
        at = look + 1;
        while (at < html_.size() && IsSpace(html_[at])) ++at;
        if (at < html_.size() && (html_[at] == '"' || html_[at] == '\'')) {
          char quote = html_[at];
          std::size_t close = html_.find(quote, at + 1);
          if (close == std::string_view::npos) close = html_.size();
          value = std::string(html_.substr(at + 1, close - at - 1));
          at = close + 1;
        } else {
          std::size_t valueStart = at;
          while (at < html_.size() && !IsSpace(html_[at]) && html_[at] != '>') ++at;
          value = std::string(html_.substr(valueStart, at - valueStart));
        }
      }
      if (!tag.end) tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    // A tag the document never closes: dropped with the rest, as browsers do.
    pos_ = html_.size();
    return false;
  }

  std::string_view html_;
  std::size_t pos_ = 0;
};

std::string CharsetFromContentType(std::string_view content) {
  std::string lower = text::LowerAscii(content);
  std::size_t at = lower.find("charset");
  if (at == std::string::npos) return {};
  at += 7;
  while (at < lower.size() && IsSpace(lower[at])) ++at;
  if (at >= lower.size() || lower[at] != '=') return {};
  ++at;
  while (at < lower.size() && IsSpace(lower[at])) ++at;
  if (at < lower.size() && (lower[at] == '"' || lower[at] == '\'')) ++at;
  std::size_t end = at;
  while (end < lower.size() && !IsSpace(lower[end]) && lower[end] != ';' && lower[end] != '"' && lower[end] != '\'')
    ++end;
  return lower.substr(at, end - at);
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Windows-1252 for the references &#128; … &#159;, as HTML reads them.
char32_t NumericReference(char32_t code) {
  if (code >= 0x80 && code <= 0x9F) {
    std::string decoded = Windows1252ToUtf8(std::string(1, static_cast<char>(code)));
    std::size_t pos = 0;
    return text::DecodeUtf8(decoded, pos).value_or(text::kReplacementCharacter);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return text::kReplacementCharacter;
  return code;
}

// Appends the text with its character references decoded.
void DecodeReferences(std::string_view text, std::string& out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t amp = text.find('&', pos);
    if (amp == std::string_view::npos) {
      out.append(text.substr(pos));
      return;
    }
    out.append(text.substr(pos, amp - pos));
    pos = amp + 1;
    if (pos < text.size() && text[pos] == '#') {
      std::size_t at = pos + 1;
      bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
      if (hex) ++at;
      std::size_t digitsStart = at;
      char32_t code = 0;
      while (at < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[at]))
                                      : std::isdigit(static_cast<unsigned char>(text[at])))) {
        char c = text[at];
        unsigned digit = c <= '9' ? static_cast<unsigned>(c - '0') : static_cast<unsigned>((c | 0x20) - 'a' + 10);
        if (code <= 0x10FFFF) code = code * (hex ? 16 : 10) + digit;
        ++at;
      }
      if (at == digitsStart) {
        out += '&';
        continue;
      }
      if (at < text.size() && text[at] == ';') ++at;
      text::AppendUtf8(out, NumericReference(code));
      pos = at;
      continue;
    }
    std::size_t at = pos;
    while (at < text.size() && IsAsciiAlnum(text[at])) ++at;
    std::optional<char32_t> code = at > pos ? NamedEntity(text.substr(pos, at - pos)) : std::nullopt;
    if (!code) {
      out += '&';
      continue;
    }
    if (at < text.size() && text[at] == ';') ++at;
    text::AppendUtf8(out, *code);
    pos = at;
  }
}

bool IsOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content is never text.
bool IsSkippedElement(const std::string& name) {
  return IsOneOf(name, {"script", "style", "title", "template", "xml", "noembed"});
}

bool IsBlockElement(const std::string& name) {
  return IsOneOf(name, {"address", "article", "aside",  "blockquote", "body",  "caption",   "center",   "dd",
                        "details", "dialog",  "dir",    "div",        "dl",    "dt",        "fieldset", "figcaption",
                        "figure",  "footer",  "form",   "h1",         "h2",    "h3",        "h4",       "h5",
                        "h6",      "header",  "hgroup", "hr",         "html",  "legend",    "li",       "listing",
                        "main",    "menu",    "nav",    "ol",         "p",     "plaintext", "section",  "summary",
                        "ul",      "xmp",     "option", "frameset",   "frame", "iframe",    "noframes"});
}

// Builds the text: white space collapsed, lines from block elements.
class TextBuilder {
 public:
  void Text(std::string_view decoded) {
    if (preformatted_ > 0) {
      for (char c : decoded) {
        if (c == '\r') continue;
        if (c == '\n') {
          out_ += '\n';
          atLineStart_ = true;
        } else {
          out_ += c;
          atLineStart_ = false;
        }
      }
      pendingSpace_ = false;
      return;
    }
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      char c = decoded[i];
      // No-break spaces collapse too: pages indent and fill empty paragraphs with them.
      bool noBreakSpace = c == '\xC2' && i + 1 < decoded.size() && decoded[i + 1] == '\xA0';
      if (IsSpace(c) || noBreakSpace) {
        if (noBreakSpace) ++i;
        pendingSpace_ = true;
        continue;
      }
      if (pendingSpace_ && !atLineStart_ && !atCellStart_) out_ += ' ';
      pendingSpace_ = false;
      out_ += c;
      atLineStart_ = false;
      atCellStart_ = false;
    }
  }

  void LineBreak() {
    out_ += '\n';
    atLineStart_ = true;
    atCellStart_ = false;
    pendingSpace_ = false;
  }

  // The start or end of a block: a new line, or a space inside a table cell,
  // so that a row's cells stay on its line.
  void BlockBoundary() {
    if (InCell()) {
      pendingSpace_ = true;
      return;
    }
    if (!atLineStart_) LineBreak();
    pendingSpace_ = false;
  }

  void StartTable() { tables_.push_back({}); }
  void EndTable() {
    if (!tables_.empty()) tables_.pop_back();
    BlockBoundary();
  }
  void StartRow() {
    if (!tables_.empty()) tables_.back() = {};
    if (!atLineStart_) LineBreak();
  }
  void EndRow() {
    if (!tables_.empty()) tables_.back().inCell = false;
    if (!atLineStart_) LineBreak();
  }
  void StartCell() {
    if (tables_.empty()) tables_.push_back({});
    TableState& table = tables_.back();
    if (table.cells > 0 && !atLineStart_) out_ += '\t';
    ++table.cells;
    table.inCell = true;
    atCellStart_ = true;
    pendingSpace_ = false;
  }
  void EndCell() {
    if (!tables_.empty()) tables_.back().inCell = false;
  }

  void StartPreformatted() {
    BlockBoundary();
    ++preformatted_;
  }
  void EndPreformatted() {
    if (preformatted_ > 0) --preformatted_;
    BlockBoundary();
  }

  std::string Take() { return std::move(out_); }

 private:
  struct TableState {
    int cells = 0;
    bool inCell = false;
  };
  bool InCell() const { return !tables_.empty() && tables_.back().inCell; }

  std::string out_;
  bool atLineStart_ = true;
  bool atCellStart_ = false;
  bool pendingSpace_ = false;
  int preformatted_ = 0;
  std::vector<TableState> tables_;
};

}  // namespace

std::string DeclaredCharset(std::string_view document) {
  if (document.substr(0, 3) == "\xEF\xBB\xBF") return "utf-8";
  if (document.substr(0, 2) == "\xFF\xFE") return "utf-16le";
  if (document.substr(0, 2) == "\xFE\xFF") return "utf-16be";
  Tokenizer tokenizer(document.substr(0, kPrescanBytes));
  std::string_view text;
  Tag tag;
  for (;;) {
    Tokenizer::Kind kind = tokenizer.Next(text, tag);
    if (kind == Tokenizer::Kind::End) return {};
    if (kind != Tokenizer::Kind::Tag || tag.end) continue;
    if (IsSkippedElement(tag.name)) {
      tokenizer.SkipRawText(tag.name);
      continue;
    }
    if (tag.name != "meta") continue;
    if (const std::string* charset = tag.Attribute("charset")) {
      std::string label = text::LowerAscii(Trimmed(*charset));
      if (!label.empty()) return label;
    }
    const std::string* equiv = tag.Attribute("http-equiv");
    const std::string* content = tag.Attribute("content");
    if (equiv && content && EqualsNoCase(Trimmed(*equiv), "content-type")) {
      std::string label = CharsetFromContentType(*content);
      if (!label.empty()) return label;
    }
  }
}

std::string DecodeHtmlDocument(std::string_view document) {
  std::string label = DeclaredCharset(document);
  if (label == "utf-16le" && document.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(document.substr(2), false);
  if (label == "utf-16be" && document.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(document.substr(2), true);
  // A page whose bytes could be read far enough to find its <meta> is not in
  // UTF-16, whatever the <meta> says (the rule browsers follow).
  if (label.rfind("utf-16", 0) == 0 || label == "unicode") label = "utf-8";
  if (!label.empty()) {
    if (std::optional<std::string> decoded = DecodeCharset(document, label)) return *decoded;
  }
  return IsUtf8(document) ? std::string(document) : Windows1252ToUtf8(document);
}

std::string HtmlToText(std::string_view document) {
  const std::string html = DecodeHtmlDocument(document);
  Tokenizer tokenizer(html);
  TextBuilder builder;
  std::string decoded;
  std::string_view text;
  Tag tag;
  for (;;) {
    Tokenizer::Kind kind = tokenizer.Next(text, tag);
    if (kind == Tokenizer::Kind::End) break;
    if (kind == Tokenizer::Kind::Text) {
      decoded.clear();
      DecodeReferences(text, decoded);
      builder.Text(decoded);
      continue;
    }
    const std::string& name = tag.name;
    if (!tag.end && IsSkippedElement(name)) {
      tokenizer.SkipRawText(name);
      continue;
    }
    if (name == "br") {
      builder.LineBreak();
    } else if (name == "table") {
      if (tag.end)
        builder.EndTable();
      else {
        builder.BlockBoundary();
        builder.StartTable();
      }
    } else if (name == "tr") {
      if (tag.end)
        builder.EndRow();
      else
        builder.StartRow();
    } else if (name == "td" || name == "th") {
      if (tag.end)
        builder.EndCell();
      else
        builder.StartCell();
    } else if (name == "pre") {
      if (tag.end)
        builder.EndPreformatted();
      else
        builder.StartPreformatted();
    } else if (IsBlockElement(name)) {
      builder.BlockBoundary();
    }
  }
  return builder.Take();
}

}  // namespace kvconvert
