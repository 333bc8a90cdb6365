/*
 * Scores the parser's results for one document against the truth written for it. CompareWithTruth
 * adds one result after another to a Results collector; the parsed periods are first split into
 * jobs and gaps, then each job of the truth is paired with at most one period and compared with
 * it. Values are compared in their raw form and turned into readable text only for the report.
 * UnlistedSkills looks the other way, for skills that were found but not expected.
 */
#include "TruthComparison.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// A period whose skills text is exactly this is a gap; any other period is a job. Jobs and Gaps
// both test it, so each period counts on one side only.
constexpr std::string_view kGapText = "Gap found";
constexpr const char* kNoneShown = "none";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, so a char above 127 must pass
  // through unsigned char first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool SameLetters(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

std::string Digits(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// A number of the North American plan is the same number with its country
// code: "+1 919-555-0117" is "(919) 555-0117".
bool SamePhone(std::string_view a, std::string_view b) {
  // Drops the leading 1 only from exactly 11 digits: "+1 503-555-0147" becomes 5035550147, while
  // the 12 digits of "+44 503 555 0147" stay whole. The size is tested first because front() needs
  // a non-empty string.
  auto national = [](std::string digits) {
    return digits.size() == 11 && digits.front() == '1' ? digits.substr(1) : digits;
  };
  return national(Digits(a)) == national(Digits(b));
}

std::string Shown(const std::string& text) { return text.empty() ? kNoneShown : text; }
std::string Shown(const Bstr& text) { return text.IsEmpty() ? kNoneShown : text.str(); }

// Takes the month as 1..12, so callers add 1 to the parser's months.
std::string Month(int year, int month) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", year, month);
  return text;
}

std::string Shown(const TruthDate& date) {
  if (date.present) return "present";
  // Month 0 means that the truth gives only the year, which is then shown alone, as "2015".
  return date.month ? Month(date.year, date.month) : std::to_string(date.year);
}

// A date of the parser (month 0..11) against the truth's, to the truth's precision.
bool Matches(const TruthDate& truth, SHORT month, SHORT year, ReferenceMonth reference) {
  // An open end is right only at the reference month: year 2025 and month 5 from the parser match
  // a reference of 2025 and 6.
  if (truth.present) return year == reference.year && month + 1 == reference.month;
  return year == truth.year && (truth.month == 0 || month + 1 == truth.month);
}

// The pointers lead into parsed.periods, so the resume must outlive them and its periods must not
// change meanwhile.
std::vector<const ParsedPeriod*> Jobs(const ParsedResume& parsed) {
  std::vector<const ParsedPeriod*> jobs;
  for (const ParsedPeriod& period : parsed.periods)
    if (!(period.skills == kGapText)) jobs.push_back(&period);
  return jobs;
}

int Gaps(const ParsedResume& parsed) {
  return static_cast<int>(std::count_if(parsed.periods.begin(), parsed.periods.end(),
                                        [](const ParsedPeriod& period) { return period.skills == kGapText; }));
}

// The period paired with a job of the truth, marked used; nullptr when none begins or ends as it does.
const ParsedPeriod* Pair(const TruthJob& job, const std::vector<const ParsedPeriod*>& periods, std::vector<bool>& used,
                         ReferenceMonth reference) {
  // Returns the first unused period that matches. The indexes of used and periods correspond, and
  // marking the period here keeps a later job from taking it too.
  auto find = [&](auto matches) -> const ParsedPeriod* {
    for (std::size_t i = 0; i < periods.size(); ++i)
      if (!used[i] && matches(*periods[i])) {
        used[i] = true;
        return periods[i];
      }
    return nullptr;
  };
  // All periods are tried by their begin before any is tried by its end. A job of 2012-06 to
  // 2014-08 thus gets a period of 2012-03 to 2014-08 only when no unused period begins in 2012-06.
  if (auto begins =
          find([&](const ParsedPeriod& p) { return Matches(job.begin, p.beginMonth, p.beginYear, reference); }))
    return begins;
  return find([&](const ParsedPeriod& p) { return Matches(job.end, p.endMonth, p.endYear, reference); });
}

std::vector<std::string> Titles(const Bstr& titles) {
  std::vector<std::string> names;
  std::string_view rest = titles.str();
  while (!rest.empty()) {
    std::size_t comma = rest.find(", ");
    names.emplace_back(rest.substr(0, comma));
    // The last name has no comma after it, and npos + 2 would wrap around to 1, so that case ends
    // the loop with an empty view.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
  }
  return names;
}

class Results {
 public:
  void Add(std::string kind, std::string label, std::string expected, std::string got, bool right) {
    results_.push_back({std::move(kind), std::move(label), std::move(expected), std::move(got), right});
  }
  // A text field: equal as written, or both absent.
  void Text(const char* kind, const std::string& expected, const Bstr& got) {
    // The raw texts are compared, since their shown forms would make a parsed "none" equal to an
    // absent value. Letter case counts here: "Deshawn" is not "DeShawn".
    Add(kind, kind, Shown(expected), Shown(got), expected == got.str());
  }
  // Moves the list out, so it is called last.
  std::vector<FieldResult> Take() { return std::move(results_); }

 private:
  std::vector<FieldResult> results_;
};

// A null period means that the job was not paired: its dates read "no period" and count as wrong,
// as does its title if the truth has one.
void CompareJob(Results& results, int number, const TruthJob& job, const ParsedPeriod* period,
                ReferenceMonth reference) {
  const std::string label = "job " + std::to_string(number) + " ";
  auto gotDate = [&](SHORT month, SHORT year) { return period ? Month(year, month + 1) : "no period"; };
  results.Add("begin", label + "begin", Shown(job.begin),
              gotDate(period ? period->beginMonth : 0, period ? period->beginYear : 0),
              period && Matches(job.begin, period->beginMonth, period->beginYear, reference));
  results.Add("end", label + "end", Shown(job.end),
              gotDate(period ? period->endMonth : 0, period ? period->endYear : 0),
              period && Matches(job.end, period->endMonth, period->endYear, reference));
  // Without a title in the truth there is nothing to compare, so the job gives two results instead
  // of three.
  if (job.title.empty()) return;
  std::vector<std::string> titles = period ? Titles(period->titles) : std::vector<std::string>{};
  // One matching title is enough: "Senior Software Engineer, Software Engineer" is right for
  // "Software Engineer".
  bool right =
      std::any_of(titles.begin(), titles.end(), [&](const std::string& t) { return SameLetters(t, job.title); });
  results.Add("title", label + "title", job.title, period ? Shown(period->titles) : "no period", right);
}

bool Found(const ParsedResume& parsed, const std::string& skill) {
  return std::any_of(parsed.skills.begin(), parsed.skills.end(),
                     [&](const ParsedSkill& found) { return SameLetters(found.name.str(), skill); });
}

std::string Years(double years) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", years);
  return text;
}

// " (2019-09 - 2025-06, 2019-06 - 2019-08)": the periods found, to tell which one is more or missing.
std::string PeriodList(const std::vector<const ParsedPeriod*>& periods) {
  std::string list;
  for (const ParsedPeriod* period : periods)
    list += (list.empty() ? " (" : ", ") + Month(period->beginYear, period->beginMonth + 1) + " - " +
            Month(period->endYear, period->endMonth + 1);
  // Without periods the text stays empty, so the count is shown alone, without brackets.
  return list.empty() ? list : list + ")";
}

}  // namespace

// The names must equal the kinds passed to Results::Add, letter for letter. The list is built on
// the first call and lives on, so the reference stays valid.
const std::vector<std::string>& FieldKinds() {
  static const std::vector<std::string> kinds = {"first name", "last name", "email", "phone",    "zip",
                                                 "state",      "jobs",      "begin", "end",      "title",
                                                 "experience", "gaps",      "skill", "education"};
  return kinds;
}

std::vector<FieldResult> CompareWithTruth(const ResumeTruth& truth, const ParsedDocument& document,
                                          ReferenceMonth reference) {
  const ParsedResume& parsed = document.resume;
  Results results;
  results.Text("first name", truth.firstName, parsed.firstName);
  results.Text("last name", truth.lastName, parsed.lastName);
  results.Add("email", "email", Shown(truth.email), Shown(parsed.email), SameLetters(truth.email, parsed.email.str()));
  results.Add("phone", "phone", Shown(truth.phone), Shown(parsed.phone), SamePhone(truth.phone, parsed.phone.str()));
  results.Text("zip", truth.zip, document.zip);
  results.Text("state", truth.state, parsed.residenceState);

  std::vector<const ParsedPeriod*> periods = Jobs(parsed);
  results.Add("jobs", "jobs", std::to_string(truth.jobs.size()), std::to_string(periods.size()) + PeriodList(periods),
              truth.jobs.size() == periods.size());
  // Shared by all the jobs, which choose in the truth's order, so an earlier job has first pick of
  // the periods.
  std::vector<bool> used(periods.size(), false);
  for (std::size_t i = 0; i < truth.jobs.size(); ++i)
    CompareJob(results, static_cast<int>(i + 1), truth.jobs[i], Pair(truth.jobs[i], periods, used, reference),
               reference);

  // The small addition keeps a difference of exactly the tolerance right despite floating-point
  // rounding. Against 12.5, 12.25 is right and 12.24 is wrong.
  results.Add("experience", "experience", Years(truth.experience), Years(parsed.experience),
              std::fabs(parsed.experience - truth.experience) <= kExperienceTolerance + 1e-9);
  results.Add("gaps", "gaps", std::to_string(truth.gaps), std::to_string(Gaps(parsed)), truth.gaps == Gaps(parsed));
  for (const std::string& skill : truth.skills) {
    bool found = Found(parsed, skill);
    results.Add("skill", "skill " + skill, skill, found ? skill : "not found", found);
  }
  results.Add("education", "education", Shown(truth.education), Shown(parsed.educationLevel),
              SameLetters(truth.education, parsed.educationLevel.str()));
  return results.Take();
}

// Names are compared without regard to case, so "Javascript" counts as listed when the truth has
// "JavaScript". A skill found twice is returned twice.
std::vector<std::string> UnlistedSkills(const ResumeTruth& truth, const ParsedDocument& document) {
  const ParsedResume& parsed = document.resume;
  std::vector<std::string> unlisted;
  for (const ParsedSkill& skill : parsed.skills)
    if (std::none_of(truth.skills.begin(), truth.skills.end(),
                     [&](const std::string& listed) { return SameLetters(listed, skill.name.str()); }))
      unlisted.push_back(skill.name.str());
  return unlisted;
}
