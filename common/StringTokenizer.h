#pragma once
// Splits narrow text (char, UTF-8 bytes) into tokens separated by one
// delimiter character. Runs of delimiters count as one separator, and leading
// and trailing delimiters produce no empty tokens.
//
// The tokenizer does not copy the caller's text: the caller keeps it alive and
// unchanged (its length is fixed at construction) for the tokenizer's lifetime.
// The pointer NextToken returns stays valid until the next NextToken call or
// the tokenizer's destruction.

#include <memory>

class CStringTokenizer {
 public:
  static constexpr int kBlank = ' ';

  // A null text throws TextError. Text given as char* is writable: RestoreState
  // copies the saved text back over it. Text given as const char* is never
  // written to.
  explicit CStringTokenizer(char* text);
  explicit CStringTokenizer(const char* text);
  CStringTokenizer(char* text, int delimiter);
  CStringTokenizer(const char* text, int delimiter);
  virtual ~CStringTokenizer();

  CStringTokenizer(const CStringTokenizer&) = delete;
  CStringTokenizer& operator=(const CStringTokenizer&) = delete;

  // The next token, or null when there are no more tokens.
  char* NextToken();
  // A copy of the token read before the current one, or null when fewer than
  // two tokens were read. The copy stays valid until the next PreviousToken
  // call or the tokenizer's destruction.
  char* PreviousToken();
  bool HasMoreTokens() const;

  int GetTokenStart() const;
  int GetTokenLength() const;
  char* GetToken();

  // Tokens left from the current position, without moving.
  int CountTokens() const;
  // Moves to offset (0 <= offset <= text length) and skips delimiters there;
  // any other offset is ignored.
  void SetPosition(int offset);
  // Zero-based number of the token containing offset; -1 when the character at
  // offset is a delimiter or offset lies outside the text. Offset 0 gives 0.
  int GetTokenIndexAt(int offset) const;

  // Remembers the text and the current token and position. A second call
  // before RestoreState is ignored.
  void SaveState();
  // Returns to the remembered token and position (the previous token is not
  // restored) and, for writable text, copies the remembered text back.
  void RestoreState();

 private:
  CStringTokenizer(const char* text, char* writableText, int delimiter);

  bool IsDelimiter(int offset) const;
  int SkipDelimiters(int offset) const;
  int FindDelimiter(int offset) const;
  std::unique_ptr<char[]> CopyOf(int start, int length) const;

  const char* text_;
  char* writableText_;  // text_ when the caller gave writable text, else null
  int textLength_ = 0;
  char delimiter_;

  std::unique_ptr<char[]> token_;
  std::unique_ptr<char[]> previousToken_;
  bool end_ = false;
  int position_ = 0;
  int tokenLength_ = 0;
  int tokenStart_ = 0;
  int previousLength_ = 0;
  int previousStart_ = 0;

  bool saved_ = false;
  std::unique_ptr<char[]> savedText_;
  bool savedEnd_ = false;
  int savedLength_ = 0;
  int savedStart_ = 0;
  int savedPosition_ = 0;
};
