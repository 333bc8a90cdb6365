#pragma once
// The pass over a resume's lines: sections and headings, contact data, the
// name, the rate, work authorisation, and the date ranges that open
// employment periods.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parsing/DateRangeParser.h"
#include "parsing/EducationFinder.h"
#include "parsing/LineRecord.h"
#include "parsing/NameFinder.h"
#include "parsing/ParseResult.h"
#include "parsing/PeriodList.h"
#include "parsing/ReferenceTables.h"
#include "parsing/WordTables.h"

class LineAnalyzer {
 public:
  enum Section {
    kNone = 0,
    kEmployment = 1,
    kEducation = 2,
    kSkills = 3,
    kPersonal = 4,
    kPublications = 5,
    kReferences = 6,
    // Projects, volunteering, certifications after the jobs: their dates
    // open no job.
    kActivities = 7
  };
  struct LineRange {
    int first = -1;
    int last = -1;  // before `first` while the range holds no line
  };

  LineAnalyzer(const ReferenceTables& tables, LineSet& lines, MonthYear reference, ParseResult& result);

  void Run();

  PeriodList& Periods() { return periods_; }
  const PeriodList& Periods() const { return periods_; }
  NameFinder& Names() { return names_; }
  const EducationFinder& Education() const { return education_; }
  bool DegreeFound() const { return degreeFound_; }
  int EducationFirst() const { return educationFirst_; }
  int EducationLast() const { return educationLast_; }
  // The first line of the head (outside the sections, before the jobs), else
  // under the last job, that names a degree with its school, or -1.
  int DegreeWithSchool() const;
  // The lines outside the sections before the jobs: the resume's head.
  const std::vector<int>& HeadLines() const { return headLines_; }
  // Each skills section: its heading line and its last line, in text order.
  const std::vector<LineRange>& SkillsSections() const { return skillsSections_; }

 private:
  void AnalyseLine(int l);
  void ReadFooter();
  void DateJobsFromTheEnd();
  // `from`: the line the ranges at the end must begin on, or -1.
  bool DateUndatedJobsFromTheEnd(int from = -1);
  std::vector<DateRange> RangesAtTheEnd(int after) const;
  static bool RunBack(const std::vector<DateRange>& ranges, MonthYear before);
  std::optional<DateRange> RangeAlone(int l, std::string& lower) const;
  void OpenEachOver(const std::vector<DateRange>& ranges, const std::vector<int>& heads, int last);
  bool IsContactLine(int l) const;
  bool NameAfterNavigation(int l);
  void FindHeading(int l);
  // The first word of `table`, which starts at `from` among the line words,
  // that the current line holds as a whole word, with its first position.
  std::pair<std::string_view, std::size_t> FirstLineWord(std::size_t from, words::Table table) const;
  bool IsEmploymentHeading(int l) const;
  bool IsEducationHeading() const;
  // Whether a skill's or a title's name begins at `first` of the current
  // line and runs to `end` or past it.
  bool BeginsWithNameOver(std::size_t first, std::size_t end) const;
  bool IsSkillsHeading(int l) const;
  // `line` as written, `trimmed` lower-cased without its trailing blanks.
  static bool IsContactHeading(std::string_view line, std::string_view trimmed);
  void MarkHeading(int l, Section section);
  bool GoesToTokens(int l);
  bool HoldsOwnEmail() const;
  bool ContactUnderBothHeadings(int l);
  bool PhoneAboveOwnEmail(int l) const;
  bool HoldsOwnAddressAndPhone(const LineRecord& line) const;
  void FollowSkillNameLines(int l);
  // How many skills' names line `l` holds alone, from its `skip`th byte: one,
  // or the short names the line joiner joined, perhaps after a label; 0 for
  // other lines.
  int SkillNamesAlone(int l, std::size_t skip = 0) const;
  bool IsSkillName(std::string_view text) const;
  static bool IsGroupLabel(const LineRecord& line);
  bool EducationLineGoesOn(int l);
  bool GoesOnSkillsColumn(int l);
  bool NameAbovePlace(int l);
  bool IsTitleLine(std::string_view text) const;
  // The line holds a date range and nothing else but punctuation.
  bool HoldsRangeAlone(std::string_view lower) const;
  // "April 2016 - October 2019 (3 years 7 months)": a range and its length
  // in brackets, as a profile prints a position's dates.
  bool HoldsRangeWithLength() const;
  static bool HoldsYearAlone(std::string_view lower);
  bool BeginsWithCompactDegree(std::string_view lower) const;
  void TokenPass(int l);
  bool Contact(std::string_view token, int l, int start, std::size_t length, std::size_t& next);
  bool TryZip(std::string_view token, int l);
  bool OpensPeriod(int l, int start);
  std::optional<DateRange> RangeCompleted(int l, std::size_t start, std::size_t& end) const;
  void ForgetAddresseeContact(int l);
  bool IsLetterDate(const LineRecord& line) const;
  bool OpensColumnOfDates(int l, const DateRange& range);
  std::vector<int> JobsAbove(int l, std::size_t count) const;
  std::vector<int> JobsAroundColumn(int l, int columnEnd, std::size_t count, int& last) const;
  std::vector<int> JobsBelowColumn(int l, int columnEnd, std::size_t count, int& last) const;
  std::optional<DateRange> BeginBeforeEmptyEnd(std::size_t start, std::size_t& end) const;
  std::optional<DateRange> BeginAboveRowsOfRanges(int l, std::size_t start, std::size_t& end) const;
  std::optional<DateRange> YearOverItsEnd(int l, std::size_t start, std::size_t& end) const;
  bool DatesADuty(const DateRange& range, int l, std::size_t start, std::size_t end) const;
  std::string PreviousWord(int l) const;
  void TryRate();

  const ReferenceTables& tables_;
  LineSet& lines_;
  ParseResult& result_;
  DateRangeParser dates_;
  PeriodList periods_;
  NameFinder names_;
  EducationFinder education_;

  std::string lower_;                   // the current line, lower-cased
  std::string previous_;                // the token before the current one on this line
  std::vector<std::size_t> lineWords_;  // first whole-word positions of the heading and contract words
  std::size_t lineWordCount_ = 0;       // how many of them the line holds
  Section section_ = kNone;
  bool resumeWordSeen_ = false;
  bool headingSeen_ = false;  // a section's heading, so the resume's head is over
  bool degreeFound_ = false;
  bool sentenceDatesJob_ = false;  // the one job so far is dated in a sentence of the head
  bool trainingHeads_ = false;     // the education section is one of training ("Training", "School")
  bool rateFound_ = false;
  bool zipWithState_ = false;
  int phoneLine_ = -1;                  // the line the phone number was taken from
  int zipLine_ = -1;                    // the line the ZIP code was taken from
  int letterDateLine_ = -1;             // the last line that held a letter's date alone
  bool namedBeforeLetterDate_ = false;  // the name was complete above that line
  bool contactInJobs_ = false;          // a contact heading interrupted the employment section
  bool contactAboveJobs_ = false;       // a contact heading stands right above the jobs' heading
  bool ownContactLine_ = false;         // the current line of the employment section gives the candidate's data
  int educationFirst_ = -1;
  int educationLast_ = -1;
  int degreeLine_ = -1;         // the last line of the education section with a degree word
  int datedDegree_ = -1;        // a line among the jobs that dates a degree with its school
  std::vector<int> headLines_;  // the lines outside the sections before the jobs
  std::vector<LineRange> skillsSections_;
  LineRange skillNameLines_;  // the last run of lines that each hold a skill's name alone
  int datesColumnEnd_ = -1;   // the last line of a column of dates whose jobs are opened
  int skillNameList_ = -1;    // that run's entry in skillsSections_, once long enough
  bool labelInList_ = false;  // the line before was a group's label inside that list
  int namesInRun_ = 0;        // the names of that run before they made a list
  bool levelInList_ = false;  // the line before was a skill's level after its name
};
