// The corpus score's two halves: truth files read (and refused when a reader
// could not trust them), and parser results compared with a truth.

#include <gtest/gtest.h>

#include <map>

#include "ResumeTruth.h"
#include "TruthComparison.h"

namespace {

constexpr const char* kTruth =
    "# DeShawn Williams, as mailed\n"
    "first name: DeShawn\n"
    "last name: Williams\n"
    "email: deshawn.williams@example.com\n"
    "phone: (503) 555-0147\n"
    "zip: -\n"
    "state: OR\n"
    "job: 2019-01 - present | Software Engineer\n"
    "job: 2015 - 2018 | Web Developer\n"
    "job: 2012-06 - 2014-08 | -\n"
    "experience: 12.5\n"
    "gaps: 1\n"
    "skills: JavaScript, React, Node.js\n"
    "education: Bachelor's\n";

TEST(ResumeTruth, ReadsEveryField) {
  ResumeTruth truth = ResumeTruth::Parse(kTruth);
  EXPECT_EQ(truth.firstName, "DeShawn");
  EXPECT_EQ(truth.zip, "");
  EXPECT_EQ(truth.state, "OR");
  ASSERT_EQ(truth.jobs.size(), 3u);
  EXPECT_TRUE(truth.jobs[0].end.present);
  EXPECT_EQ(truth.jobs[0].begin.month, 1);
  EXPECT_EQ(truth.jobs[1].begin.year, 2015);
  EXPECT_EQ(truth.jobs[1].end.month, 0);  // only the year written
  EXPECT_EQ(truth.jobs[1].title, "Web Developer");
  EXPECT_EQ(truth.jobs[2].title, "");
  EXPECT_DOUBLE_EQ(truth.experience, 12.5);
  EXPECT_EQ(truth.gaps, 1);
  EXPECT_EQ(truth.skills, (std::vector<std::string>{"JavaScript", "React", "Node.js"}));
  EXPECT_EQ(truth.education, "Bachelor's");
}

// A truth with one line replaced (or dropped) is refused, naming the line.
TEST(ResumeTruth, RefusesWhatAReaderCouldNotTrust) {
  struct Case {
    const char* label;
    const char* line;         // the line of kTruth replaced
    const char* replacement;  // "" drops it
    const char* error;
  } const cases[] = {
      {"missing field", "gaps: 1\n", "", "no \"gaps\" line"},
      {"unknown field", "gaps: 1\n", "gap: 1\n", "line 12: unknown field \"gap\""},
      {"field twice", "state: OR\n", "state: OR\nstate: WA\n", "line 8: \"state\" is written twice"},
      {"slashed date", "2019-01 - present", "2019/01 - present", "line 8: a date is YYYY-MM or YYYY"},
      {"thirteenth month", "2019-01 - present", "2019-13 - present", "line 8: a month is 01 to 12"},
      {"open begin", "2019-01 - present", "present - 2019-01", "line 8: a date is YYYY-MM or YYYY"},
      {"end before begin", "2012-06 - 2014-08", "2014-08 - 2012-06", "line 10: a job ends before it begins"},
      {"job without title", "2015 - 2018 | Web Developer", "2015 - 2018", "line 9: a job is: BEGIN - END | TITLE"},
      {"dates without the dash", "2015 - 2018", "2015 2018", "line 9: a job's dates are: BEGIN - END"},
      {"four-digit ZIP", "zip: -", "zip: 9720", "line 6: a ZIP code is five digits"},
      {"state in small letters", "state: OR", "state: or", "line 7: a state is its two-letter code in capitals"},
      {"phone too short", "(503) 555-0147", "555-0147", "line 5: a phone number has at least 10 digits"},
      {"address without @", "deshawn.williams@example.com", "deshawn.williams", "line 4: an e-mail address holds"},
      {"experience over 40", "experience: 12.5", "experience: 41", "line 11: experience is a number of years"},
      {"experience in words", "experience: 12.5", "experience: twelve", "line 11: experience is a number of years"},
      {"empty skill", "JavaScript, React", "JavaScript,, React", "line 13: skills are names joined by commas"},
  };
  for (const Case& c : cases) {
    std::string text = kTruth;
    std::size_t at = text.find(c.line);
    ASSERT_NE(at, std::string::npos) << c.label;
    text.replace(at, std::string(c.line).size(), c.replacement);
    try {
      ResumeTruth::Parse(text);
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const TruthError& error) {
      EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << c.label << ": " << error.what();
    }
  }
}

ParsedPeriod Period(SHORT beginYear, SHORT beginMonth, SHORT endYear, SHORT endMonth, const char* titles,
                    const char* skills = "JavaScript") {
  ParsedPeriod period;
  period.beginYear = beginYear;
  period.beginMonth = beginMonth;
  period.endYear = endYear;
  period.endMonth = endMonth;
  period.titles = titles ? Bstr(titles) : Bstr();
  period.skills = Bstr(skills);
  return period;
}

ParsedSkill Skill(const char* name) {
  ParsedSkill skill;
  skill.name = Bstr(name);
  return skill;
}

// Results of the kind the parser gives for kTruth's resume today: the open
// end at the reference month, a year-only end read as January, a spurious
// period made of numbers in a sentence, a one-month gap between jobs that
// follow each other, the name's capitals lost.
TEST(TruthComparison, ComparesEachFieldToTheTruthsPrecision) {
  ParsedDocument parsed;
  ParsedResume& r = parsed.resume;
  r.firstName = Bstr("Deshawn");
  r.lastName = Bstr("Williams");
  r.email = Bstr("DeShawn.Williams@example.com");
  r.phone = Bstr("503-555-0147");
  r.residenceState = Bstr("OR");
  r.educationLevel = Bstr("Master's");
  r.experience = 12.3;
  r.periods = {Period(2019, 0, 2025, 5, "Senior Software Engineer, Software Engineer"),
               Period(2018, 0, 2019, 0, nullptr, "Gap found"), Period(2015, 0, 2018, 0, nullptr),
               Period(1961, 0, 1998, 0, "Web Developer"), Period(2012, 2, 2014, 7, nullptr)};
  r.skills = {Skill("Javascript"), Skill("Node.js"), Skill("Operating Room")};

  std::map<std::string, FieldResult> byLabel;
  for (FieldResult& field : CompareWithTruth(ResumeTruth::Parse(kTruth), parsed, ReferenceMonth{2025, 6}))
    byLabel[field.label] = field;
  struct Case {
    const char* label;
    bool right;
    const char* got;
  } const cases[] = {
      {"first name", false, "Deshawn"},
      {"last name", true, "Williams"},
      {"email", true, "DeShawn.Williams@example.com"},  // letter case does not count in an address
      {"phone", true, "503-555-0147"},                  // nor the separators of a number
      {"zip", true, "none"},
      {"state", true, "OR"},
      // The periods found, the gap left out.
      {"jobs", false, "4 (2019-01 - 2025-06, 2015-01 - 2018-01, 1961-01 - 1998-01, 2012-03 - 2014-08)"},
      {"job 1 begin", true, "2019-01"},
      {"job 1 end", true, "2025-06"},  // present: the reference month
      {"job 1 title", true, "Senior Software Engineer, Software Engineer"},
      {"job 2 begin", true, "2015-01"},  // a year-only date is right in any month
      {"job 2 end", true, "2018-01"},
      {"job 2 title", false, "none"},     // the title given to the spurious period is no title of this job
      {"job 3 begin", false, "2012-03"},  // paired by its end
      {"job 3 end", true, "2014-08"},
      {"experience", true, "12.30"},  // within the tolerance
      {"gaps", true, "1"},
      {"skill JavaScript", true, "JavaScript"},
      {"skill React", false, "not found"},
      {"skill Node.js", true, "Node.js"},
      {"education", false, "Master's"},
  };
  for (const Case& c : cases) {
    auto found = byLabel.find(c.label);
    ASSERT_NE(found, byLabel.end()) << c.label;
    EXPECT_EQ(found->second.right, c.right) << c.label;
    EXPECT_EQ(found->second.got, c.got) << c.label;
  }
  EXPECT_EQ(byLabel.size(), std::size(cases));
  EXPECT_EQ(UnlistedSkills(ResumeTruth::Parse(kTruth), parsed), (std::vector<std::string>{"Operating Room"}));
}

// The truth's "(503) 555-0147" is the number however it is written, with the
// North American country code too, but no other number.
TEST(TruthComparison, APhoneCountsByItsNumber) {
  ResumeTruth truth = ResumeTruth::Parse(kTruth);
  struct Case {
    const char* phone;
    bool right;
  } const cases[] = {{"503.555.0147", true},
                     {"+1 503-555-0147", true},
                     {"1 (503) 555-0147", true},
                     {"+44 503 555 0147", false},
                     {"503-555-0148", false},
                     {"11 503 555 0147", false},
                     {"", false}};
  for (const Case& c : cases) {
    ParsedDocument parsed;
    parsed.resume.phone = Bstr(c.phone);
    for (const FieldResult& field : CompareWithTruth(truth, parsed, ReferenceMonth{2025, 6}))
      if (field.label == "phone") EXPECT_EQ(field.right, c.right) << c.phone;
  }
}

// Experience within the tolerance either way; a job found nowhere is wrong
// in its begin, end and title.
TEST(TruthComparison, ExperienceToleranceAndJobsNotFound) {
  ResumeTruth truth = ResumeTruth::Parse(kTruth);
  struct Case {
    double experience;
    bool right;
  } const cases[] = {{12.5, true}, {12.25, true}, {12.75, true}, {12.24, false}, {12.76, false}, {0, false}};
  for (const Case& c : cases) {
    ParsedDocument parsed;
    parsed.resume.experience = c.experience;
    for (const FieldResult& field : CompareWithTruth(truth, parsed, ReferenceMonth{2025, 6})) {
      if (field.kind == "experience") {
        EXPECT_EQ(field.right, c.right) << c.experience;
      } else if (field.kind == "begin" || field.kind == "end" || field.kind == "title") {
        EXPECT_FALSE(field.right) << field.label;
        EXPECT_EQ(field.got, "no period") << field.label;
      }
    }
  }
}

}  // namespace
