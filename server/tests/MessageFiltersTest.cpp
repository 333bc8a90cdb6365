// The sender blacklist and the whole-word keyword test of the filters.

#include <gtest/gtest.h>

#include <memory>

#include "server/engine/FilterList.h"
#include "server/engine/MessageFilters.h"

namespace {

// Builds filter lists in memory and asks the two message filters about single texts. The entries
// are written in upper case while the senders and texts vary, so the tables show that case does
// not count.
std::unique_ptr<CFilterList> ListOf(std::vector<std::string> entries) {
  auto list = std::make_unique<CFilterList>();
  list->Assign(std::move(entries));
  return list;
}

TEST(MessageFiltersTest, SenderIsComparedByItsBareAddress) {
  const auto senders = ListOf({"*@SPAM.EXAMPLE", "BOSS@CORP.EXAMPLE", "*X.COM", "*"});
  struct Case {
    const char* sender;
    bool listed;
  };
  const Case cases[] = {
      {"anyone@spam.example", true},
      {"  Anyone@SPAM.Example ", true},
      {"spam.example@spam.example", true},  // the tail occurring earlier does not matter
      {"anyone@spam.example.org", false},
      {"boss@corp.example", true},
      {"the.boss@corp.example", false},
      {"boss@corp.example.net", false},
      {"x.com@x.com", true},
      {"someone@elsewhere.org", false},  // a lone "*" matches nothing
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::SenderIsListed(c.sender, *senders), c.listed) << c.sender;
}

TEST(MessageFiltersTest, KeywordsMatchAsWholeWordsOnly) {
  // A hit needs a word boundary on both sides: "Sussex first, then sex" matches at its end, after
  // the occurrence inside Sussex was passed over. The space in an entry stands for exactly one.
  const auto keywords = ListOf({"SEX", "FREE MONEY"});
  struct Case {
    const char* text;
    bool hit;
  };
  const Case cases[] = {
      {"Essex and Sussex", false},
      {"sex", true},
      {"Sex: yes", true},
      {"about (sex).", true},
      {"text ends with sex", true},
      {"sexy", false},
      {"sexa", false},
      {"Sussex first, then sex", true},
      {"get FREE money now", true},
      {"free  money", false},
      {"subject free"
       "  "
       "money letter",
       false},  // two spaces part subject and letter
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::HasWholeWord(c.text, *keywords), c.hit) << c.text;
}

}  // namespace
