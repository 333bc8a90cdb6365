/*
 * Parses a candidate's resume text again and puts the result into the candidate object. Run feeds
 * the leased parser and hands what it read to Apply, which writes the values whose mask bit is
 * clear and then exchanges the child records. Both child collections go through the same steps:
 * DropParsed removes or marks the old parsed records, the new ones are added, and Renumber makes
 * each Item match its position again. Whether the candidate has an id is worked out once in Apply
 * and decides which collections are used.
 */
#include "manager/repair/RepairReparse.h"

#include <QString>
#include <set>

#include "com/CollectionItem.h"
#include "common/MessageTable.h"
#include "manager/controls/ParserLease.h"
#include "manager/controls/RecordValue.h"
#include "manager/import/ImportRules.h"
#include "manager/repair/RepairFields.h"

namespace {

// Makes a record already flagged New; `pointer` serves only to name the failed creation in the
// error text.
template <class Record>
ComPtr<Record> NewRecord(const CLSID& clsid, const char* pointer) {
  ComPtr<Record> record;
  if (FAILED(CreateInstance(clsid, &record)) || !record) throw TextError(MessageText(Msg::FailedFunction, pointer), 0);
  ThrowIfFailed(record->put_New(1));
  return record;
}

// The first day, 00:00, of a month counted from 0.
DATE MonthStart(SHORT month, SHORT year) { return DateFromParts(year, month + 1, 1).value_or(0.0); }

// The key by which skill names are compared: " Java" and "JAVA" both become "java".
QString Folded(const std::string& name) { return QString::fromStdString(name).trimmed().toCaseFolded(); }

// Drops the records of an earlier parse from a child collection: a stored
// one is marked deleted (a stored candidate's children are then deleted by
// id), one never stored leaves the collection. `keep` tells a hand-made
// record, which stays as it is (after `kept` has seen it).
template <class Record, class Collection, class Keep, class Kept>
void DropParsed(Collection& collection, Keep keep, Kept kept) {
  // Counts down so that removing a record does not shift the ones still to be visited.
  for (LONG i = ValueOf(collection, &Collection::get_Count) - 1; i >= 0; --i) {
    ComPtr<Record> record = ItemOf<Record>(collection, i);
    // A record already marked deleted is passed over before `keep` and `kept` see it, so a
    // hand-made skill the recruiter deleted does not hold back a parsed one of the same name.
    if (ValueOf(*record.Get(), &Record::get_Del) != 0) continue;
    if (keep(*record.Get())) {
      kept(*record.Get());
    } else if (ValueOf(*record.Get(), &Record::get_Id) > 0) {
      ThrowIfFailed(record->put_Del(1));
    } else {
      ThrowIfFailed(collection.Remove(i));
    }
  }
}

// Each record's Item is its position again, after records left the collection.
template <class Record, class Collection>
void Renumber(Collection& collection) {
  // Records that are only marked deleted are still in the collection, so they take a number too.
  const LONG count = ValueOf(collection, &Collection::get_Count);
  for (LONG i = 0; i < count; ++i) ThrowIfFailed(ItemOf<Record>(collection, i)->put_Item(i));
}

}  // namespace

void CRepairReparse::Run(ICandidate& candidate) {
  CParserLease parser = LeaseSharedParser();
  // The parser counts months from 0, the date parts from 1: a resume received in March is passed
  // as month 2.
  if (std::optional<DateParts> received = DateToParts(ValueOf(candidate, &ICandidate::get_ReceiveDate)))
    ThrowIfFailed(parser->setCurrentDate(static_cast<SHORT>(received->month - 1), static_cast<SHORT>(received->year)));
  // A mailed resume is parsed again with its sender, who may have named the candidate.
  GiveSenderName(*parser.Get(), TextOf(candidate, &ICandidate::get_From));
  ThrowIfFailed(parser->loadResume(ValueOf(candidate, &ICandidate::get_ResumeText)));
  Apply(candidate, ParsedResume::ReadFrom(*parser.Get()));
}

void CRepairReparse::Apply(ICandidate& candidate, const ParsedResume& parsed) {
  // A mask of -1 has every bit set and would block each masked value; a negative mask is therefore
  // taken as 0, which leaves them all open to the parser.
  const LONG mask = ValueOf(candidate, &ICandidate::get_Manual);
  ApplyValues(candidate, parsed, mask < 0 ? 0 : mask);
  // Read once and passed down, so that both child collections are chosen by the same answer.
  const bool stored = ValueOf(candidate, &ICandidate::get_Id) > 0;
  if (!stored) ThrowIfFailed(candidate.put_New(1));
  ThrowIfFailed(candidate.put_DateRecord(DateNow()));
  ThrowIfFailed(candidate.put_DelEmployments(1));
  ThrowIfFailed(candidate.put_DelSkills(0));
  ReplaceEmployments(candidate, parsed, stored);
  ReplaceSkills(candidate, parsed, stored);
}

void CRepairReparse::ApplyValues(ICandidate& c, const ParsedResume& p, LONG mask) {
  using namespace repair;
  // A value may be overwritten when its bit is clear: a mask of 0x5 protects the first name (0x1)
  // and the e-mail (0x4), while the phone (0x8) is taken from the parser. Values written below
  // without this test have no bit in the mask.
  const auto free = [mask](LONG bit) { return (mask & bit) == 0; };
  if (free(kEmailBit)) ThrowIfFailed(c.put_Email(p.email));
  if (free(kPhoneBit)) ThrowIfFailed(c.put_Phone(p.phone));
  if (free(kSalaryBit)) ThrowIfFailed(c.put_Salary(CImportRules::SalaryOf(p.rate.str())));
  if (free(kFirstNameBit)) ThrowIfFailed(c.put_FirstName(p.firstName));
  if (free(kLastNameBit)) ThrowIfFailed(c.put_LastName(p.lastName));
  if (free(kEducationBit)) {
    // The two offsets bound one passage, so they are replaced together under a single bit.
    ThrowIfFailed(c.put_BeginOffset(p.educationBegin));
    ThrowIfFailed(c.put_EndOffset(p.educationEnd));
  }
  if (free(kEducationLevelBit)) ThrowIfFailed(c.put_EducationLevel(p.educationLevel));
  ThrowIfFailed(c.put_EducationSubject(p.educationSubject));
  // One bit covers county and state, because the grid's location row saves both at once.
  if (free(kLocationBit)) {
    ThrowIfFailed(c.put_Location(p.county));
    ThrowIfFailed(c.put_RState(p.residenceState));
  }
  ThrowIfFailed(c.put_EmploymentStates(p.employmentStates));
  ThrowIfFailed(c.put_Consultant(p.contract));
  if (free(kEducationLocationBit)) ThrowIfFailed(c.put_EducationLocation(p.institution));
  if (free(kEmploymentLocationBit)) ThrowIfFailed(c.put_EmploymentLocation(p.workAuthorisation));
  if (free(kTotalExperienceBit)) ThrowIfFailed(c.put_TotalExperience(p.experience));
  if (free(kJobTenureBit)) ThrowIfFailed(c.put_AverageJobTenure(p.tenure));
}

void CRepairReparse::ReplaceEmployments(ICandidate& candidate, const ParsedResume& parsed, bool stored) {
  // A stored candidate's periods are read afresh: the database drops them
  // all (DelEmployments), so a hand-made one is stored again.
  auto employments =
      ChildObjectOf<IEmployments>(candidate, stored ? &ICandidate::get_EmploymentsDb : &ICandidate::get_Employments);
  DropParsed<IEmployment>(
      *employments.Get(), [](IEmployment& e) { return ValueOf(e, &IEmployment::get_Manual) != 0; },
      [](IEmployment& e) { ThrowIfFailed(e.put_Edit(1)); });
  for (const ParsedPeriod& period : parsed.periods) {
    auto employment = NewRecord<IEmployment>(CLSID_EmploymentObj, "m_pIEmploymentParsing.CreateInstance()");
    // Parsed months count from 0: month 0 of 2010 is stored as 1 January 2010. Parts that make no
    // date are stored as 0.0.
    ThrowIfFailed(employment->put_Begin(MonthStart(period.beginMonth, period.beginYear)));
    ThrowIfFailed(employment->put_End(MonthStart(period.endMonth, period.endYear)));
    ThrowIfFailed(employment->put_Skills(period.skills));
    ThrowIfFailed(employment->put_Title(period.titles));
    ThrowIfFailed(employment->put_Companies(period.companies));
    ThrowIfFailed(employment->put_BeginOffset(period.beginOffset));
    ThrowIfFailed(employment->put_EndOffset(period.endOffset));
    ThrowIfFailed(employments->Add(employment.Get()));
  }
  // Needed after both the removals and the additions, since the new periods were added without an
  // Item of their own.
  Renumber<IEmployment>(*employments.Get());
  if (!parsed.periods.empty()) ThrowIfFailed(candidate.put_ChanchedChild(1));
}

void CRepairReparse::ReplaceSkills(ICandidate& candidate, const ParsedResume& parsed, bool stored) {
  auto skills = ChildObjectOf<ICandidateSkills>(
      candidate, stored ? &ICandidate::get_CandidatesSkillsDb : &ICandidate::get_CandidateSkills);
  // A parsed skill that the recruiter already entered by hand is not added again.
  std::set<QString> handMade;
  DropParsed<ICandidateSkill>(
      *skills.Get(), [](ICandidateSkill& s) { return ValueOf(s, &ICandidateSkill::get_Manual) != 0; },
      [&handMade](ICandidateSkill& s) { handMade.insert(Folded(TextOf(s, &ICandidateSkill::get_Skill))); });
  bool added = false;
  for (const ParsedSkill& parsedSkill : parsed.skills) {
    // The comparison ignores case and outer blanks, so a parsed "java" is skipped when the
    // recruiter has typed "Java ". The set holds hand-made names only; a stored parsed skill is
    // marked deleted above and its successor is added here as a new record.
    if (handMade.count(Folded(parsedSkill.name.str()))) continue;
    auto skill = NewRecord<ICandidateSkill>(CLSID_CandidateSkillObj, "m_pICandidateSkillParsing.CreateInstance()");
    ThrowIfFailed(skill->put_Skill(parsedSkill.name));
    ThrowIfFailed(skill->put_LastYear(parsedSkill.lastYear));
    ThrowIfFailed(skill->put_Years(parsedSkill.years));
    ThrowIfFailed(skill->put_Used(parsedSkill.used));
    ThrowIfFailed(skills->Add(skill.Get()));
    added = true;
  }
  Renumber<ICandidateSkill>(*skills.Get());
  // `added` rather than the parsed list decides, because every parsed skill may have been skipped
  // as hand-made.
  if (added) ThrowIfFailed(candidate.put_ChanchedChild(1));
}
