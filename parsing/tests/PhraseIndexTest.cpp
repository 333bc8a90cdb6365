// The occurrences a phrase index finds: children found by the column of
// their byte, where a text's byte may belong to no phrase at all or lie past
// the last column a node's row holds.

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

#include "parsing/PhraseIndex.h"

namespace {

using Found = std::vector<std::pair<int, int>>;  // (phrase, position)

Found Pairs(const std::vector<PhraseIndex::Match>& matches) {
  Found pairs;
  for (const PhraseIndex::Match& match : matches) pairs.emplace_back(match.phrase, match.pos);
  return pairs;
}

// After "c" the rare bytes "+" and "#" take the last columns; after "b" only
// the common "a" and "o" go on, so the "#" of "b#" lies past that row, and "$"
// belongs to no phrase.
const std::vector<std::string_view> kPhrases = {"java", "javascript", "c++", "c#", "cobol", "ba", "bo"};
constexpr std::string_view kText = "b# c#, c++ cobol ba bo c$ javascript java";

TEST(PhraseIndexTest, FindsPhrasesThatNeitherBeginNorEndInsideAWord) {
  PhraseIndex index(kPhrases);
  Found expected = {{0, 37}, {1, 26}, {2, 7}, {3, 3}, {4, 11}, {5, 17}, {6, 20}};
  EXPECT_EQ(Pairs(index.FindAll(kText)), expected);
}

TEST(PhraseIndexTest, FindsPhrasesEverywhere) {
  PhraseIndex index(kPhrases);
  Found expected = {{0, 26}, {0, 37}, {1, 26}, {2, 7}, {3, 3}, {4, 11}, {5, 17}, {6, 13}, {6, 20}};
  EXPECT_EQ(Pairs(index.FindEverywhere(kText)), expected);
}

// A name of several words written with a hyphen between two of them, or
// with a blank where the name has a hyphen, is the name.
TEST(PhraseIndexTest, TakesAHyphenAndABlankBetweenWordsForEachOther) {
  const std::vector<std::string_view> phrases = {"speech language pathologist", "front-end developer"};
  PhraseIndex index(phrases);
  constexpr std::string_view kWritten = "speech-language pathologist, front end developer";
  Found expected = {{0, 0}, {1, 29}};
  EXPECT_EQ(Pairs(index.FindAll(kWritten)), expected);
  EXPECT_TRUE(PhraseIndex::StandsAt(kWritten, 0, phrases[0]));
  EXPECT_TRUE(PhraseIndex::StandsAt(kWritten, 29, phrases[1]));
  EXPECT_FALSE(PhraseIndex::StandsAt(kWritten, 29, phrases[0]));
}

TEST(PhraseIndexTest, FindsNothingWithoutPhrases) {
  EXPECT_TRUE(PhraseIndex(std::vector<std::string_view>{}).FindAll(kText).empty());
  EXPECT_TRUE(PhraseIndex().FindEverywhere(kText).empty());
}

}  // namespace
