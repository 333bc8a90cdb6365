/*
 * Turns HTML that arrives in pieces of any size into calls on an HtmlSink, in document order. Feed
 * drives a state machine: each reader uses what it can of the piece, and whatever is half read (a
 * name, a value, a count of matched characters) stays in members, so a piece may end inside a tag
 * or a comment closer. A text run may reach the sink as several Text calls and is closed by
 * TextEnd before the markup after it. Finish must follow the last piece, since it delivers a held
 * '<' and closes the last run.
 */
#include "convert/HtmlTokenizer.h"

#include <algorithm>
#include <cstring>

namespace kvconvert {
namespace {

// Longer than any element or attribute name a reader of tags compares with.
constexpr std::size_t kLongestName = 32;
// A kept attribute's value is read up to this length; the rest is passed over.
constexpr std::size_t kLongestKeptValue = 4096;

constexpr std::string_view kCommentStart = "--";
constexpr std::string_view kCDataStart = "[CDATA[";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The ':' keeps prefixed names such as "o:p" whole.
bool IsNameChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == ':' || c == '-' || c == '_' || c == '.';
}
bool EndsKey(char c) { return IsSpace(c) || c == '=' || c == '>' || c == '/'; }
// Unlike after a key, '/' does not end the value: href=a/b is read as "a/b".
bool EndsUnquotedValue(char c) { return IsSpace(c) || c == '>'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void AppendValue(std::string& value, const char* at, const char* end) {
  // The inner min keeps the subtraction from wrapping below zero. With 4090 bytes held, 6 more
  // fit.
  const auto room = kLongestKeptValue - std::min(value.size(), kLongestKeptValue);
  value.append(at, std::min(static_cast<std::size_t>(end - at), room));
}

void AppendName(std::string& name, char c) {
  // The test is <=, so a cut name is 33 characters long and cannot equal a name of 32 or fewer
  // that merely begins the same way.
  if (name.size() <= kLongestName) name += Lower(c);
}

// The first `c` in [at, end), or `end`.
const char* Find(char c, const char* at, const char* end) {
  const void* found = std::memchr(at, c, static_cast<std::size_t>(end - at));
  return found ? static_cast<const char*>(found) : end;
}

const char* SkipSpaces(const char* at, const char* end) {
  while (at < end && IsSpace(*at)) ++at;
  return at;
}

}  // namespace

// For these the sink gets the start tag but neither the content nor the end tag that closes it, so
// a sink that tracks open elements must not open one here.
bool HtmlTokenizer::IsRawTextElement(const std::string& name) {
  for (std::string_view raw : {"script", "style", "title", "template", "xml", "noembed"})
    if (name == raw) return true;
  return false;
}

// nullptr means the attribute is absent or was not kept; a bare attribute, as in <p hidden>, gives
// a pointer to an empty string.
const std::string* HtmlTag::Attribute(std::string_view attributeName) const {
  for (const auto& [key, value] : attributes)
    if (key == attributeName) return &value;
  return nullptr;
}

// Keys are lowered before they are compared, so keptAttributes must be in lower case. An empty
// list spares gathering keys and values.
HtmlTokenizer::HtmlTokenizer(HtmlSink& sink, std::vector<std::string> keptAttributes)
    : sink_(sink), keptAttributes_(std::move(keptAttributes)) {}

void HtmlTokenizer::Feed(std::string_view piece) {
  const char* at = piece.data();
  const char* const end = at + piece.size();
  while (at < end) at = Read(at, end);
}

// A tag, comment or raw element still open here is dropped without a Tag call. TextEnd is sent
// even when no text is pending.
void HtmlTokenizer::Finish() {
  // A '<' at the very end opens nothing.
  if (state_ == State::LessThan) sink_.Text("<");
  if (state_ == State::LessThanSlash) sink_.Text("</");
  sink_.TextEnd();
  state_ = State::Text;
}

// Needs at < end, because the After… readers look at *at unchecked. A reader that returns `at`
// unmoved has changed state_, so Feed's loop still advances.
const char* HtmlTokenizer::Read(const char* at, const char* end) {
  switch (state_) {
    case State::Text:
      return ReadText(at, end);
    case State::LessThan:
      return AfterLessThan(at);
    case State::LessThanSlash:
      return AfterLessThanSlash(at);
    case State::Bang:
      return AfterBang(at);
    case State::Closing:
      return ReadClosing(at, end);
    case State::ToGreaterThan:
      return ReadToGreaterThan(at, end);
    case State::TagName:
      return ReadTagName(at, end);
    case State::BeforeKey:
      return ReadBeforeKey(at, end);
    case State::Key:
      return ReadKey(at, end);
    case State::AfterKey:
      return ReadAfterKey(at, end);
    case State::BeforeValue:
      return ReadBeforeValue(at, end);
    case State::QuotedValue:
      return ReadQuotedValue(at, end);
    case State::UnquotedValue:
      return ReadUnquotedValue(at, end);
    case State::RawText:
      return ReadRawText(at, end);
  }
  return end;
}

// Text up to the next '<', which may open markup.
const char* HtmlTokenizer::ReadText(const char* at, const char* end) {
  const char* open = Find('<', at, end);
  if (open > at) sink_.Text(std::string_view(at, static_cast<std::size_t>(open - at)));
  if (open == end) return end;
  // The run stays open, because the '<' may prove to be text: "a < b" reaches the sink as "a ",
  // "<" and " b" before one TextEnd.
  state_ = State::LessThan;
  return open + 1;
}

const char* HtmlTokenizer::AfterLessThan(const char* at) {
  const char c = *at;
  if (IsAsciiLetter(c)) {
    StartTag(false, c);
  } else if (c == '!') {
    sink_.TextEnd();
    bang_.clear();
    state_ = State::Bang;
  } else if (c == '?') {
    sink_.TextEnd();
    state_ = State::ToGreaterThan;
  } else if (c == '/') {
    state_ = State::LessThanSlash;
  } else {
    sink_.Text("<");
    state_ = State::Text;
    // The character is not used up, since it may be a '<' that opens a tag: "<<b>" gives the text
    // "<" and then the tag b.
    return at;
  }
  return at + 1;
}

const char* HtmlTokenizer::AfterLessThanSlash(const char* at) {
  if (IsAsciiLetter(*at)) {
    StartTag(true, *at);
    return at + 1;
  }
  sink_.Text("</");
  state_ = State::Text;
  return at;
}

// "<!--" opens a comment, "<![CDATA[" a CDATA section; anything else is a
// declaration, read over up to the next '>'.
const char* HtmlTokenizer::AfterBang(const char* at) {
  bang_ += *at;
  if (bang_ == kCommentStart || bang_ == kCDataStart) {
    closer_ = bang_ == kCommentStart ? '-' : ']';
    closers_ = 0;
    state_ = State::Closing;
    return at + 1;
  }
  // What has come so far may still grow into either opener, so the decision waits. In "<!DOCTYPE"
  // the 'D' already rules out both.
  if (kCommentStart.starts_with(bang_) || kCDataStart.starts_with(bang_)) return at + 1;
  state_ = State::ToGreaterThan;
  // The character is left for the next state, so that "<!>" ends at its own '>'.
  return at;
}

// Up to "-->" or "]]>".
const char* HtmlTokenizer::ReadClosing(const char* at, const char* end) {
  while (at < end) {
    const char c = *at++;
    if (c == '>' && closers_ == 2) {
      state_ = State::Text;
      break;
    }
    // The count stops at 2, so "--->" closes as "-->" does, while any other character between
    // resets it. As a member it also survives a piece that ends between the dashes and the '>'.
    closers_ = c == closer_ ? std::min(closers_ + 1, 2) : 0;
  }
  return at;
}

const char* HtmlTokenizer::ReadToGreaterThan(const char* at, const char* end) {
  const char* close = Find('>', at, end);
  if (close == end) return end;
  state_ = State::Text;
  return close + 1;
}

void HtmlTokenizer::StartTag(bool end, char first) {
  // The sink must see the run closed before the tag. An end tag's name takes the same path as a
  // start tag's.
  sink_.TextEnd();
  tag_.name.assign(1, Lower(first));
  tag_.end = end;
  tag_.attributes.clear();
  state_ = State::TagName;
}

const char* HtmlTokenizer::ReadTagName(const char* at, const char* end) {
  while (at < end && IsNameChar(*at)) AppendName(tag_.name, *at++);
  // The character that ends the name is left for ReadBeforeKey, which has to see a '>' to finish
  // the tag. At the end of the piece the name may still go on.
  if (at < end) state_ = State::BeforeKey;
  return at;
}

const char* HtmlTokenizer::ReadBeforeKey(const char* at, const char* end) {
  while (at < end && (IsSpace(*at) || *at == '/')) ++at;
  if (at == end) return end;
  if (*at == '>') {
    EndTag();
    return at + 1;
  }
  key_.clear();
  // The first character is taken here, whatever it is, so a key is never empty and reading moves
  // on.
  if (!keptAttributes_.empty()) AppendName(key_, *at);
  value_.clear();
  if (*at == '=') {
    // A stray '=' is an attribute name of its own.
    EndKey();
  } else {
    state_ = State::Key;
  }
  return at + 1;
}

const char* HtmlTokenizer::ReadKey(const char* at, const char* end) {
  const char* stop = at;
  while (stop < end && !EndsKey(*stop)) ++stop;
  // Names are gathered only when some attribute is kept.
  if (!keptAttributes_.empty())
    for (; at < stop; ++at) AppendName(key_, *at);
  if (stop < end) EndKey();
  return stop;
}

const char* HtmlTokenizer::ReadAfterKey(const char* at, const char* end) {
  at = SkipSpaces(at, end);
  if (at == end) return end;
  if (*at == '=') {
    state_ = State::BeforeValue;
    return at + 1;
  }
  // No '=' followed, so the attribute ends with an empty value, and the character at hand starts
  // the next key or closes the tag.
  EndAttribute();
  return at;
}

const char* HtmlTokenizer::ReadBeforeValue(const char* at, const char* end) {
  at = SkipSpaces(at, end);
  if (at == end) return end;
  if (*at == '"' || *at == '\'') {
    quote_ = *at;
    state_ = State::QuotedValue;
    return at + 1;
  }
  // In "class=>" the unquoted value ends at once, empty, and the '>' still closes the tag.
  state_ = State::UnquotedValue;
  return at;
}

const char* HtmlTokenizer::ReadQuotedValue(const char* at, const char* end) {
  const char* close = Find(quote_, at, end);
  // Appended even when the quote is not in this piece; the next piece then adds to the same
  // value_. A '>' between the quotes is part of the value.
  if (keyKept_) AppendValue(value_, at, close);
  if (close == end) return end;
  EndAttribute();
  return close + 1;
}

const char* HtmlTokenizer::ReadUnquotedValue(const char* at, const char* end) {
  const char* stop = at;
  while (stop < end && !EndsUnquotedValue(*stop)) ++stop;
  if (keyKept_) AppendValue(value_, at, stop);
  if (stop < end) EndAttribute();
  return stop;
}

void HtmlTokenizer::EndKey() {
  // Decided before the value is read, so values nobody wants are skipped without being copied. End
  // tags keep no attributes.
  keyKept_ = !tag_.end && !keptAttributes_.empty() &&
             std::find(keptAttributes_.begin(), keptAttributes_.end(), key_) != keptAttributes_.end();
  state_ = State::AfterKey;
}

void HtmlTokenizer::EndAttribute() {
  // Only the first of a name counts, as in browsers.
  if (keyKept_ && !tag_.Attribute(key_)) tag_.attributes.emplace_back(key_, value_);
  state_ = State::BeforeKey;
}

void HtmlTokenizer::EndTag() {
  sink_.Tag(tag_);
  // The '/' of "<script/>" was skipped as a blank, so that tag starts raw text too.
  if (!tag_.end && IsRawTextElement(tag_.name)) {
    rawName_ = tag_.name;
    rawMatched_ = 0;
    state_ = State::RawText;
  } else {
    state_ = State::Text;
  }
}

// The raw text ends at "</name" (any case) followed by a blank, '/' or '>';
// the end tag is then read over up to its '>'.
const char* HtmlTokenizer::ReadRawText(const char* at, const char* end) {
  // The characters of "</" and the name: 8 for "script". rawMatched_ counts how many of them have
  // matched, across pieces.
  const std::size_t length = 2 + rawName_.size();
  while (at < end) {
    if (rawMatched_ == 0) {
      at = Find('<', at, end);
      if (at == end) break;
    }
    const char c = *at;
    if (rawMatched_ == length) {
      rawMatched_ = 0;
      if (IsSpace(c) || c == '/' || c == '>') {
        // The character is not used up, so a '>' standing here is the one ReadToGreaterThan finds.
        state_ = State::ToGreaterThan;
        break;
      }
      continue;  // the character may open the end tag itself
    }
    const char expected = rawMatched_ == 0 ? '<' : rawMatched_ == 1 ? '/' : rawName_[rawMatched_ - 2];
    if (Lower(c) == expected)
      ++rawMatched_;
    else
      rawMatched_ = c == '<' ? 1 : 0;
    ++at;
  }
  return at;
}

}  // namespace kvconvert
