#include <gtest/gtest.h>

#include "manager/lookup/LookupRules.h"

namespace {

TEST(LookupRulesTest, TheClientQuestionNamesTheClientBetweenTheQuotes) {
  const struct {
    std::string name;
    std::string question;
  } cases[] = {
      {"Acme Corp", "Are you sure you want to remove 'Acme Corp' Client?"},
      {"", "Are you sure you want to remove '' Client?"},
      // A name that looks like a format is shown as it is.
      {"50%s off", "Are you sure you want to remove '50%s off' Client?"},
  };
  for (const auto& c : cases) EXPECT_EQ(CLookupRules::ClientRemoveQuestion(c.name), c.question) << c.name;
}

}  // namespace
