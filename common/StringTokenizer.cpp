/*
 * Splits a zero-terminated text at one delimiter character and hands out each token as a copy in a
 * buffer of its own. The caller's text is referenced, not copied, so it must outlive the
 * tokenizer. Between calls position_ rests on the start of the next token or at the text's end,
 * and end_ records which. A run of delimiters counts as one, so there are no empty tokens.
 */
#include "StringTokenizer.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include "com/ComError.h"

namespace {

constexpr const char* kAllocationFailure = "Memory allocation failure. File: %s, line %d.";
constexpr const char* kSourceName = "StringTokenizer";

[[noreturn]] void ThrowAllocationFailure(int line) {
  char message[128];
  std::snprintf(message, sizeof message, kAllocationFailure, kSourceName, line);
  throw TextError(message);
}

}  // namespace

// Passing the text twice records it as writable, which lets RestoreState write the saved content
// back; the const overloads pass null instead.
CStringTokenizer::CStringTokenizer(char* text) : CStringTokenizer(text, text, kBlank) {}

CStringTokenizer::CStringTokenizer(const char* text) : CStringTokenizer(text, nullptr, kBlank) {}

CStringTokenizer::CStringTokenizer(char* text, int delimiter) : CStringTokenizer(text, text, delimiter) {}

CStringTokenizer::CStringTokenizer(const char* text, int delimiter) : CStringTokenizer(text, nullptr, delimiter) {}

CStringTokenizer::CStringTokenizer(const char* text, char* writableText, int delimiter)
    : text_(text), writableText_(writableText), delimiter_(static_cast<char>(delimiter)) {
  if (text == nullptr) ThrowAllocationFailure(__LINE__);
  std::size_t length = std::strlen(text);
  // Offsets are int, and the length plus its terminating zero must fit as well.
  if (length >= INT_MAX) ThrowAllocationFailure(__LINE__);
  textLength_ = static_cast<int>(length);
  try {
    // Large enough for the whole text as one token, so NextToken never has to grow it. Each
    // NextToken overwrites the token before.
    token_ = std::make_unique<char[]>(length + 1);
  } catch (const std::bad_alloc&) {
    ThrowAllocationFailure(__LINE__);
  }
  position_ = SkipDelimiters(0);
  end_ = position_ >= textLength_;
}

CStringTokenizer::~CStringTokenizer() = default;

char* CStringTokenizer::NextToken() {
  if (end_) return nullptr;
  int tokenEnd = FindDelimiter(position_);
  // The current bounds must move to the previous ones before they are overwritten. With "a,,b" and
  // a comma, the first call returns "a" and moves position_ to 3; the second returns "b", leaves
  // position_ at 4 and sets end_.
  previousLength_ = tokenLength_;
  previousStart_ = tokenStart_;
  tokenStart_ = position_;
  tokenLength_ = tokenEnd - position_;
  position_ = SkipDelimiters(tokenEnd);
  end_ = position_ >= textLength_;
  std::memcpy(token_.get(), text_ + tokenStart_, static_cast<std::size_t>(tokenLength_));
  token_[tokenLength_] = '\0';
  return token_.get();
}

char* CStringTokenizer::PreviousToken() {
  if (previousLength_ == 0) return nullptr;
  // Copied anew from the text into a separate buffer, so the current token stays intact; the
  // pointer holds until the next PreviousToken that finds a token.
  previousToken_ = CopyOf(previousStart_, previousLength_);
  return previousToken_.get();
}

bool CStringTokenizer::HasMoreTokens() const { return !end_; }

int CStringTokenizer::GetTokenStart() const { return tokenStart_; }

int CStringTokenizer::GetTokenLength() const { return tokenLength_; }

char* CStringTokenizer::GetToken() { return token_.get(); }

// Counts the tokens still to come, without moving position_.
int CStringTokenizer::CountTokens() const {
  if (end_) return 0;
  int count = 0;
  for (int offset = SkipDelimiters(position_); offset < textLength_; offset = SkipDelimiters(FindDelimiter(offset))) {
    ++count;
  }
  return count;
}

void CStringTokenizer::SetPosition(int offset) {
  if (offset < 0 || offset > textLength_) return;
  // An offset inside a token makes its rest the next token: in "abc", offset 1 gives "bc". The
  // current token stays as it is.
  position_ = SkipDelimiters(offset);
  end_ = position_ >= textLength_;
}

int CStringTokenizer::GetTokenIndexAt(int offset) const {
  if (offset == 0) return 0;
  if (offset < 0 || offset >= textLength_ || IsDelimiter(offset)) return -1;
  int tokensStarted = 0;
  for (int i = 0; i <= offset; ++i) {
    bool startsToken = !IsDelimiter(i) && (i == 0 || IsDelimiter(i - 1));
    if (startsToken) ++tokensStarted;
  }
  // Zero-based: in "a,,b", offset 3 has seen starts at 0 and 3, which gives index 1.
  return tokensStarted - 1;
}

void CStringTokenizer::SaveState() {
  // A second save before a restore is ignored, so the first saved state stands.
  if (saved_) return;
  savedText_ = CopyOf(0, textLength_);
  saved_ = true;
  savedEnd_ = end_;
  savedLength_ = tokenLength_;
  savedStart_ = tokenStart_;
  savedPosition_ = position_;
}

void CStringTokenizer::RestoreState() {
  if (!saved_) return;
  saved_ = false;
  if (writableText_ != nullptr) {
    // The extra byte puts the terminating zero back too, in case the caller overwrote it.
    std::memcpy(writableText_, savedText_.get(), static_cast<std::size_t>(textLength_) + 1);
  }
  savedText_.reset();
  end_ = savedEnd_;
  tokenStart_ = savedStart_;
  tokenLength_ = savedLength_;
  position_ = savedPosition_;
}

bool CStringTokenizer::IsDelimiter(int offset) const { return text_[offset] == delimiter_; }

int CStringTokenizer::SkipDelimiters(int offset) const {
  while (offset < textLength_ && IsDelimiter(offset)) ++offset;
  return offset;
}

int CStringTokenizer::FindDelimiter(int offset) const {
  while (offset < textLength_ && !IsDelimiter(offset)) ++offset;
  return offset;
}

// The range must lie within the text; it is not checked here.
std::unique_ptr<char[]> CStringTokenizer::CopyOf(int start, int length) const {
  std::unique_ptr<char[]> copy;
  try {
    copy = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
  } catch (const std::bad_alloc&) {
    ThrowAllocationFailure(__LINE__);
  }
  std::memcpy(copy.get(), text_ + start, static_cast<std::size_t>(length));
  copy[length] = '\0';
  return copy;
}
