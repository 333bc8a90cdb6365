/*
 * Checks the texts made from the message table: numbered formats filled with strings and numbers,
 * which entries begin with a caller's prefix, and the limit on a text's length in bytes.
 */
#include <gtest/gtest.h>

#include "common/MessageTable.h"

namespace {

// The texts are compared letter by letter, so a change to the table's wording or punctuation must
// be made here too.
TEST(MessageTable, FormatsEntries) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {MessageText(Msg::FailedFunction, "pCon.CreateInstance()"), "Failed function pCon.CreateInstance()."},
      {MessageText(Msg::UnexpectedError, std::string("CBase::ExecStoredProcRecordsetNull()")),
       "Unexpected error in function CBase::ExecStoredProcRecordsetNull()."},
      {MessageText(Msg::QueryInterfaceFailed, "IID_IDbases"), "Query Interface: IID_IDbases failed."},
      {MessageText(Msg::ErrorGettingField, "Name", "IType::GetValField", "Type", 42),
       "Error geting field Name from SQL server. Method IType::GetValField. File: Type, line 42."},
      {MessageText(Msg::FailedGetItem, 3, "Flow", 7), "Failed get Item for element 3. File: Flow, line 7."},
      {MessageText(Msg::PrefixSourceBracket, "Engine > ", "NLFlow", "boom"), "Engine > Source = NLFlow. [boom]"},
      {MessageText(Msg::NoCom), "Operation system does not support COM applications. Please, install COM library"},
      {MessageText(Msg::PrefixUnexpectedException, "E-mail connector > ", "KVmail"),
       "E-mail connector > Unexpected exception in module KVmail"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(MessageTable, HasTwentyNineEntriesWithPrefixesFromEighteenOn) {
  for (std::size_t i = 0; i < kMessageCount; ++i) {
    std::string format = MessageFormat(static_cast<Msg>(i));
    // rfind with position 0 tests only the start of the format. The border at 18 is fixed: an
    // entry inserted before it shifts the rest and fails the test.
    EXPECT_EQ(format.rfind("%s", 0) == 0, i >= 18) << i << ": " << format;
  }
}

TEST(MessageTable, LongTextsAreCutTo299BytesOnACharacterBoundary) {
  std::string longName(400, 'x');
  EXPECT_EQ(MessageText(Msg::FailedFunction, longName).size(), 299u);
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";  // é, two bytes each
  // After "a", 149 accents fill the limit exactly: 1 + 2 * 149 = 299. After "ab", 148 of them
  // reach 298, and the next would need bytes 299 and 300, so it is left out whole rather than
  // split.
  std::string cut = CutToMessageSize("a" + accents);
  EXPECT_EQ(cut.size(), 299u);
  EXPECT_EQ(CutToMessageSize("ab" + accents).size(), 298u);
}

}  // namespace
