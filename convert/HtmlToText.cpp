#include "convert/HtmlToText.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "convert/CharsetDecoder.h"
#include "convert/HtmlEntities.h"
#include "convert/HtmlTokenizer.h"
#include "convert/PageStyles.h"
#include "convert/TableText.h"
#include "convert/TextEncoding.h"
#include "text/Ascii.h"
#include "text/Utf8.h"

namespace kvconvert {
namespace {

constexpr std::size_t kPrescanBytes = 8192;
// Tables nested deeper than this share the state of the deepest one kept,
// so that a page of nothing but <table> tags keeps no more (browsers bound
// the depth of the tree they build in the same way).
constexpr std::size_t kMaxTableNesting = 512;
// Elements nested deeper than this are not matched with the page's styles.
constexpr std::size_t kMaxStyledNesting = 256;
// A text run is kept whole while a character reference may be cut at its
// end; one this long is no reference a page means and is read as it stands.
constexpr std::size_t kMaxKeptRunBytes = 1 << 20;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9'); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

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

// Elements without content or end tag, and those whose content is no text.
bool IsVoidElement(const std::string& name) {
  return IsOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                        "track", "wbr"}) ||
         HtmlTokenizer::IsRawTextElement(name);
}

// An attribute's value; empty when the tag has none.
std::string_view AttributeText(const HtmlTag& tag, std::string_view name) {
  const std::string* value = tag.Attribute(name);
  return value ? std::string_view(*value) : std::string_view();
}

bool IsBlockElement(const std::string& name) {
  return IsOneOf(name, {"address", "article", "aside",  "blockquote", "body",  "caption",   "center",   "dd",
                        "details", "dialog",  "dir",    "div",        "dl",    "dt",        "fieldset", "figcaption",
                        "figure",  "footer",  "form",   "h1",         "h2",    "h3",        "h4",       "h5",
                        "h6",      "header",  "hgroup", "hr",         "html",  "legend",    "li",       "listing",
                        "main",    "menu",    "nav",    "ol",         "p",     "plaintext", "section",  "summary",
                        "ul",      "xmp",     "option", "frameset",   "frame", "iframe",    "noframes"});
}

// Appends `back` to `front` and empties it. Only the shorter of the two is
// copied: a shorter `front` goes in front of `back`, which becomes `front`.
// The text of tables nested in each cell passes, row by row, into the row of
// every table around them; copied at each, 4 MiB of it nested 500 deep made
// gigabytes of copies.
void AppendEmptying(std::string& front, std::string& back) {
  if (front.size() < back.size()) {
    back.insert(0, front);
    front.swap(back);
  } else {
    front.append(back);
  }
  back.clear();
}

// Builds the text: white space collapsed, lines from block elements, table
// rows laid out when they end (TableText.h). The text of a row is kept, with
// its cells marked, until the row ends; text goes to the cell open in the
// innermost table, else to the row or text around that table.
class TextBuilder {
 public:
  void Text(std::string_view decoded) {
    std::string& target = Target();
    if (preformatted_ > 0) {
      for (char c : decoded)
        if (c != '\r' && !IsTableMark(c)) Append(target, c);
      pendingSpace_ = false;
      return;
    }
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      char c = decoded[i];
      // No-break spaces collapse too: pages indent and fill empty paragraphs with them.
      bool noBreakSpace = c == '\xC2' && i + 1 < decoded.size() && decoded[i + 1] == '\xA0';
      // The marks of table rows are control characters no reader sees.
      if (IsTableMark(c)) continue;
      if (IsSpace(c) || noBreakSpace) {
        if (noBreakSpace) ++i;
        pendingSpace_ = true;
        continue;
      }
      if (pendingSpace_ && !AtLineStart(target)) Append(target, ' ');
      pendingSpace_ = false;
      Append(target, c);
    }
  }

  void LineBreak() {
    Append(Target(), '\n');
    pendingSpace_ = false;
  }

  // The texts on either side are apart, as if a blank stood between them.
  void Separate() { pendingSpace_ = true; }

  // The start or end of a block: a new line.
  void BlockBoundary() {
    if (!AtLineStart(Target())) LineBreak();
    pendingSpace_ = false;
  }

  void StartTable() {
    if (tables_.size() < kMaxTableNesting)
      tables_.push_back({});
    else
      ++untrackedTables_;
  }
  void EndTable() {
    if (untrackedTables_ > 0) {
      --untrackedTables_;
    } else if (!tables_.empty()) {
      EndRow();
      tables_.pop_back();
    }
    BlockBoundary();
  }
  void StartRow() { EndRow(); }
  void EndRow() {
    if (tables_.empty()) return;
    TableState& table = tables_.back();
    table.inCell = false;
    if (table.cells == 0) return;
    std::string& around = TargetAround(tables_.size() - 1);
    if (!AtLineStart(around)) around += '\n';
    LayOutRow(table.row);
    AppendEmptying(around, table.row);
    table.cells = 0;
  }
  void StartCell() {
    if (tables_.empty()) tables_.push_back({});
    TableState& table = tables_.back();
    if (table.cells > 0) table.row += kCellEnd;
    ++table.cells;
    table.inCell = true;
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

  // The bytes of text written so far, those of rows not yet ended included;
  // it grows with every character, so it also tells whether an element held text.
  std::size_t Size() const { return written_; }
  std::string Take() {
    // Tables the page never closes end with it.
    while (!tables_.empty()) {
      EndRow();
      tables_.pop_back();
    }
    return std::move(out_);
  }

 private:
  struct TableState {
    std::string row;  // the cells of the row so far, separated by kCellEnd
    int cells = 0;
    bool inCell = false;
  };

  static bool IsTableMark(char c) { return c == kCellEnd || c == kRowEnd; }
  static bool AtLineStart(const std::string& target) {
    return target.empty() || target.back() == '\n' || target.back() == kCellEnd;
  }

  void Append(std::string& target, char c) {
    target += c;
    ++written_;
  }

  // Where text goes now.
  std::string& Target() { return TargetAround(tables_.size()); }
  // Where the text of the table at `depth` goes: the open cell of the next
  // table out, else the page. Text inside a table but outside its cells goes
  // there too, before the table, as browsers show it.
  std::string& TargetAround(std::size_t depth) {
    for (std::size_t i = depth; i > 0; --i)
      if (tables_[i - 1].inCell) return tables_[i - 1].row;
    return out_;
  }

  std::string out_;
  std::size_t written_ = 0;
  bool pendingSpace_ = false;
  int preformatted_ = 0;
  std::vector<TableState> tables_;
  std::size_t untrackedTables_ = 0;  // open tables beyond kMaxTableNesting
};

// True when a text run that ends with `tail` (from its last '&') may end
// inside a character reference, which the text that follows can complete.
bool ReferenceMayGoOn(std::string_view tail) {
  std::string_view rest = tail.substr(1);
  if (!rest.empty() && rest.front() == '#') {
    rest.remove_prefix(1);
    const bool hex = !rest.empty() && (rest.front() == 'x' || rest.front() == 'X');
    if (hex) rest.remove_prefix(1);
    return std::all_of(rest.begin(), rest.end(), [hex](char c) {
      return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c));
    });
  }
  // A name longer than every entity's is no reference whatever follows.
  return rest.size() <= LongestEntityName() && std::all_of(rest.begin(), rest.end(), IsAsciiAlnum);
}

// The longest prefix of a text run that decodes alone as it does within the
// whole run (the run holds whole characters).
std::size_t DecodablePrefix(std::string_view run) {
  const std::size_t amp = run.rfind('&');
  return amp != std::string_view::npos && ReferenceMayGoOn(run.substr(amp)) ? amp : run.size();
}

// The text of a page as the tokenizer reads it. A text run is decoded in
// pieces as it arrives, each cut where no reference is cut.
class PageText : public HtmlSink {
 public:
  PageText(std::size_t pieceBytes, const PageStyles& styles)
      : pieceBytes_(pieceBytes), decodeAt_(pieceBytes), styles_(styles) {}

  void Text(std::string_view piece) override {
    run_.append(piece);
    if (run_.size() < decodeAt_) return;
    DecodeRun(run_.size() >= kMaxKeptRunBytes ? run_.size() : DecodablePrefix(run_));
    // A reference that goes on and on (thousands of digits) is kept whole
    // without looking at it again for every piece.
    decodeAt_ = std::max(pieceBytes_, 2 * run_.size());
  }

  void TextEnd() override {
    DecodeRun(run_.size());
    decodeAt_ = pieceBytes_;
  }

  void Tag(const HtmlTag& tag) override;
  // The attributes the page's styles are matched with, and "hidden".
  static std::vector<std::string> KeptAttributes() { return {"class", "id", "style", "hidden"}; }

  std::size_t Size() const { return builder_.Size(); }
  std::string Take() { return builder_.Take(); }

 private:
  void DecodeRun(std::size_t length) {
    if (length == 0) return;
    if (hiddenAt_ == kNoneHidden) {
      decoded_.clear();
      DecodeReferences(std::string_view(run_).substr(0, length), decoded_);
      builder_.Text(decoded_);
    }
    run_.erase(0, length);
  }

  // Where the page's styles set an element apart from the text around it.
  void StyledStart(const HtmlTag& tag);
  void StyledEnd(const std::string& name);
  void SetApart(const ElementLayout& layout);

  const std::size_t pieceBytes_;
  std::size_t decodeAt_;
  const PageStyles& styles_;
  std::vector<StyledElement> open_;            // the open elements, outermost first
  std::vector<ElementLayout> layouts_;         // theirs, each apart too as a flex or grid box's child
  std::size_t iconStart_ = std::string::npos;  // the text's size at the last <i>
  // An element with the hidden attribute is not shown, nor anything in it
  // (pages hide decoys in addresses with it: "rosa<span hidden>1337</span>lind@…"),
  // nor one the page's styles hide on a desktop browser's screen.
  static constexpr std::size_t kNoneHidden = std::string::npos;
  std::size_t hiddenAt_ = kNoneHidden;  // the outermost open hidden element's place in open_
  std::string run_;
  std::string decoded_;
  TextBuilder builder_;
};

void PageText::SetApart(const ElementLayout& layout) {
  if (layout.block)
    builder_.BlockBoundary();
  else if (layout.apart)
    builder_.Separate();
}

void PageText::StyledStart(const HtmlTag& tag) {
  if (IsVoidElement(tag.name) || open_.size() >= kMaxStyledNesting) return;
  open_.push_back(styles_.ElementOf(tag.name, AttributeText(tag, "class"), AttributeText(tag, "id")));
  ElementLayout layout = styles_.LayoutOf(open_, AttributeText(tag, "style"));
  if (hiddenAt_ == kNoneHidden && (tag.Attribute("hidden") || layout.hidden)) hiddenAt_ = open_.size() - 1;
  layout.apart = layout.apart || (layouts_.size() > 0 && layouts_.back().childrenApart);
  layouts_.push_back(layout);
  SetApart(layout);
}

// An end tag closes its element and those left open inside it; one that
// closes nothing open is passed over.
void PageText::StyledEnd(const std::string& name) {
  auto open =
      std::find_if(open_.rbegin(), open_.rend(), [&](const StyledElement& element) { return element.name == name; });
  if (open == open_.rend()) return;
  const auto kept = static_cast<std::size_t>(open_.rend() - open) - 1;
  for (std::size_t i = layouts_.size(); i-- > kept;) SetApart(layouts_[i]);
  open_.resize(kept);
  layouts_.resize(kept);
  if (hiddenAt_ != kNoneHidden && hiddenAt_ >= kept) hiddenAt_ = kNoneHidden;
}

void PageText::Tag(const HtmlTag& tag) {
  const std::string& name = tag.name;
  if (tag.end)
    StyledEnd(name);
  else
    StyledStart(tag);
  if (name == "img" || name == "svg") {
    // An image is a mark between the texts around it.
    builder_.Separate();
  } else if (name == "i") {
    // So is an empty <i>, the element pages draw icons with (<i class="icon-clock"></i>);
    // an <i> that holds text is italics, inside a word as well.
    if (!tag.end) {
      iconStart_ = builder_.Size();
    } else {
      if (iconStart_ == builder_.Size()) builder_.Separate();
      iconStart_ = std::string::npos;
    }
  } else if (name == "br") {
    builder_.LineBreak();
  } else if (name == "table") {
    if (tag.end)
      builder_.EndTable();
    else {
      builder_.BlockBoundary();
      builder_.StartTable();
    }
  } else if (name == "tr") {
    if (tag.end)
      builder_.EndRow();
    else
      builder_.StartRow();
  } else if (name == "td" || name == "th") {
    if (tag.end)
      builder_.EndCell();
    else
      builder_.StartCell();
  } else if (name == "pre") {
    if (tag.end)
      builder_.EndPreformatted();
    else
      builder_.StartPreformatted();
  } else if (IsBlockElement(name)) {
    builder_.BlockBoundary();
  }
}

// The first character set a <meta> declares.
class DeclaredCharsetFinder : public HtmlSink {
 public:
  void Text(std::string_view) override {}
  void TextEnd() override {}
  void Tag(const HtmlTag& tag) override {
    if (!label_.empty() || tag.end || tag.name != "meta") return;
    if (const std::string* charset = tag.Attribute("charset")) label_ = text::LowerAscii(Trimmed(*charset));
    if (!label_.empty()) return;
    const std::string* equiv = tag.Attribute("http-equiv");
    const std::string* content = tag.Attribute("content");
    if (equiv && content && EqualsNoCase(Trimmed(*equiv), "content-type")) label_ = CharsetFromContentType(*content);
  }
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

// The decoder of the document's character set: the one it declares; without
// a declaration (or with one this system does not know) UTF-8 when the bytes
// are well-formed UTF-8, else Windows-1252, as browsers read such pages.
CharsetDecoder DocumentDecoder(std::string_view document) {
  std::string label = DeclaredCharset(document);
  const bool markedUtf16 = (label == "utf-16le" && document.starts_with("\xFF\xFE")) ||
                           (label == "utf-16be" && document.starts_with("\xFE\xFF"));
  // A page whose bytes could be read far enough to find its <meta> is not in
  // UTF-16, whatever the <meta> says (the rule browsers follow).
  if (!markedUtf16 && (label.rfind("utf-16", 0) == 0 || label == "unicode")) label = "utf-8";
  if (!label.empty()) {
    if (std::optional<CharsetDecoder> decoder = CharsetDecoder::ForLabel(label)) return std::move(*decoder);
  }
  return *CharsetDecoder::ForLabel(IsUtf8(document) ? "utf-8" : "windows-1252");
}

}  // namespace

std::string DeclaredCharset(std::string_view document) {
  if (document.starts_with("\xEF\xBB\xBF")) return "utf-8";
  if (document.starts_with("\xFF\xFE")) return "utf-16le";
  if (document.starts_with("\xFE\xFF")) return "utf-16be";
  DeclaredCharsetFinder finder;
  HtmlTokenizer tokenizer(finder, {"charset", "http-equiv", "content"});
  tokenizer.Feed(document.substr(0, kPrescanBytes));
  tokenizer.Finish();
  return finder.label();
}

std::string HtmlToText(std::string_view document) { return HtmlToText(document, kHtmlPieceBytes); }

std::string HtmlToText(std::string_view document, std::size_t pieceBytes) {
  return HtmlToText(document, pieceBytes, std::string::npos);
}

std::string HtmlToText(std::string_view document, std::size_t pieceBytes, std::size_t stopAfterBytes) {
  pieceBytes = std::max<std::size_t>(pieceBytes, 1);
  CharsetDecoder decoder = DocumentDecoder(document);
  const PageStyles styles = PageStyles::OfDocument(document);
  PageText text(pieceBytes, styles);
  HtmlTokenizer tokenizer(text, PageText::KeptAttributes());
  std::string decoded;
  std::size_t at = 0;
  do {
    const std::string_view piece = document.substr(at, pieceBytes);
    at += piece.size();
    decoded.clear();
    decoder.Decode(piece, at == document.size(), decoded);
    tokenizer.Feed(decoded);
  } while (at < document.size() && text.Size() <= stopAfterBytes);
  tokenizer.Finish();
  return text.Take();
}

}  // namespace kvconvert
