// The repair form's text rules: the one-line form of a piece of resume text,
// which selections may be taken as a value, and which text the form shows.

#include <gtest/gtest.h>

#include "manager/repair/RepairRules.h"

namespace {

TEST(RepairRulesTest, NormalizeText) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"John", "John"},       {"  John\t", "John"},
      {"a\r\n\r\nb", "a  b"},                     // four blanks after the line breaks become two
      {"a  b", "a b"},        {"a   b", "a  b"},  // one pass: three blanks leave two
      {"a    b", "a  b"},     {"a     b", "a   b"},
      {"a\tb", "a b"},        {"B.S. in\nComputer Science\r\n", "B.S. in Computer Science"},
      {"\r\n", ""},           {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRepairRules::NormalizeText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RepairRulesTest, WhatMayBeSetAsName) {
  struct Case {
    QString text;
    bool oneLine;
    bool accepted;
  };
  const Case cases[] = {
      {"Johnson", true, true}, {QString(20, u'a'), true, true}, {QString(21, u'a'), true, false},
      {"John2", true, false},  {"Johnson", false, false},       {"Mary Ann", true, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRepairRules::CanSetAsName(c.text, c.oneLine), c.accepted) << c.text.toStdString();
}

TEST(RepairRulesTest, WhatMayBeSetAsPhone) {
  struct Case {
    QString text;
    bool oneLine;
    bool accepted;
  };
  const Case cases[] = {
      {"555-1234", true, true},
      {"12-3", true, false},  // three digits
      {"12345", true, true},
      {"1234", true, true},
      {"(408) 555 1234 ext", true, true},
      {"408.555.1234", true, false},  // a dot is no phone character
      {"408/5551234", true, false},
      {QString(30, u'1'), true, true},
      {QString(31, u'1'), true, false},
      {"555-1234", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRepairRules::CanSetAsPhone(c.text, c.oneLine), c.accepted) << c.text.toStdString();
}

TEST(RepairRulesTest, WhatMayBeSetAsEmail) {
  struct Case {
    QString text;
    bool accepted;
  };
  const Case cases[] = {
      {"john@example.com", true},
      {"x@", true},
      {"@example.com", false},
      {"john smith@example.com", false},
      {"john&co@example.com", false},
      {"john@example.com?subject", false},
      {"john.example.com", false},
      {QString(40, u'a') + "@test.com", true},   // 49 characters
      {QString(41, u'a') + "@test.com", false},  // 50
  };
  for (const Case& c : cases) EXPECT_EQ(CRepairRules::CanSetAsEmail(c.text), c.accepted) << c.text.toStdString();
}

TEST(RepairRulesTest, EducationNeedsASelection) {
  EXPECT_FALSE(CRepairRules::CanSetAsEducation(7, 7));
  EXPECT_TRUE(CRepairRules::CanSetAsEducation(7, 8));
}

// The attachment's text is shown once it has more than 50 characters.
TEST(RepairRulesTest, ShownText) {
  EXPECT_EQ(CRepairRules::ShownText("resume", QString(50, u'x')), "resume");
  EXPECT_EQ(CRepairRules::ShownText("resume", QString(51, u'x')), QString(51, u'x'));
  EXPECT_EQ(CRepairRules::ShownText("resume", "-"), "resume");
}

}  // namespace
