#include "convert/RtfToText.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "convert/CharsetDecoder.h"
#include "convert/TableText.h"
#include "text/Utf8.h"

namespace kvconvert {
namespace {

// Groups nested deeper than this share the state of the deepest one kept.
constexpr std::size_t kMaxGroupDepth = 512;
// Tables nested deeper than this are read as part of the deepest one kept.
constexpr int kMaxTableDepth = 32;
// Fonts beyond this many keep no code page of their own.
constexpr std::size_t kMaxFonts = 4096;
// Control words are at most this long; a longer one is none we know.
constexpr std::size_t kMaxWordLetters = 32;
// Digits of a number past this many are read but change nothing.
constexpr int kMaxDigits = 10;
// Bytes of text in a code page are decoded at the latest when this many wait.
constexpr std::size_t kMaxPendingBytes = 4096;
// \ucN: a character's fallback is at most this long.
constexpr int kMaxFallback = 16;

constexpr int kWindows1252 = 1252;
// The "code page" of symbol fonts (Symbol, Wingdings …): their bullets
// where Windows-1252 has other characters.
constexpr int kSymbolCodePage = -2;
// Word writes a symbol font's character c as U+F000 + c.
constexpr char32_t kSymbolArea = 0xF000;

// The character a list bullet of a symbol font shows; 0 for others.
char32_t SymbolBullet(unsigned char c) {
  if (c == 0xB7) return 0x2022;  // Symbol's bullet
  if (c == 0xA7) return 0x25AA;  // Wingdings' square bullet
  return 0;
}

// What a group's text is.
enum class Destination {
  Text,         // the document's text
  Skip,         // no text
  FontTable,    // the fonts and their character sets
  NestedTable,  // a nested table's row properties: no text, but its row ends there
};

// The state a group keeps and restores when it ends.
struct GroupState {
  Destination destination = Destination::Text;
  int font = -1;          // -1: the document's default font
  int fallback = 1;       // \uc
  int tableDepth = 0;     // of the paragraph: 0 outside tables, 1 in a table, 2 in one nested in it …
  int fontTableFont = 0;  // in the font table: the font described
};

// The code page of a font's \fcharset; 0 for the document's own.
int CodePageOfCharset(long charset) {
  switch (charset) {
    case 2:
      return kSymbolCodePage;
    case 77:
      return 10000;
    case 128:
      return 932;
    case 129:
      return 949;
    case 130:
      return 1361;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    case 255:
      return 437;
    default:
      return 0;
  }
}

std::string CodePageLabel(int codePage) {
  switch (codePage) {
    case 65001:
      return "utf-8";
    case 10000:
      return "macintosh";
    case 1361:
      return "johab";
    default:
      return "cp" + std::to_string(codePage);
  }
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The control words the reader acts on.
enum class Word {
  Paragraph,
  Line,
  Tab,
  Cell,
  NestedCell,
  Row,
  NestedRow,
  Character,  // a character of its own (\emdash, \bullet …)
  Unicode,
  FallbackLength,
  DocumentCodePage,
  Ansi,
  Mac,
  Pc,
  Pca,
  DefaultFont,
  Font,
  FontCharset,
  FontCodePage,
  Plain,
  ParagraphDefaults,
  InTable,
  TableDepth,
  Binary,
  Footnote,
  FontTable,
  NestedTableProperties,
  SkippedDestination,
};

struct WordMeaning {
  Word word;
  char32_t character = 0;
};

// Destinations that hold no text a reader sees.
constexpr std::string_view kSkippedDestinations =
    "colortbl stylesheet info pict fldinst "
    "xe tc txe rxe ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn nonshppict objdata objclass objname "
    "filetbl revtbl listtable listoverridetable pn pntxta pntxtb author operator title subject keywords "
    "comment doccomm creatim revtim printim buptim private template userprops docvar atnid atnauthor "
    "annotation bkmkstart bkmkend shpinst do themedata colorschememapping datastore latentstyles "
    "xmlnstbl rsidtbl generator pgdsctbl listpicture background nonesttables";

const std::unordered_map<std::string_view, WordMeaning>& Words() {
  static const std::unordered_map<std::string_view, WordMeaning> words = [] {
    std::unordered_map<std::string_view, WordMeaning> map = {
        {"par", {Word::Paragraph}},
        {"sect", {Word::Paragraph}},
        {"page", {Word::Paragraph}},
        {"line", {Word::Line}},
        {"column", {Word::Line}},
        {"tab", {Word::Tab}},
        {"cell", {Word::Cell}},
        {"nestcell", {Word::NestedCell}},
        {"row", {Word::Row}},
        {"nestrow", {Word::NestedRow}},
        {"emdash", {Word::Character, 0x2014}},
        {"endash", {Word::Character, 0x2013}},
        {"bullet", {Word::Character, 0x2022}},
        {"lquote", {Word::Character, 0x2018}},
        {"rquote", {Word::Character, 0x2019}},
        {"ldblquote", {Word::Character, 0x201C}},
        {"rdblquote", {Word::Character, 0x201D}},
        {"emspace", {Word::Character, ' '}},
        {"enspace", {Word::Character, ' '}},
        {"qmspace", {Word::Character, ' '}},
        {"u", {Word::Unicode}},
        {"uc", {Word::FallbackLength}},
        {"ansicpg", {Word::DocumentCodePage}},
        {"ansi", {Word::Ansi}},
        {"mac", {Word::Mac}},
        {"pc", {Word::Pc}},
        {"pca", {Word::Pca}},
        {"deff", {Word::DefaultFont}},
        {"f", {Word::Font}},
        {"fcharset", {Word::FontCharset}},
        {"cpg", {Word::FontCodePage}},
        {"plain", {Word::Plain}},
        {"pard", {Word::ParagraphDefaults}},
        {"intbl", {Word::InTable}},
        {"itap", {Word::TableDepth}},
        {"bin", {Word::Binary}},
        {"footnote", {Word::Footnote}},
        {"fonttbl", {Word::FontTable}},
        {"nesttableprops", {Word::NestedTableProperties}},
    };
    for (std::size_t at = 0; at < kSkippedDestinations.size();) {
      const std::size_t end = std::min(kSkippedDestinations.find(' ', at), kSkippedDestinations.size());
      map.emplace(kSkippedDestinations.substr(at, end - at), WordMeaning{Word::SkippedDestination});
      at = end + 1;
    }
    return map;
  }();
  return words;
}

class RtfReader {
 public:
  RtfReader(std::string_view document, std::size_t stopAfterBytes) : document_(document), stopAfter_(stopAfterBytes) {
    states_.push_back({});
  }

  std::string Read() {
    while (at_ < document_.size() && !ended_ && written_ <= stopAfter_) {
      if (State().destination == Destination::Skip) SkipToMarkup();
      if (at_ >= document_.size()) break;
      const char c = document_[at_++];
      if (c == '{')
        OpenGroup();
      else if (c == '}')
        CloseGroup();
      else if (c == '\\')
        ReadControl();
      else if (c != '\r' && c != '\n')
        TextByte(c);
    }
    EndDocument();
    return std::move(out_);
  }

 private:
  GroupState& State() { return states_.back(); }

  // In a group of no text only braces and control words matter.
  void SkipToMarkup() {
    const std::size_t next = document_.find_first_of("{}\\", at_);
    at_ = next == std::string_view::npos ? document_.size() : next;
  }

  void OpenGroup() {
    FlushBytes(true);
    fallbackLeft_ = 0;
    starred_ = false;
    if (states_.size() <= kMaxGroupDepth)
      states_.push_back(State());
    else
      ++untrackedGroups_;
  }

  // The end of the outermost group is the end of the document.
  void CloseGroup() {
    FlushBytes(true);
    fallbackLeft_ = 0;
    if (untrackedGroups_ > 0)
      --untrackedGroups_;
    else if (states_.size() > 1)
      states_.pop_back();
    if (states_.size() == 1 && untrackedGroups_ == 0) ended_ = true;
  }

  void ReadControl() {
    if (at_ >= document_.size()) return;
    const char first = document_[at_];
    if (!IsLetter(first)) {
      ++at_;
      ControlSymbol(first);
      return;
    }
    const std::size_t start = at_;
    while (at_ < document_.size() && IsLetter(document_[at_])) ++at_;
    const std::string_view word = document_.substr(start, at_ - start);
    bool negative = false;
    if (at_ + 1 < document_.size() && document_[at_] == '-' && IsDigit(document_[at_ + 1])) {
      negative = true;
      ++at_;
    }
    std::optional<long> parameter;
    int digits = 0;
    long value = 0;
    while (at_ < document_.size() && IsDigit(document_[at_])) {
      if (digits++ < kMaxDigits) value = value * 10 + (document_[at_] - '0');
      ++at_;
    }
    if (digits > 0) parameter = negative ? -value : value;
    if (at_ < document_.size() && document_[at_] == ' ') ++at_;
    ControlWord(word.size() <= kMaxWordLetters ? word : std::string_view(), parameter);
  }

  void ControlSymbol(char symbol) {
    if (symbol == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && at_ < document_.size() && HexValue(document_[at_]) >= 0) {
        value = value * 16 + HexValue(document_[at_++]);
        ++digits;
      }
      if (digits == 2) TextByte(static_cast<char>(value));
      return;
    }
    if (symbol == '*') {
      // A destination a reader may pass over: none holds text we read, but
      // a nested table's properties end its row.
      starredFrom_ = State().destination;
      State().destination = Destination::Skip;
      starred_ = true;
      return;
    }
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
      TextByte(symbol);
      return;
    }
    if (TakeFallback() || State().destination != Destination::Text) return;
    if (symbol == '~')
      Character(' ');
    else if (symbol == '_')
      Character('-');
    else if (symbol == '\r' || symbol == '\n')
      EndParagraph();
    else if (symbol == '\t')
      Tab();
    // \- (an optional hyphen), \| and \: are no text.
  }

  void ControlWord(std::string_view name, std::optional<long> parameter) {
    const bool starred = std::exchange(starred_, false);
    const auto found = Words().find(name);
    if (found == Words().end()) {
      TakeFallback();
      return;
    }
    const WordMeaning meaning = found->second;
    if (meaning.word == Word::Binary) {
      SkipBinary(parameter.value_or(0));
      return;
    }
    if (TakeFallback()) return;
    GroupState& state = State();
    if (starred && meaning.word == Word::NestedTableProperties && starredFrom_ == Destination::Text) {
      state.destination = Destination::NestedTable;
      return;
    }
    switch (state.destination) {
      case Destination::Text:
        break;
      case Destination::FontTable:
        FontTableWord(meaning.word, parameter);
        return;
      case Destination::NestedTable:
        if (meaning.word == Word::NestedRow) EndRow(NestedLevel());
        return;
      case Destination::Skip:
        return;
    }
    switch (meaning.word) {
      case Word::Paragraph:
        EndParagraph();
        break;
      case Word::Line:
        EndLine();
        break;
      case Word::Tab:
        Tab();
        break;
      case Word::Cell:
        EndCell(1);
        break;
      case Word::NestedCell:
        EndCell(NestedLevel());
        break;
      case Word::Row:
        EndRow(1);
        break;
      case Word::NestedRow:
        EndRow(NestedLevel());
        break;
      case Word::Character:
        Character(meaning.character);
        break;
      case Word::Unicode:
        if (parameter) Unicode(*parameter);
        break;
      case Word::FallbackLength:
        state.fallback = static_cast<int>(std::clamp(parameter.value_or(1), 0L, long{kMaxFallback}));
        break;
      case Word::DocumentCodePage:
        if (parameter && *parameter > 0 && *parameter < 65536) SetDocumentCodePage(static_cast<int>(*parameter));
        break;
      case Word::Ansi:
        SetDocumentCodePage(kWindows1252);
        break;
      case Word::Mac:
        SetDocumentCodePage(10000);
        break;
      case Word::Pc:
        SetDocumentCodePage(437);
        break;
      case Word::Pca:
        SetDocumentCodePage(850);
        break;
      case Word::DefaultFont:
        FlushBytes(true);
        defaultFont_ = static_cast<int>(parameter.value_or(0));
        break;
      case Word::Font:
        FlushBytes(true);
        state.font = static_cast<int>(parameter.value_or(0));
        break;
      case Word::Plain:
        FlushBytes(true);
        state.font = -1;
        break;
      case Word::ParagraphDefaults:
        state.tableDepth = 0;
        break;
      case Word::InTable:
        state.tableDepth = std::max(state.tableDepth, 1);
        break;
      case Word::TableDepth:
        state.tableDepth = static_cast<int>(std::clamp(parameter.value_or(1), 0L, long{kMaxTableDepth}));
        break;
      case Word::Footnote:
        // Read where it stands, apart from the word it follows.
        Character(' ');
        break;
      case Word::FontTable:
        FlushBytes(true);
        state.destination = Destination::FontTable;
        break;
      case Word::NestedTableProperties:
        state.destination = Destination::NestedTable;
        break;
      case Word::SkippedDestination:
        FlushBytes(true);
        state.destination = Destination::Skip;
        break;
      case Word::FontCharset:
      case Word::FontCodePage:
      case Word::Binary:
        break;
    }
  }

  void FontTableWord(Word word, std::optional<long> parameter) {
    GroupState& state = State();
    if (word == Word::Font) {
      state.fontTableFont = static_cast<int>(parameter.value_or(0));
    } else if (word == Word::FontCharset && parameter) {
      if (const int codePage = CodePageOfCharset(*parameter)) SetFontCodePage(state.fontTableFont, codePage);
    } else if (word == Word::FontCodePage && parameter && *parameter > 0 && *parameter < 65536) {
      SetFontCodePage(state.fontTableFont, static_cast<int>(*parameter));
    } else if (word == Word::SkippedDestination) {
      state.destination = Destination::Skip;
    }
  }

  void SetFontCodePage(int font, int codePage) {
    if (fontCodePages_.size() < kMaxFonts || fontCodePages_.contains(font)) fontCodePages_[font] = codePage;
  }

  void SetDocumentCodePage(int codePage) {
    FlushBytes(true);
    documentCodePage_ = codePage;
  }

  // \binN: N bytes of binary data, no text wherever they are.
  void SkipBinary(long length) {
    FlushBytes(true);
    const std::size_t left = document_.size() - at_;
    at_ += length <= 0 ? 0 : std::min(left, static_cast<std::size_t>(length));
  }

  // True when the token read is a fallback character of the \u before it.
  bool TakeFallback() {
    if (fallbackLeft_ == 0) return false;
    --fallbackLeft_;
    return true;
  }

  // The levels of \nestcell and \nestrow: the paragraph's table, at least a nested one.
  int NestedLevel() { return std::max(2, State().tableDepth); }

  // Text: a byte in the code page of the font in use.
  void TextByte(char byte) {
    if (TakeFallback() || State().destination != Destination::Text) return;
    if (byte == '\t') {
      Tab();
      return;
    }
    pending_ += byte;
    if (pending_.size() >= kMaxPendingBytes) FlushBytes(false);
  }

  int CodePage() {
    const int font = State().font >= 0 ? State().font : defaultFont_;
    const auto found = fontCodePages_.find(font);
    return found != fontCodePages_.end() ? found->second : documentCodePage_;
  }

  CharsetDecoder* DecoderFor(int codePage) {
    for (auto& [page, decoder] : decoders_)
      if (page == codePage) return decoder ? &*decoder : nullptr;
    decoders_.emplace_back(codePage, CharsetDecoder::ForLabel(CodePageLabel(codePage)));
    std::optional<CharsetDecoder>& decoder = decoders_.back().second;
    return decoder ? &*decoder : nullptr;
  }

  // Decodes the bytes of text read so far; `last` unless more of the same
  // run follows (a character cut at the end then waits for it).
  void FlushBytes(bool last) {
    if (pending_.empty()) return;
    const bool ascii =
        std::all_of(pending_.begin(), pending_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    decoded_.clear();
    const int codePage = CodePage();
    if (ascii && codePage != 65001 && !(codePage >= 932 && codePage <= 950) && codePage != 1361) {
      decoded_.swap(pending_);
    } else if (codePage == kSymbolCodePage) {
      for (char c : pending_) {
        if (const char32_t bullet = SymbolBullet(static_cast<unsigned char>(c)))
          text::AppendUtf8(decoded_, bullet);
        else
          DecoderFor(kWindows1252)->Decode(std::string_view(&c, 1), true, decoded_);
      }
    } else {
      CharsetDecoder* decoder = DecoderFor(codePage);
      if (!decoder) decoder = DecoderFor(kWindows1252);
      decoder->Decode(pending_, last, decoded_);
    }
    pending_.clear();
    Append(decoded_);
  }

  void Unicode(long parameter) {
    FlushBytes(true);
    fallbackLeft_ = State().fallback;
    // A 16-bit signed number: the code units above 32767 are written negative.
    const char32_t unit = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter) & 0xFFFF;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      DropHighSurrogate();
      highSurrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ == 0) {
        Character(text::kReplacementCharacter);
        return;
      }
      const char32_t code = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
      highSurrogate_ = 0;
      Character(code);
      return;
    }
    const char32_t bullet = unit > kSymbolArea && unit <= kSymbolArea + 0xFF && CodePage() == kSymbolCodePage
                                ? SymbolBullet(static_cast<unsigned char>(unit - kSymbolArea))
                                : 0;
    Character(bullet ? bullet : unit);
  }

  void DropHighSurrogate() {
    if (highSurrogate_ == 0) return;
    highSurrogate_ = 0;
    std::string replacement;
    text::AppendUtf8(replacement, text::kReplacementCharacter);
    AppendToTarget(replacement);
  }

  void Character(char32_t code) {
    FlushBytes(true);
    characterUtf8_.clear();
    text::AppendUtf8(characterUtf8_, code);
    Append(characterUtf8_);
  }

  // Appends decoded text, without the control characters no reader sees
  // (the marks of table cells and rows among them). Blanks are a reader's:
  // none at the start of a line, one space for a run of them, a tab for a
  // run that holds one.
  void Append(std::string_view utf8) {
    DropHighSurrogate();
    const std::size_t before = paragraph_.size();
    for (char c : utf8) {
      if (c == ' ')
        Blank(' ');
      else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
        paragraph_ += c;
    }
    written_ += paragraph_.size() - before;
  }

  void Blank(char blank) {
    if (paragraph_.empty() || paragraph_.back() == '\n' || paragraph_.back() == '\t') return;
    if (paragraph_.back() == ' ') {
      if (blank == ' ') return;
      paragraph_.pop_back();
    }
    paragraph_ += blank;
  }

  void AppendToTarget(std::string_view text) {
    paragraph_.append(text);
    written_ += text.size();
  }

  void EndLine() {
    FlushBytes(true);
    DropHighSurrogate();
    AppendToTarget("\n");
  }

  void Tab() {
    FlushBytes(true);
    DropHighSurrogate();
    const std::size_t before = paragraph_.size();
    Blank('\t');
    written_ = written_ + paragraph_.size() - before;
  }

  // A paragraph goes where the properties at its end put it: into the row
  // open at its table depth, else into the document. (A paragraph's text
  // may hold groups that reset the properties for themselves: the bullet
  // of a list item in a table cell.)
  void EndParagraph() {
    EndLine();
    PlaceParagraph(static_cast<std::size_t>(std::min(State().tableDepth, kMaxTableDepth)));
  }

  // Rows deeper than `depth` end here.
  void PlaceParagraph(std::size_t depth) {
    OpenRowsTo(depth);
    std::string& target = depth == 0 ? out_ : rows_[depth - 1];
    if (target.empty())
      target.swap(paragraph_);
    else
      target.append(paragraph_);
    paragraph_.clear();
  }

  void OpenRowsTo(std::size_t depth) {
    while (rows_.size() > depth) CloseInnermostRow();
    while (rows_.size() < depth) rows_.emplace_back();
  }

  void EndCell(int level) {
    FlushBytes(true);
    DropHighSurrogate();
    const auto depth = static_cast<std::size_t>(std::min(level, kMaxTableDepth));
    PlaceParagraph(depth);
    rows_[depth - 1] += kCellEnd;
    ++written_;
  }

  void EndRow(int level) {
    FlushBytes(true);
    DropHighSurrogate();
    const auto depth = static_cast<std::size_t>(std::min(level, kMaxTableDepth));
    if (!paragraph_.empty()) PlaceParagraph(std::max(depth, rows_.size()));
    if (rows_.size() < depth) return;
    while (rows_.size() >= depth) CloseInnermostRow();
  }

  // The end of the document ends its last paragraph, in the innermost row
  // open, and every row open.
  void EndDocument() {
    FlushBytes(true);
    DropHighSurrogate();
    PlaceParagraph(rows_.size());
    while (!rows_.empty()) CloseInnermostRow();
  }

  // Lays the innermost open row out into the row or text around it.
  void CloseInnermostRow() {
    std::string row = std::move(rows_.back());
    rows_.pop_back();
    std::string& around = rows_.empty() ? out_ : rows_.back();
    const std::size_t before = around.size() + row.size();
    if (!around.empty() && around.back() != '\n' && around.back() != kCellEnd) around += '\n';
    AppendRowText(row, around);
    written_ = written_ + around.size() - before;
  }

  std::string_view document_;
  std::size_t at_ = 0;
  const std::size_t stopAfter_;
  bool ended_ = false;

  std::vector<GroupState> states_;
  std::size_t untrackedGroups_ = 0;  // open groups beyond kMaxGroupDepth
  bool starred_ = false;             // the control word read last was \*
  Destination starredFrom_ = Destination::Text;
  int fallbackLeft_ = 0;        // fallback characters of the last \u still to pass over
  char32_t highSurrogate_ = 0;  // the first half of a character \u gave in two

  int documentCodePage_ = kWindows1252;
  int defaultFont_ = 0;
  std::unordered_map<int, int> fontCodePages_;
  std::vector<std::pair<int, std::optional<CharsetDecoder>>> decoders_;
  std::string pending_;  // bytes of text in the code page, not yet decoded
  std::string decoded_;
  std::string characterUtf8_;

  std::string out_;
  std::vector<std::string> rows_;  // the open rows, outermost first: their cells so far
  std::string paragraph_;          // the paragraph read so far
  std::size_t written_ = 0;        // bytes of text in out_, the open rows and the paragraph
};

}  // namespace

std::string RtfToText(std::string_view document, std::size_t stopAfterBytes) {
  return RtfReader(document, stopAfterBytes).Read();
}

}  // namespace kvconvert
