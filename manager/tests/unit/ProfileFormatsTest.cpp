// What the profile and resume pages show, worked out without a window.

#include <gtest/gtest.h>

#include "com/OleDate.h"
#include "manager/results/ProfileFormats.h"
#include "manager/results/ResumeTextsLayout.h"

namespace {

// Dereferences the result at once, so the parts must form a real calendar date.
DATE Date(int year, int month, int day) { return *DateFromParts(year, month, day); }

TEST(ProfileFormatsTest, EmploymentDurationIsYearsOf365DaysAndMonthsOf30) {
  // The days are split into years of 365, then the rest into months of 30, and the months stand as
  // two digits after the point. 181 days give 0 years and 6 months, \"0.06\". 729 days give 1 year
  // and 364 days, which is 12 months, so the year goes up to \"2.00\". A period that runs
  // backwards counts as none.
  struct Case {
    DATE begin;
    DATE end;
    const char* expected;
    const char* label;
  } cases[] = {
      {Date(2001, 1, 1), Date(2001, 7, 1), "0.06", "181 days"},
      {Date(2001, 1, 1), Date(2001, 1, 30), "0.00", "29 days"},
      {Date(2001, 1, 1), Date(2001, 1, 31), "0.01", "30 days"},
      {Date(2001, 1, 1), Date(2001, 12, 26), "0.11", "359 days"},
      {Date(2001, 1, 1), Date(2002, 1, 1), "1.00", "365 days"},
      {Date(2000, 1, 1), Date(2010, 1, 1), "10.00", "3653 days"},
      {Date(2001, 5, 5), Date(2001, 5, 5), "0.00", "same day"},
      {Date(2003, 3, 14), Date(2001, 3, 15), "0.00", "ends before it begins"},
      // Twelve whole months past the years carry into a year: never "x.12".
      {Date(2001, 3, 15), Date(2003, 3, 14), "2.00", "729 days"},
      {Date(2001, 1, 1), Date(2001, 12, 27), "1.00", "360 days"},
      {Date(2001, 1, 1), Date(2001, 12, 31), "1.00", "364 days"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatEmploymentDuration(c.begin, c.end), c.expected) << c.label;
}

TEST(ProfileFormatsTest, EmploymentPeriodShowsBothDatesMonthFirst) {
  EXPECT_EQ(FormatEmploymentPeriod(Date(2001, 3, 15), Date(2003, 3, 14)), "03.15.2001 - 03.14.2003");
}

TEST(ProfileFormatsTest, ExperienceIsYearsMonths) {
  // The fraction of a year is turned into months and rounded to the nearest: 0.42 * 12 = 5.04
  // gives 05. For 1.999 it is 11.988, which rounds to 12 and carries into the year, \"2.00\".
  struct Case {
    double years;
    const char* expected;
  } cases[] = {
      {2.5, "2.06"}, {10.25, "10.03"}, {23.42, "23.05"}, {1.999, "2.00"}, {0.0, "0.00"}, {1.0 / 3, "0.04"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatExperience(c.years), c.expected) << c.years;
}

TEST(ProfileFormatsTest, ReceivedDateAndSalary) {
  EXPECT_EQ(FormatReceived(Date(2024, 3, 5)), "March 05, 2024");
  EXPECT_EQ(FormatReceived(Date(1999, 12, 31)), "December 31, 1999");
  EXPECT_EQ(FormatSalary(85000), "85000");
  // The salary is shown without padding or grouping, and decimals appear only where there are
  // some.
  EXPECT_EQ(FormatSalary(1234.5), "1234.5");
  EXPECT_EQ(FormatSalary(0), "0");
}

TEST(ProfileFormatsTest, TextRangeCutsTrimmedCodePointsInsideTheText) {
  // The end offset is exclusive and may equal the length, as 11 does for \"Hello world\". Trimming
  // comes after the cut, so the offsets refer to the untrimmed source. A range that does not fit
  // gives an empty text and is not shortened to fit.
  struct Case {
    QString source;
    LONG begin;
    LONG end;
    QString expected;
  } cases[] = {
      {"Hello world", 0, 5, "Hello"},
      {"Hello world", 6, 11, "world"},
      {"  ab cd \r\n", 0, 10, "ab cd"},
      {"abc", 0, 3, "abc"},
      {"a", 0, 1, ""},    // a source of one character is no text
      {"abc", 1, 1, ""},  // empty range
      {"abc", 2, 1, ""},  // reversed
      {"abc", -1, 2, ""},
      {"abc", 0, 4, ""},  // past the end
      {"abc", 3, 3, ""},
      // Offsets count code points: the emoji is one, though two UTF-16 units.
      {QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80xyz"), 2, 5, "xyz"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextRange(c.source, c.begin, c.end), c.expected)
        << c.source.toStdString() << " " << c.begin << ".." << c.end;
}

TEST(ProfileFormatsTest, PeriodTextPrefersTheAttachmentAndNamesGaps) {
  const QString resume = "Resume: Acme 2001-2003 Java";
  const QString attach = "Attachment: Initech 1999 C++";
  // The offsets count within whichever text is chosen: \"Initech\" starts at 12 in the attachment,
  // \"Acme\" at 8 in the resume. The pair 0, 0 marks a gap, but only when one of the texts holds
  // more than one character.
  struct Case {
    QString attach;
    QString resume;
    LONG begin;
    LONG end;
    QString expected;
    const char* label;
  } cases[] = {
      {attach, resume, 12, 19, "Initech", "the attachment holds text"},
      {"x", resume, 8, 12, "Acme", "an attachment of one character is no text"},
      {"", resume, 8, 12, "Acme", "no attachment"},
      {attach, resume, 0, 0, "Gap found", "a gap"},
      {attach, resume, 20, 500, "", "beyond the end"},
      {attach, resume, 0, 500, "", "end beyond the end"},
      {"", "", 0, 0, "", "no text at all"},
      {"x", "y", 0, 0, "", "two single characters"},
  };
  // The function takes the resume first, while the rows list the attachment first.
  for (const Case& c : cases) EXPECT_EQ(PeriodText(c.resume, c.attach, c.begin, c.end), c.expected) << c.label;
}

TEST(ProfileFormatsTest, ManualMaskMarksItsFieldsInColouringOrder) {
  using F = ProfileField;
  // Each field has one bit. The four rows with fields use the thirteen bits from 1 to 4096 once
  // each and name thirteen different fields, which matches the count checked at the end. 8192 is
  // the first bit beyond them.
  struct Case {
    LONG mask;
    std::vector<ProfileField> expected;
  } cases[] = {
      {0, {}},
      {4 + 1024, {F::kEmail, F::kOverallExperience}},
      {64 + 128, {F::kSalary, F::kEducationType}},
      {1 + 2 + 8 + 16 + 32, {F::kFirstName, F::kLastName, F::kPhone, F::kLocation, F::kAcademicDegree}},
      {256 + 512 + 2048 + 4096,
       {F::kInternationalExperience, F::kEducationSegment, F::kAverageJobTenure, F::kJobTitle}},
      {8192, {}},  // no field behind the bit
  };
  for (const Case& c : cases) EXPECT_EQ(ManualFields(c.mask), c.expected) << c.mask;
  EXPECT_EQ(MarkableFields().size(), 13u);
}

TEST(ProfileFormatsTest, VisibleLengthIgnoresBlanksAtTheEnds) {
  EXPECT_EQ(VisibleLength(" a "), 1);
  EXPECT_EQ(VisibleLength("\t\r\n"), 0);
  // Only the ends are trimmed; the blank between the letters counts.
  EXPECT_EQ(VisibleLength(" a b "), 3);
}

TEST(ResumeTextsLayoutTest, TextsShareThePageBelowTheSubjectAndTheLink) {
  const QSize client(600, 300);
  // The texts start at 50, which leaves 250 of the 300 high page. With both shown, the attachment
  // takes 150, a gap of 2 follows, and the resume gets the remaining 98 from 202 on. A text shown
  // alone takes all 250.
  struct Case {
    QString attach;
    QString resume;
    bool arranged;
    bool attachShown;
    QRect attachRect;
    bool resumeShown;
    QRect resumeRect;
    const char* label;
  } cases[] = {
      {"Attached text", "Resume text", true, true, QRect(0, 50, 600, 150), true, QRect(0, 202, 600, 98), "both"},
      {"Attached text", "", true, true, QRect(0, 50, 600, 250), false, {}, "attachment only"},
      {"", "Resume text", true, false, {}, true, QRect(0, 50, 600, 250), "resume only"},
      {" x ", "Resume text", true, false, {}, true, QRect(0, 50, 600, 250), "one visible character is empty"},
      {"", "\n", false, false, {}, false, {}, "neither"},
  };
  for (const Case& c : cases) {
    const ResumeTextsLayout layout = ResumeTextsLayout::For(client, c.attach, c.resume);
    // The subject line keeps its place even when neither text is shown.
    EXPECT_EQ(layout.subject, QRect(0, 2, 600, 20)) << c.label;
    EXPECT_EQ(layout.arranged, c.arranged) << c.label;
    EXPECT_EQ(layout.attach.shown, c.attachShown) << c.label;
    EXPECT_EQ(layout.resume.shown, c.resumeShown) << c.label;
    // The rectangle of a hidden text is not checked, so nothing may be relied on there.
    if (c.attachShown) {
      EXPECT_EQ(layout.attach.rect, c.attachRect) << c.label;
    }
    if (c.resumeShown) {
      EXPECT_EQ(layout.resume.rect, c.resumeRect) << c.label;
    }
  }
}

}  // namespace
