/*
 * Carries a finished parse into an existing candidate while keeping the fields its manual mask
 * protects. Apply stores the texts, lets ApplyFields write the single values, sets the save flags,
 * and then rebuilds the employments and skills from the parser. ClearSaveFlags puts the flags back
 * to 0. Any failing call throws and leaves the candidate with what was written up to then.
 */
#include "manager/results/ResumeRefresh.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "com/OleDate.h"
#include "manager/controls/RecordValue.h"
#include "parsing/ParsingVariables.h"

namespace {

namespace var = parsing_variable;

std::string TextVariable(IParsings& parser, LONG index) {
  Bstr value;
  ThrowIfFailed(parser.getVariable(index, &value));
  return value.str();
}

SHORT IntVariable(IParsings& parser, LONG index) {
  SHORT value = 0;
  ThrowIfFailed(parser.getIntVariable(index, &value));
  return value;
}

// The first day of a zero-based month, 00:00; 0 for a date that cannot be.
DATE MonthStart(SHORT zeroBasedMonth, SHORT year) { return DateFromParts(year, zeroBasedMonth + 1, 1).value_or(0); }

// Fetches a child collection through its IDispatch getter, asks for the typed interface and clears
// it. The callers add to the returned collection and never put it back into the candidate, so the
// additions have to reach the candidate through this pointer.
template <class Collection>
ComPtr<Collection> EmptiedChild(ICandidate& candidate, HRESULT (ICandidate::*getter)(IDispatch**)) {
  ComPtr<IDispatch> child;
  ThrowIfFailed((candidate.*getter)(child.GetAddressOf()));
  ComPtr<Collection> collection = QueryTo<Collection>(child.Get());
  if (!collection) ThrowIfFailed(E_NOINTERFACE);
  ThrowIfFailed(collection->Clear());
  return collection;
}

// Creates a record and flags it as new before the caller fills it. The creation text serves only
// for the error message when the object cannot be made.
template <class Record>
ComPtr<Record> NewRecord(const CLSID& clsid, const char* creation) {
  ComPtr<Record> record;
  if (FAILED(CreateInstance(clsid, &record))) throw TextError(std::string("Failed function ") + creation + ".");
  ThrowIfFailed(record->put_New(1));
  return record;
}

}  // namespace

// Reads the leading whole number of a rate, after blanks and dollar signs: "$85,000 per year"
// gives 85000 and "$1,200.50" gives 1200, as the point ends the number. A text that starts with a
// letter, or is shorter than two characters, gives 0.
double CResumeRefresh::SalaryFromRate(std::string_view rate) {
  if (rate.size() < 2) return 0;
  std::size_t i = 0;
  while (i < rate.size() && (std::isspace(static_cast<unsigned char>(rate[i])) || rate[i] == '$')) ++i;
  double value = 0;
  bool digits = false;
  for (; i < rate.size(); ++i) {
    const char c = rate[i];
    // A thousands comma stands between digits.
    if (c == ',' && digits && i + 1 < rate.size() && std::isdigit(static_cast<unsigned char>(rate[i + 1]))) continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    digits = true;
    // Capping at every digit keeps a long run of digits at the largest LONG instead of letting it
    // grow past the range.
    value = std::min<double>(value * 10 + (c - '0'), std::numeric_limits<LONG>::max());
  }
  return value;
}

// Returns a reference to one of its arguments, so both strings must outlive the result. The
// attachment wins from two bytes on; an empty or one-byte attachment leaves the resume.
const std::string& CResumeRefresh::TextToParse(const std::string& resume, const std::string& attach) {
  return attach.size() >= 2 ? attach : resume;
}

void CResumeRefresh::Apply(ICandidate& candidate, IParsings& parser, const std::string& resume,
                           const std::string& attach) {
  // Read once, before any property is written, so that every field is judged by the same mask.
  const LONG mask = ValueOf(candidate, &ICandidate::get_Manual);
  ThrowIfFailed(candidate.put_NeedBlob(1));
  ThrowIfFailed(candidate.put_ResumeText(Bstr(resume)));
  ThrowIfFailed(candidate.put_AttachText(Bstr(attach)));
  ApplyFields(candidate, parser, mask);
  ThrowIfFailed(candidate.put_New(1));
  ThrowIfFailed(candidate.put_DateRecord(DateNow()));
  ThrowIfFailed(candidate.put_DelEmployments(1));
  ThrowIfFailed(candidate.put_DelSkills(1));
  ReplaceEmployments(candidate, parser);
  ReplaceSkills(candidate, parser);
  // The emptied lists replace the stored ones even when the parser found nothing.
  ThrowIfFailed(candidate.put_ChanchedChild(1));
}

// A set bit means the value was corrected by hand and stays; a clear bit lets the parser's value
// in. Education subject, employment states and the consultant value have no bit here and are
// overwritten each time.
void CResumeRefresh::ApplyFields(ICandidate& c, IParsings& parser, LONG mask) {
  auto open = [mask](LONG bit) { return (mask & bit) == 0; };
  if (open(kEmail)) ThrowIfFailed(c.put_Email(Bstr(TextVariable(parser, var::kEmail))));
  if (open(kPhone)) ThrowIfFailed(c.put_Phone(Bstr(TextVariable(parser, var::kPhone))));
  if (open(kSalary)) ThrowIfFailed(c.put_Salary(SalaryFromRate(TextVariable(parser, var::kRate))));
  if (open(kFirstName)) ThrowIfFailed(c.put_FirstName(Bstr(TextVariable(parser, var::kFirstName))));
  if (open(kLastName)) ThrowIfFailed(c.put_LastName(Bstr(TextVariable(parser, var::kLastName))));
  // One bit covers both offsets, because a begin from one parse and an end from another would not
  // describe one range.
  if (open(kEducationOffsets)) {
    LONG begin = 0, end = 0;
    ThrowIfFailed(parser.getEducationOffset(&begin, &end));
    ThrowIfFailed(c.put_BeginOffset(begin));
    ThrowIfFailed(c.put_EndOffset(end));
  }
  if (open(kEducationLevel)) ThrowIfFailed(c.put_EducationLevel(Bstr(TextVariable(parser, var::kEducationLevel))));
  ThrowIfFailed(c.put_EducationSubject(Bstr(TextVariable(parser, var::kEducationSubject))));
  // Place and state are kept or replaced together under the one location bit.
  if (open(kLocation)) {
    ThrowIfFailed(c.put_Location(Bstr(TextVariable(parser, var::kCounty))));
    ThrowIfFailed(c.put_RState(Bstr(TextVariable(parser, var::kResidenceState))));
  }
  ThrowIfFailed(c.put_EmploymentStates(Bstr(TextVariable(parser, var::kEmploymentStates))));
  ThrowIfFailed(c.put_Consultant(IntVariable(parser, var::kContract)));
  if (open(kEducationLocation)) ThrowIfFailed(c.put_EducationLocation(IntVariable(parser, var::kInstitution)));
  if (open(kEmploymentLocation)) ThrowIfFailed(c.put_EmploymentLocation(IntVariable(parser, var::kWorkAuthorisation)));
  double years = 0;
  if (open(kTotalExperience)) {
    ThrowIfFailed(parser.getExperience(&years));
    ThrowIfFailed(c.put_TotalExperience(years));
  }
  if (open(kJobTenure)) {
    ThrowIfFailed(parser.getJobTenure(&years));
    ThrowIfFailed(c.put_AverageJobTenure(years));
  }
}

// Empties the list first, then adds one record per parsed period in the parser's order. A count of
// 0 leaves the list empty.
void CResumeRefresh::ReplaceEmployments(ICandidate& candidate, IParsings& parser) {
  ComPtr<IEmployments> employments = EmptiedChild<IEmployments>(candidate, &ICandidate::get_Employments);
  SHORT count = 0;
  ThrowIfFailed(parser.getPeriodsCount(&count));
  for (SHORT i = 0; i < count; ++i) {
    SHORT beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    // Declared inside the loop so that each period starts with empty strings and zero offsets.
    Bstr titles, skills, companies;
    LONG beginOffset = 0, endOffset = 0;
    ThrowIfFailed(parser.getPeriod(i, &beginMonth, &beginYear, &endMonth, &endYear, &titles, &skills, &companies,
                                   &beginOffset, &endOffset));
    auto employment = NewRecord<IEmployment>(CLSID_EmploymentObj, "m_pIEmploymentParsing.CreateInstance()");
    // The parser counts months from 0: month 2 of 2020 becomes 1 March 2020. An impossible date is
    // stored as 0 and does not stop the refresh.
    ThrowIfFailed(employment->put_Begin(MonthStart(beginMonth, beginYear)));
    ThrowIfFailed(employment->put_End(MonthStart(endMonth, endYear)));
    ThrowIfFailed(employment->put_Skills(skills));
    ThrowIfFailed(employment->put_Title(titles));
    ThrowIfFailed(employment->put_Companies(companies));
    ThrowIfFailed(employment->put_BeginOffset(beginOffset));
    ThrowIfFailed(employment->put_EndOffset(endOffset));
    ThrowIfFailed(employments->Add(employment.Get()));
  }
}

// Works like ReplaceEmployments: the old skills are cleared before the first new one is added, so
// none of them remains beside the parsed ones.
void CResumeRefresh::ReplaceSkills(ICandidate& candidate, IParsings& parser) {
  ComPtr<ICandidateSkills> skills = EmptiedChild<ICandidateSkills>(candidate, &ICandidate::get_CandidateSkills);
  SHORT count = 0;
  ThrowIfFailed(parser.getSkillsCount(&count));
  for (SHORT j = 0; j < count; ++j) {
    Bstr name;
    double years = 0;
    SHORT lastYear = 0, used = 0;
    ThrowIfFailed(parser.getSkill(j, &name, &years, &lastYear, &used));
    auto skill = NewRecord<ICandidateSkill>(CLSID_CandidateSkillObj, "m_pICandidateSkillParsing.CreateInstance()");
    ThrowIfFailed(skill->put_Skill(name));
    ThrowIfFailed(skill->put_LastYear(lastYear));
    ThrowIfFailed(skill->put_Years(years));
    ThrowIfFailed(skill->put_Used(used));
    ThrowIfFailed(skills->Add(skill.Get()));
  }
}

// Undoes every flag Apply raises and clears Edit as well, which Apply does not touch. The texts,
// field values and record date stay as they are.
void CResumeRefresh::ClearSaveFlags(ICandidate& candidate) {
  ThrowIfFailed(candidate.put_New(0));
  ThrowIfFailed(candidate.put_Edit(0));
  ThrowIfFailed(candidate.put_NeedBlob(0));
  ThrowIfFailed(candidate.put_DelEmployments(0));
  ThrowIfFailed(candidate.put_DelSkills(0));
  ThrowIfFailed(candidate.put_ChanchedChild(0));
}
