#pragma once
// HtmlTokenizer: splits HTML into text runs and tags as its text arrives,
// piece by piece, keeping nothing of a tag but its name and the few
// attributes asked for, so that a page of any size and any markup is read in
// little memory. It works on bytes (the markup of UTF-8 and of every
// ASCII-compatible character set is ASCII).
//
// A '<' starts markup when a letter, '!', '?' or "/" and a letter follow;
// otherwise it is text. Comments, CDATA sections, declarations and
// processing instructions are passed over; so is the content of <script>,
// <style>, <title>, <template>, <noembed> and Word's <xml> islands, up to
// their end tag. Markup the document never closes is dropped with the rest of
// the document, as browsers do.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvconvert {

struct HtmlTag {
  // Lower case. A name longer than any element's is cut short, so that it
  // still matches none.
  std::string name;
  bool end = false;
  // The attributes of a start tag that the tokenizer was asked to keep, in
  // their order, names in lower case: the first of each name, its value cut
  // at 4 KiB.
  std::vector<std::pair<std::string, std::string>> attributes;

  // The value of the first attribute of that name, nullptr when none.
  const std::string* Attribute(std::string_view attributeName) const;
};

// What the tokenizer finds, in document order.
class HtmlSink {
 public:
  virtual ~HtmlSink() = default;
  // A piece of a text run, character references not yet decoded. A run may
  // come in several pieces, cut wherever the document's pieces were cut.
  virtual void Text(std::string_view piece) = 0;
  // The end of a text run: markup follows or the document ends. Also called
  // when there was no text.
  virtual void TextEnd() = 0;
  virtual void Tag(const HtmlTag& tag) = 0;
};

class HtmlTokenizer {
 public:
  // `keptAttributes`: the attribute names (lower case) whose values the tags
  // carry; all others are read over.
  explicit HtmlTokenizer(HtmlSink& sink, std::vector<std::string> keptAttributes = {});

  // The next piece of the document.
  void Feed(std::string_view piece);
  // The document has ended.
  void Finish();

  // Elements whose content is never text, read over up to their end tag.
  static bool IsRawTextElement(const std::string& name);

 private:
  enum class State {
    Text,
    LessThan,       // after a '<'
    LessThanSlash,  // after "</"
    Bang,           // after "<!"
    Closing,        // inside a comment or CDATA section, up to "-->" or "]]>"
    ToGreaterThan,  // inside a declaration or after a raw-text end tag's name
    TagName,
    BeforeKey,
    Key,
    AfterKey,
    BeforeValue,
    QuotedValue,
    UnquotedValue,
    RawText,  // the content of <script> and its kind
  };

  // Each reads from `at` in its state as far as the state goes, changing
  // state where it ends; where it stopped.
  const char* Read(const char* at, const char* end);
  const char* ReadText(const char* at, const char* end);
  const char* AfterLessThan(const char* at);
  const char* AfterLessThanSlash(const char* at);
  const char* AfterBang(const char* at);
  const char* ReadClosing(const char* at, const char* end);
  const char* ReadToGreaterThan(const char* at, const char* end);
  const char* ReadTagName(const char* at, const char* end);
  const char* ReadBeforeKey(const char* at, const char* end);
  const char* ReadKey(const char* at, const char* end);
  const char* ReadAfterKey(const char* at, const char* end);
  const char* ReadBeforeValue(const char* at, const char* end);
  const char* ReadQuotedValue(const char* at, const char* end);
  const char* ReadUnquotedValue(const char* at, const char* end);
  const char* ReadRawText(const char* at, const char* end);

  void StartTag(bool end, char first);
  void EndKey();
  void EndAttribute();
  void EndTag();

  HtmlSink& sink_;
  std::vector<std::string> keptAttributes_;
  State state_ = State::Text;
  HtmlTag tag_;
  std::string key_;
  std::string value_;
  bool keyKept_ = false;
  char quote_ = '"';
  std::string bang_;            // what followed "<!" so far
  char closer_ = '-';           // '-' in a comment, ']' in a CDATA section
  int closers_ = 0;             // closers just read, at most 2
  std::string rawName_;         // the element whose raw text is read
  std::size_t rawMatched_ = 0;  // characters of "</name" just read
};

}  // namespace kvconvert
