/*
 * Pins down how CStringTokenizer cuts a text into tokens, mostly by comparing tables of inputs
 * with the tokens and byte offsets expected. ReadAll drains a tokenizer into Token values, which
 * the splitting test compares and other tests use to reach the end state. The remaining tests
 * cover counting, looking back, mapping an offset to a token, moving the position, saving and
 * restoring, and construction from null. Each test builds its own tokenizers, so no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "com/ComError.h"
#include "common/StringTokenizer.h"

namespace {

// The defaulted equality compares text and start, so a token with the right characters at the
// wrong offset still fails a test.
struct Token {
  std::string text;
  int start;
  bool operator==(const Token&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison prints
// 'cd'@6 instead of raw bytes.
void PrintTo(const Token& token, std::ostream* os) { *os << "'" << token.text << "'@" << token.start; }

// Reads up to the first null and leaves the tokenizer at its end, which some callers rely on more
// than on the result. The checks inside the loop tie each returned pointer to GetToken and
// GetTokenLength.
std::vector<Token> ReadAll(CStringTokenizer& tokenizer) {
  std::vector<Token> tokens;
  while (char* token = tokenizer.NextToken()) {
    // Both sides count bytes, not characters: "ma\xC3\x9F" has length 4.
    EXPECT_EQ(static_cast<int>(std::string(token).size()), tokenizer.GetTokenLength());
    EXPECT_EQ(token, tokenizer.GetToken());
    tokens.push_back({token, tokenizer.GetTokenStart()});
  }
  return tokens;
}

struct SplitCase {
  const char* name;
  std::string text;
  // An int, so that a byte above 0x7F can be given as its plain value, such as 0xC3.
  int delimiter;
  std::vector<Token> tokens;
};

TEST(StringTokenizer, SplitsOnRunsOfDelimiters) {
  // Starts are byte offsets into the whole text, delimiters included: in "  ab  cd " the tokens
  // begin at 2 and 6. The UTF-8 case has seven bytes before its blank, so the second token begins
  // at 8. Its literals are split because a hex escape would otherwise take a following "e" or "b"
  // as another digit.
  const SplitCase cases[] = {
      {"empty", "", ' ', {}},
      {"only blanks", "   ", ' ', {}},
      {"only semicolons", ";;;", ';', {}},
      {"one token", "ab", ' ', {{"ab", 0}}},
      {"blanks around", "  ab  cd ", ' ', {{"ab", 2}, {"cd", 6}}},
      {"semicolons", "a;b;;c;", ';', {{"a", 0}, {"b", 2}, {"c", 5}}},
      {"blank is data for semicolon", " a b;c", ';', {{" a b", 0}, {"c", 5}}},
      {"utf-8 text",
       "gr\xC3\xB6\xC3\x9F"
       "e ma\xC3\x9F",
       ' ',
       {{"gr\xC3\xB6\xC3\x9F"
         "e",
         0},
        {"ma\xC3\x9F", 8}}},
      {"high byte delimiter",
       "a\xC3"
       "b",
       0xC3,
       {{"a", 0}, {"b", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStringTokenizer tokenizer(c.text.c_str(), c.delimiter);
    // Asked before the first read: a text of nothing but delimiters must already answer false.
    EXPECT_EQ(tokenizer.HasMoreTokens(), !c.tokens.empty());
    EXPECT_EQ(ReadAll(tokenizer), c.tokens);
    EXPECT_FALSE(tokenizer.HasMoreTokens());
    // Reading past the end gives null again, after the null that stopped ReadAll.
    EXPECT_EQ(tokenizer.NextToken(), nullptr);
  }
}

TEST(StringTokenizer, EndFlagSetRightAfterLastTokenAndTextUntouched) {
  // A writable array, so that the last check can show that no terminators were left in the
  // caller's text. With no delimiter given, the text is split at blanks.
  char text[] = "  ab  cd ";
  CStringTokenizer tokenizer(text);
  EXPECT_STREQ(tokenizer.NextToken(), "ab");
  EXPECT_TRUE(tokenizer.HasMoreTokens());
  EXPECT_STREQ(tokenizer.NextToken(), "cd");
  // The blank after "cd" does not count as more to read.
  EXPECT_FALSE(tokenizer.HasMoreTokens());
  EXPECT_STREQ(text, "  ab  cd ");
}

TEST(StringTokenizer, CountTokensDoesNotMove) {
  CStringTokenizer tokenizer("a b c");
  EXPECT_EQ(tokenizer.CountTokens(), 3);
  // The repeated call would differ if counting used up tokens.
  EXPECT_EQ(tokenizer.CountTokens(), 3);
  tokenizer.NextToken();
  // The count covers the tokens still ahead, so reading "a" lowers it from 3 to 2.
  EXPECT_EQ(tokenizer.CountTokens(), 2);
  EXPECT_STREQ(tokenizer.NextToken(), "b");
  tokenizer.NextToken();
  EXPECT_EQ(tokenizer.CountTokens(), 0);

  // Blanks are data here: the tokens are "  a" and " b ", and neither the double nor the final
  // semicolon adds an empty one.
  CStringTokenizer padded("  a;; b ;", ';');
  EXPECT_EQ(padded.CountTokens(), 2);
}

TEST(StringTokenizer, PreviousTokenIsTheOneBeforeTheCurrent) {
  CStringTokenizer tokenizer("ab cd ef");
  EXPECT_EQ(tokenizer.PreviousToken(), nullptr);
  tokenizer.NextToken();
  // The first token has nothing before it, so the answer is null both before and after reading it.
  EXPECT_EQ(tokenizer.PreviousToken(), nullptr);
  tokenizer.NextToken();
  EXPECT_STREQ(tokenizer.PreviousToken(), "ab");
  tokenizer.NextToken();
  EXPECT_STREQ(tokenizer.PreviousToken(), "cd");
  // Looking back must not change the current token.
  EXPECT_STREQ(tokenizer.GetToken(), "ef");
}

TEST(StringTokenizer, TokenIndexAtOffset) {
  struct Case {
    const char* text;
    int offset;
    int index;
  };
  // In "ab cd ef" the tokens cover offsets 0-1, 3-4 and 6-7. An offset on a blank between tokens,
  // at the text length 8 or below zero gives -1. Offset 0 gives index 0 even where the text begins
  // with blanks.
  const Case cases[] = {
      {"ab cd ef", 0, 0}, {"ab cd ef", 1, 0}, {"ab cd ef", 2, -1}, {"ab cd ef", 4, 1},
      {"ab cd ef", 3, 1}, {"ab cd ef", 7, 2}, {"ab cd ef", 8, -1}, {"ab cd ef", -1, -1},
      {"  ab  cd", 0, 0}, {"  ab  cd", 3, 0}, {"  ab  cd", 6, 1},  {"  ab  cd", 5, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' offset " + std::to_string(c.offset));
    CStringTokenizer tokenizer(c.text);
    // No token has been read yet, so the lookup must work from the text alone.
    EXPECT_EQ(tokenizer.GetTokenIndexAt(c.offset), c.index);
  }
}

TEST(StringTokenizer, SetPosition) {
  struct Case {
    const char* name;
    int offset;
    const char* next;  // null: no token follows
  };
  // "ab  cd  " has length 8; the tokenizer has read "ab" and stands at "cd".
  const Case cases[] = {
      {"start", 0, "ab"},
      {"inside a token", 1, "b"},
      {"on delimiters", 2, "cd"},
      {"on trailing delimiters", 6, nullptr},
      {"text length", 8, nullptr},
      {"past the end is ignored", 9, "cd"},
      {"negative is ignored", -1, "cd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CStringTokenizer tokenizer("ab  cd  ");
    // Reading one token first tells an ignored offset from a jump to the start: the former goes on
    // with "cd", the latter with "ab".
    tokenizer.NextToken();
    // The new position need not be a token boundary: from offset 1 the rest of "ab" is read as the
    // token "b".
    tokenizer.SetPosition(c.offset);
    EXPECT_EQ(tokenizer.HasMoreTokens(), c.next != nullptr);
    char* next = tokenizer.NextToken();
    if (c.next == nullptr) {
      EXPECT_EQ(next, nullptr);
    } else {
      EXPECT_STREQ(next, c.next);
    }
  }
}

TEST(StringTokenizer, SetPositionClearsEndFlag) {
  CStringTokenizer tokenizer("ab cd");
  ReadAll(tokenizer);
  ASSERT_FALSE(tokenizer.HasMoreTokens());
  // Offset 3 is the "c" of "cd", so a token is ahead again.
  tokenizer.SetPosition(3);
  EXPECT_TRUE(tokenizer.HasMoreTokens());
  EXPECT_STREQ(tokenizer.NextToken(), "cd");
}

TEST(StringTokenizer, RestoreStateReturnsToFirstSavedStateAndText) {
  char text[] = "ab cd ef";
  CStringTokenizer tokenizer(text);
  tokenizer.NextToken();
  tokenizer.SaveState();
  tokenizer.NextToken();
  // Changed between the two saves: had the second one replaced the first, restoring would keep the
  // "X" and go on with "ef".
  text[0] = 'X';
  tokenizer.SaveState();  // ignored: a state is already saved
  ReadAll(tokenizer);
  ASSERT_FALSE(tokenizer.HasMoreTokens());

  tokenizer.RestoreState();
  EXPECT_STREQ(text, "ab cd ef");
  EXPECT_TRUE(tokenizer.HasMoreTokens());
  // The current token comes back too: "ab", at 0 with length 2, as it was at the first save.
  EXPECT_EQ(tokenizer.GetTokenStart(), 0);
  EXPECT_EQ(tokenizer.GetTokenLength(), 2);
  EXPECT_STREQ(tokenizer.NextToken(), "cd");

  // The saved state is used up: a second restore changes nothing.
  tokenizer.RestoreState();
  // A state still held would have led back to "cd".
  EXPECT_STREQ(tokenizer.NextToken(), "ef");
}

TEST(StringTokenizer, RestoreStateRestoresEndFlag) {
  CStringTokenizer tokenizer("ab");
  tokenizer.NextToken();
  tokenizer.SaveState();
  // Clears the end flag that was saved as set, so the restore has something to bring back.
  tokenizer.SetPosition(0);
  ASSERT_TRUE(tokenizer.HasMoreTokens());
  tokenizer.RestoreState();
  EXPECT_FALSE(tokenizer.HasMoreTokens());
}

TEST(StringTokenizer, RestoreStateLeavesConstTextAlone) {
  char buffer[] = "ab cd";
  // The cast selects construction from const text, although the buffer itself can be written.
  CStringTokenizer tokenizer(static_cast<const char*>(buffer));
  tokenizer.SaveState();
  tokenizer.NextToken();
  buffer[0] = 'X';
  tokenizer.RestoreState();
  EXPECT_STREQ(buffer, "Xb cd");
  // The token shows the change made after construction, so it is read from the caller's buffer as
  // it now stands.
  EXPECT_STREQ(tokenizer.NextToken(), "Xb");
}

TEST(StringTokenizer, NullTextThrowsAllocationFailure) {
  // The line number is left open, so edits to the tokenizer's source do not break the match.
  const std::regex message(R"(Memory allocation failure\. File: StringTokenizer, line [0-9]+\.)");
  const char* constText = nullptr;
  char* text = nullptr;
  auto expectFailure = [&](auto construct) {
    try {
      construct();
      // Reached when nothing was thrown; without it a constructor accepting null would pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const TextError& error) {
      EXPECT_TRUE(std::regex_match(error.what(), message)) << error.what();
    }
  };
  // The typed null variables select between const and writable text, each tried with and without a
  // delimiter.
  expectFailure([&] { CStringTokenizer tokenizer(constText); });
  expectFailure([&] { CStringTokenizer tokenizer(constText, ';'); });
  expectFailure([&] { CStringTokenizer tokenizer(text); });
  expectFailure([&] { CStringTokenizer tokenizer(text, ';'); });
}

}  // namespace
