/*
 * Moves what a parser found in a resume into a candidate. ReadFrom copies the parser's answers
 * into a plain ParsedResume, and AddEmployments and AddSkills then turn its periods and skills
 * into child records of the candidate through the shared AddChildren. SalaryFromRate and
 * SenderDisplayName are text helpers that need no COM object. Failed COM calls are thrown as
 * exceptions, so a caller must be ready to catch them.
 */
#include "parsedresume/ParsedResume.h"

#include <cctype>
#include <limits>

#include "com/CollectionItem.h"
#include "com/ComError.h"
#include "com/OleDate.h"

namespace {

// A new object of the class; one that cannot be made throws TextError
// "<prefix>Failed function <pointerName>. Reinstall application".
template <class T>
ComPtr<T> CreateObject(REFCLSID clsid, std::string_view prefix, const char* pointerName) {
  ComPtr<T> object;
  // A call that reports success but leaves the pointer empty counts as a failure too, so callers
  // may use the result unchecked.
  if (FAILED(CreateInstance(clsid, &object)) || !object)
    throw TextError(std::string(prefix) + "Failed function " + pointerName + ". Reinstall application");
  return object;
}

// The child collection a property of the candidate hands out as IDispatch,
// as the interface T. Throws ComError (E_NOINTERFACE when it is not a T).
template <class T>
ComPtr<T> ChildCollection(ICandidate& candidate, HRESULT (ICandidate::*getter)(IDispatch**)) {
  ComPtr<IDispatch> object;
  ThrowIfFailed((candidate.*getter)(object.GetAddressOf()));
  ComPtr<T> typed = QueryTo<T>(object.Get());
  // An object that lacks the interface shows up as an empty pointer and not as a failed HRESULT,
  // so the error code is supplied here.
  if (!typed) ThrowIfFailed(E_NOINTERFACE);
  return typed;
}

// A failed read throws, so an empty result means that the parser gave an empty text.
Bstr Variable(IParsings& parser, LONG index) {
  Bstr value;
  ThrowIfFailed(parser.getVariable(index, &value));
  return value;
}

SHORT IntVariable(IParsings& parser, LONG index) {
  SHORT value = 0;
  ThrowIfFailed(parser.getIntVariable(index, &value));
  return value;
}

// The first day of a month (0..11) of a year, 00:00; 0 when there is no such day.
DATE MonthStart(SHORT month, SHORT year) { return DateFromParts(year, month + 1, 1).value_or(0.0); }

// Adds one new record per item to a child collection of the candidate (each
// filled by `fill`) and sets ChanchedChild; nothing when there is no item.
template <class Collection, class Record, class Item, class Fill>
void AddChildren(ICandidate& candidate, HRESULT (ICandidate::*collectionGetter)(IDispatch**), REFCLSID clsid,
                 std::string_view prefix, const char* pointerName, const std::vector<Item>& items, Fill fill) {
  // Without items the collection is not even fetched, and ChanchedChild keeps the value it had.
  if (items.empty()) return;
  auto collection = ChildCollection<Collection>(candidate, collectionGetter);
  for (const Item& item : items) {
    // Made anew in each round, since the collection is given the object itself; a shared one would
    // be overwritten by the next item.
    auto record = CreateObject<Record>(clsid, prefix, pointerName);
    fill(*record.Get(), item);
    // Marked as new before it is added, so the collection never holds a record of this call
    // without the mark.
    ThrowIfFailed(record->put_New(1));
    ThrowIfFailed(collection->Add(record.Get()));
  }
  ThrowIfFailed(candidate.put_ChanchedChild(1));
}

}  // namespace

// Gives the quoted display name of a From line, or an empty string when there is none. For "Jobs
// Desk" <x> the closing quote is found at 10, and the 9 characters from position 1 are Jobs Desk.
std::string SenderDisplayName(std::string_view rawFrom) {
  if (rawFrom.size() < 2 || rawFrom.front() != '"') return {};
  // Searching from the end keeps quotes inside the name; they are copied as they stand, with any
  // backslashes.
  std::size_t close = rawFrom.rfind("\" <");
  // A match at 0 is the opening quote itself, and close - 1 would wrap round to a huge length. An
  // empty name ("" <x>) matches at 1 and gives a length of 0.
  if (close == std::string_view::npos || close == 0) return {};
  return std::string(rawFrom.substr(1, close - 1));
}

void GiveSenderName(IParsings& parser, std::string_view rawFrom) {
  // The sender interface is optional: a parser without it is passed over silently. One that has it
  // is also told an empty name.
  ComPtr<IParsingsSender> sender = QueryTo<IParsingsSender>(&parser);
  if (sender) ThrowIfFailed(sender->setSenderName(Bstr(SenderDisplayName(rawFrom))));
}

// Works on a local object and throws at the first call that fails, so a caller gets a complete
// result or none.
ParsedResume ParsedResume::ReadFrom(IParsings& parser) {
  namespace v = parsing_variable;
  ParsedResume resume;
  resume.email = Variable(parser, v::kEmail);
  resume.phone = Variable(parser, v::kPhone);
  resume.rate = Variable(parser, v::kRate);
  resume.firstName = Variable(parser, v::kFirstName);
  resume.lastName = Variable(parser, v::kLastName);
  resume.educationLevel = Variable(parser, v::kEducationLevel);
  resume.educationSubject = Variable(parser, v::kEducationSubject);
  resume.county = Variable(parser, v::kCounty);
  resume.employmentStates = Variable(parser, v::kEmploymentStates);
  resume.residenceState = Variable(parser, v::kResidenceState);
  resume.contract = IntVariable(parser, v::kContract);
  resume.institution = IntVariable(parser, v::kInstitution);
  resume.workAuthorisation = IntVariable(parser, v::kWorkAuthorisation);
  ThrowIfFailed(parser.getEducationOffset(&resume.educationBegin, &resume.educationEnd));
  ThrowIfFailed(parser.getExperience(&resume.experience));
  ThrowIfFailed(parser.getJobTenure(&resume.tenure));

  SHORT periodCount = 0;
  ThrowIfFailed(parser.getPeriodsCount(&periodCount));
  // The count is signed; zero or less gives no periods.
  for (SHORT i = 0; i < periodCount; ++i) {
    // A fresh object per round gives the getter empty strings to fill and keeps values of the
    // previous period out.
    ParsedPeriod period;
    ThrowIfFailed(parser.getPeriod(i, &period.beginMonth, &period.beginYear, &period.endMonth, &period.endYear,
                                   &period.titles, &period.skills, &period.companies, &period.beginOffset,
                                   &period.endOffset));
    resume.periods.push_back(std::move(period));
  }
  SHORT skillCount = 0;
  ThrowIfFailed(parser.getSkillsCount(&skillCount));
  for (SHORT i = 0; i < skillCount; ++i) {
    ParsedSkill skill;
    ThrowIfFailed(parser.getSkill(i, &skill.name, &skill.years, &skill.lastYear, &skill.used));
    resume.skills.push_back(std::move(skill));
  }
  return resume;
}

// Reads the leading whole number and ignores the rest: " 45.50 per hour" gives 45, "1,200" gives
// 1, and "$50" or an empty text gives 0.
double SalaryFromRate(std::string_view rate) {
  std::size_t i = 0;
  while (i < rate.size() && std::isspace(static_cast<unsigned char>(rate[i]))) ++i;
  bool negative = false;
  // One sign at most is taken; in "--5" the second one ends the number and the result is 0.
  if (i < rate.size() && (rate[i] == '+' || rate[i] == '-')) negative = rate[i++] == '-';
  double value = 0;
  // The cast matters because isdigit is undefined for negative char values, which bytes of
  // non-ASCII text can be.
  for (; i < rate.size() && std::isdigit(static_cast<unsigned char>(rate[i])); ++i) {
    value = value * 10 + (rate[i] - '0');
    // A whole number of more digits than a long holds stops growing there.
    if (value > std::numeric_limits<LONG>::max()) value = std::numeric_limits<LONG>::max();
  }
  // The limit was applied before the sign, so a negative result goes no lower than minus the
  // largest LONG.
  return negative ? -value : value;
}

// Adds one employment per period. Months count from 0, so begin month 0 of 2020 is stored as 1
// January 2020, and end month 11 of 2021 as 1 December 2021, the first day of that month and not
// its last.
void AddEmployments(ICandidate& candidate, const std::vector<ParsedPeriod>& periods, std::string_view prefix) {
  AddChildren<IEmployments, IEmployment>(
      candidate, &ICandidate::get_Employments, CLSID_EmploymentObj, prefix, "m_pIEmployment.CreateInstance()", periods,
      [](IEmployment& employment, const ParsedPeriod& period) {
        ThrowIfFailed(employment.put_Begin(MonthStart(period.beginMonth, period.beginYear)));
        ThrowIfFailed(employment.put_End(MonthStart(period.endMonth, period.endYear)));
        ThrowIfFailed(employment.put_Skills(period.skills));
        ThrowIfFailed(employment.put_Title(period.titles));
        ThrowIfFailed(employment.put_Companies(period.companies));
        ThrowIfFailed(employment.put_BeginOffset(period.beginOffset));
        ThrowIfFailed(employment.put_EndOffset(period.endOffset));
      });
}

// Adds one candidate skill per parsed skill, with the values taken over unchanged. As with
// employments, an error thrown midway leaves the records already added in the collection.
void AddSkills(ICandidate& candidate, const std::vector<ParsedSkill>& skills, std::string_view prefix) {
  AddChildren<ICandidateSkills, ICandidateSkill>(candidate, &ICandidate::get_CandidateSkills, CLSID_CandidateSkillObj,
                                                 prefix, "m_pICandidateSkill.CreateInstance()", skills,
                                                 [](ICandidateSkill& skill, const ParsedSkill& parsed) {
                                                   ThrowIfFailed(skill.put_Skill(parsed.name));
                                                   ThrowIfFailed(skill.put_LastYear(parsed.lastYear));
                                                   ThrowIfFailed(skill.put_Years(parsed.years));
                                                   ThrowIfFailed(skill.put_Used(parsed.used));
                                                 });
}
