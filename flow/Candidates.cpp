/*
 * Searches, pages, sorts and saves candidates. A criteria search keeps only ids in foundIds_ and
 * leaves items_ as empty slots of the same length; asking for a slot reads the page around it. The
 * other loads fill items_ with records at once and leave foundIds_ empty. OrderBy remembers its
 * result as the reading order, so that later pages follow the sorted view, and a change of
 * positions drops it. Both update methods go through Save, which picks the procedure by the
 * record's flags and holds changes to the objects back until the database has taken the save.
 */
#include "flow/Candidates.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "flow/Candidate.h"
#include "flow/CandidateBatch.h"
#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FlowClassIds.h"
#include "flow/FlowMethod.h"
#include "flow/FoundOrder.h"
#include "flow/LookupInterfaces.h"
#include "flow/RecordFlags.h"
#include "flow/SearchInterfaces.h"
#include "flow/StoredMessage.h"

namespace {

constexpr const char* kSourceFile = "Candidates";

// The ids as a comma-separated list.
std::string IdList(const std::vector<LONG>& ids) {
  std::string list;
  // Eight bytes an id is an estimate, not a limit: the string grows when the ids are longer.
  list.reserve(ids.size() * 8);
  // The longest LONG, -2147483648, takes 11 characters, so to_chars cannot run out of room and its
  // error code needs no test. It writes no terminator; the returned pointer marks the end of the
  // digits.
  char digits[16];
  for (LONG id : ids) {
    if (!list.empty()) list += ',';
    list.append(digits, std::to_chars(digits, digits + sizeof digits, id).ptr);
  }
  return list;
}

// A skill criterion in years (2.5) in the form the candidates' skill years
// are stored in: whole years plus months as hundredths (2 years 6 months is
// 2.06). The months are rounded up, so that a part of a month asks for the
// whole month: 2.5 is 2.06, 4.9 is 4.11 and 2.99 is 3.00. A fraction below
// kMonthNoise of a month is the rounding of a sum of steps, not a month.
// Nothing above zero asks for no years.
double StoredSkillYears(double years) {
  constexpr double kMonthNoise = 1e-9;
  // The comparison is negated so that NaN also gives 0, as zero and negative years do.
  if (!(years > 0)) return 0;
  double whole = std::floor(years);
  // For 1.1 years the fraction is 1.2 months, which rounds up to 2, so the result is 1.02. For
  // whole years the ceiling of a tiny negative number is minus zero, and max turns it into plain
  // zero.
  double months = std::max(0.0, std::ceil((years - whole) * 12 - kMonthNoise));
  // Rounding up can reach a full year, which the stored form writes as the next whole number: 5.95
  // gives 11.4 months, then 12, and so 6.00 rather than 5.12.
  if (months >= 12) {
    whole += 1;
    months = 0;
  }
  // The sum is made in whole hundredths and divided once, so 206 / 100 is the double nearest to
  // 2.06. Adding 2 and 0.06 would round twice and could miss an equal stored value by the last
  // bit.
  return (whole * 100 + months) / 100;
}

// A value of zero bytes, sent when there are no marks to read; OrderBy sends the text list in
// either case.
Variant NoMarks() { return Variant::FromBytes(std::vector<std::uint8_t>()); }

// The ids as the bits msp_SCandidateOrder reads a wide list with (id n is
// bit n % 8 of byte n / 8, the lowest first); no bytes where the bits would
// take more room than the list's text of `listSize` bytes (few ids, or high
// ones).
Variant IdMarks(const std::vector<LONG>& ids, std::size_t listSize) {
  // The empty test must come first, since min_element of an empty range gives nothing to
  // dereference. A negative id has no bit, and as an unsigned index it would land far outside the
  // array.
  if (ids.empty() || *std::min_element(ids.begin(), ids.end()) < 0) return NoMarks();
  // The highest id decides the size. Ids 3 and 20 need 20 / 8 + 1 = 3 bytes against 4 for the text
  // "3,20", so marks are made; ids 3 and 900 would need 113 bytes against 5, so none are.
  const std::size_t size = static_cast<std::size_t>(*std::max_element(ids.begin(), ids.end())) / 8 + 1;
  if (size > listSize) return NoMarks();
  std::vector<std::uint8_t> marks(size, 0);
  // Ids 3 and 20 set byte 0 to 8 and byte 2 to 16. A repeated id sets the same bit again, so the
  // marks keep neither the order nor the number of the ids.
  for (LONG id : ids) marks[static_cast<std::size_t>(id) / 8] |= static_cast<std::uint8_t>(1u << (id % 8));
  return Variant::FromBytes(std::move(marks));
}

using Columns = RecordColumns<ICandidate>;
using C = ICandidate;

// The candidate's result columns and the parameters of msp_IUCandidates after
// its "id", in the procedure's order.
const Columns kCandidateColumns{
    Columns::Integer("id", nullptr, nullptr, &C::put_Id),
    Columns::Integer("ProjectId", "ProjectId", &C::get_ProjectID, &C::put_ProjectID),
    Columns::Text("From1", "From", &C::get_FromA, &C::put_From),
    Columns::Text("To1", "To", &C::get_ToA, &C::put_To),
    Columns::Text("MsgDate1", "MsgDate", &C::get_MsgDateA, &C::put_MsgDate),
    Columns::Date("Date", nullptr, nullptr, &C::put_ResumeDate),
    Columns::Date("ReceiveDate", nullptr, nullptr, &C::put_ReceiveDate),
    Columns::Text("FirstName", "FirstName", &C::get_FirstNameA, &C::put_FirstName),
    Columns::Text("LastName", "LastName", &C::get_LastNameA, &C::put_LastName),
    Columns::Text("ManagerName", nullptr, nullptr, &C::put_ManagerName),
    Columns::Text("Email", "Email", &C::get_EmailA, &C::put_Email),
    Columns::Text("Phone", "Phone", &C::get_PhoneA, &C::put_Phone),
    Columns::Text("RecruterName", nullptr, nullptr, &C::put_RecruterName),
    Columns::Text("EducationLevel", "EducationLevel", &C::get_EducationLevelA, &C::put_EducationLevel),
    Columns::Real("Salary", "Salary", &C::get_Salary, &C::put_Salary),
    Columns::Text("Location", "Location", &C::get_LocationA, &C::put_Location),
    Columns::Integer("EmploymentLocation", "EmploymentLocation", &C::get_EmploymentLocation,
                     &C::put_EmploymentLocation),
    Columns::Integer("BeginOffsetEdu", "BeginOffset", &C::get_BeginOffset, &C::put_BeginOffset),
    Columns::Integer("EndOffsetEdu", "EndOffset", &C::get_EndOffset, &C::put_EndOffset),
    Columns::LongText("ResumeText", "ResumeText", &C::get_ResumeTextA, &C::put_ResumeText),
    Columns::LongText("AttachmentText", "AttachText", &C::get_AttachTextA, &C::put_AttachText),
    Columns::Integer("EducationLocation", "EducationLocation", &C::get_EducationLocation, &C::put_EducationLocation),
    Columns::Real("TotalExperience", "TotalExperience", &C::get_TotalExperience, &C::put_TotalExperience),
    Columns::Text("EmploymentStates", "EmploymentStates", &C::get_EmploymentStatesA, &C::put_EmploymentStates),
    Columns::Text("ResumeSubject", "ResumeSubject", &C::get_ResumeSubjectA, &C::put_ResumeSubject),
    Columns::Flag("Consultant", "Consultant", &C::get_Consultant, &C::put_Consultant),
    Columns::Text("EducationSubject", "EducationSubject", &C::get_EducationSubjectA, &C::put_EducationSubject),
    Columns::Text("MessID", "MessID", &C::get_MessIDA, &C::put_MessID),
    Columns::Flag("Parsed", "Parsed", &C::get_Parsed, &C::put_Parsed),
    Columns::SmallInt("Status", "Status", &C::get_Status, &C::put_Status),
    Columns::Text("StatusName", nullptr, nullptr, &C::put_StatusName),
    Columns::Integer("Recruter", "Recruter", &C::get_Recruter, &C::put_Recruter),
    Columns::Date(nullptr, "dDateRecord", &C::get_DateRecord, nullptr),
    Columns::Flag(nullptr, "DelEmployments", &C::get_DelEmployments, nullptr),
    Columns::Flag(nullptr, "DelSkills", &C::get_DelSkills, nullptr),
    Columns::Real("AverageJobTenure", "Tenure", &C::get_AverageJobTenure, &C::put_AverageJobTenure),
    Columns::Flag(nullptr, "NeedBlob", &C::get_NeedBlob, nullptr),
    Columns::IntegerAsShort("BlackList", "BlackList", &C::get_BlackList, &C::put_BlackList),
    Columns::Text("JobTitle", "JobTitle", &C::get_JobTitleA, &C::put_JobTitle),
    Columns::Text("RState", "RState", &C::get_RStateA, &C::put_RState),
    Columns::Integer("Manual", "Manual", &C::get_Manual, &C::put_Manual),
    Columns::Text("WebSite", "WebSite", &C::get_WebSiteA, &C::put_WebSite),
    Columns::Integer("BeginOffsetEmpl", "BeginOffsetEmpl", &C::get_BeginOffsetEmpl, &C::put_BeginOffsetEmpl),
    Columns::Integer("EndOffsetEmpl", "EndOffsetEmpl", &C::get_EndOffsetEmpl, &C::put_EndOffsetEmpl),
    Columns::Integer("RowVersion", "RowVersion", &C::get_RowVersion, &C::put_RowVersion),
    Columns::OutputLong("idret"),
    Columns::OutputShort("Operation"),
    Columns::OutputLong("RowVersion")};

// The lists carry every column but the texts, which are read on first use;
// the latest resumes carry neither the black list mark, nor the job title, nor
// the web site; the reparsing rows carry the message and its texts.
const Columns kListColumns = kCandidateColumns.Without({"ResumeText", "AttachmentText"});
// This and the other reduced sets are built from kCandidateColumns when the program starts, so
// they must stay below it: objects in one source file are initialized in the order they are
// defined.
const Columns kLastResumeColumns =
    kCandidateColumns.Without({"ResumeText", "AttachmentText", "BlackList", "JobTitle", "WebSite"});
// Columns are picked by their result name, so it is AttachmentText here although the save
// parameter is called AttachText.
const Columns kReparsingColumns = kCandidateColumns.Only(
    {"id", "ProjectId", "From1", "To1", "MsgDate1", "ReceiveDate", "Date", "ResumeText", "AttachmentText", "MessID"});

// A child of the record that saves itself on the record's connection.
ComPtr<IChildSave> ChildOf(ICandidate& record, HRESULT (ICandidate::*getter)(IDispatch**), const char* what) {
  ComPtr<IDispatch> child;
  // A getter that succeeds but hands back no object counts as a failure too, because the interface
  // query below needs an object to ask.
  if (FAILED((record.*getter)(child.GetAddressOf())) || !child)
    throw TextError(MessageText(Msg::QueryInterfaceFailed, what));
  ComPtr<IChildSave> saver = QueryTo<IChildSave>(child.Get());
  if (!saver) throw TextError(MessageText(Msg::QueryInterfaceFailed, what));
  return saver;
}

// A text answer; the empty text for NULL.
Bstr TextAnswer(const Variant& value) { return value.vt() == VT_BSTR ? value.bstrVal() : Bstr(""); }

// The ids of a comma-separated list, in its order.
std::vector<LONG> IdsOfList(const std::string& list) {
  std::vector<LONG> ids;
  // One more than the commas is the exact count for a list without a trailing comma; an empty list
  // reserves one place and returns no ids.
  ids.reserve(static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1);
  const char* next = list.data();
  const char* const end = next + list.size();
  while (next < end) {
    LONG id = 0;
    // from_chars skips no spaces and takes no plus sign, so "1, 2" is refused at the second id,
    // and a number too large for a LONG comes back as an error instead of wrapping.
    auto [stop, error] = std::from_chars(next, end, id);
    // Each number must end at a comma or at the end of the list: "12x,5" stops at the x and fails
    // the whole answer, rather than giving 12 and losing the rest.
    if (error != std::errc() || (stop != end && *stop != ','))
      throw TextError(MessageText(Msg::FailedFunction, "msp_SCandidateIds"));
    ids.push_back(id);
    // Steps over the comma. After the last id this goes one past the end, which is why the loop
    // tests with less-than and not with inequality. A trailing comma is accepted: "5,7," gives 5
    // and 7.
    next = stop + 1;
  }
  return ids;
}

// The record's child as a part of its save in one call.
ComPtr<IChildBatch> PartOf(ICandidate& record, HRESULT (ICandidate::*getter)(IDispatch**), const char* what) {
  // Works like ChildOf but asks for the interface that adds its rows to a shared batch, where
  // ChildOf's result runs its own save on the connection.
  ComPtr<IDispatch> child;
  if (FAILED((record.*getter)(child.GetAddressOf())) || !child)
    throw TextError(MessageText(Msg::QueryInterfaceFailed, what));
  ComPtr<IChildBatch> part = QueryTo<IChildBatch>(child.Get());
  if (!part) throw TextError(MessageText(Msg::QueryInterfaceFailed, what));
  return part;
}

}  // namespace

// Runs the criteria search and keeps the ids it finds, with no candidate rows read yet. The
// criteria go to the procedure as they come, except for the period, which becomes a date, and the
// skills, which go ahead through a table. The rows follow page by page when Item, a save or the
// enumerator asks for them.
HRESULT CCandidates::Init(LONG lProject, const Bstr& FirstName, SHORT shAccuracyFirstName, const Bstr& LastName,
                          SHORT shAccuracyLastName, const Bstr& EduLevel, const Bstr& KeyWord1, const Bstr& KeyWord2,
                          const Bstr& KeyWord3, const Bstr& KeyWord4, const Bstr& Company, const Bstr& Location,
                          const Bstr& States, const Bstr& Title, const Bstr& EduSubj, SHORT iTotalExperience,
                          SHORT iLogicExp, SHORT iAverage, SHORT iLogicAverage, SHORT iAdvance, SHORT iExpLocation,
                          SHORT iPeriod, LONG lSalary, SHORT shLogicSalary, SHORT shStatus, LONG lRecruter,
                          const Bstr& bstrJobTitle, SHORT shAccuracyJobTitle, SHORT shBlackList,
                          IDispatch* pCandidateSkills) {
  // Without a period the limit stays at -1. Otherwise it is midnight of today less iPeriod days,
  // since a DATE counts days: a period of 30 asked on 31 March gives 1 March at 0:00, whatever the
  // time of the call.
  DATE ageLimit = -1.0;
  if (iPeriod > 0) {
    auto today = DateToParts(DateNow());
    ageLimit = *DateFromParts(today->year, today->month, today->day) - iPeriod;
  }
  // Done before the search, so a search that fails leaves an empty list and not the result of the
  // one before.
  Clear();
  return RunFlowMethod(kProgId, "CCandidates::Init()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    // Has to run before the search procedure and on the same db object, because the search finds
    // the required skills only in this connection's table.
    FillSkillTemp(pCandidateSkills, db);
    auto in = db.NewInput();
    IDbases* p = in.Get();
    constexpr SHORT kIn = CFillBase::kInput;
    fill_.AddLongValue(p, lProject, "lProjectId", kIn);
    fill_.AddBSTRValue(p, FirstName, "FirstName", kIn);
    fill_.AddShortValue(p, shAccuracyFirstName, "AccuracyFirstName", kIn);
    fill_.AddBSTRValue(p, LastName, "LastName", kIn);
    fill_.AddShortValue(p, shAccuracyLastName, "AccuracyLastName", kIn);
    fill_.AddBSTRValue(p, EduLevel, "EduLevel", kIn);
    fill_.AddBSTRValue(p, KeyWord1, "KeyWord1", kIn);
    fill_.AddBSTRValue(p, KeyWord2, "KeyWord2", kIn);
    fill_.AddBSTRValue(p, KeyWord3, "KeyWord3", kIn);
    fill_.AddBSTRValue(p, KeyWord4, "KeyWord4", kIn);
    fill_.AddChunkValue(p, Company, "Company", kIn);
    fill_.AddChunkValue(p, Location, "Location", kIn);
    fill_.AddChunkValue(p, States, "States", kIn);
    fill_.AddChunkValue(p, Title, "Title", kIn);
    fill_.AddChunkValue(p, EduSubj, "EduSubj", kIn);
    fill_.AddShortValue(p, iTotalExperience, "TotalExperience", kIn);
    fill_.AddShortValue(p, iLogicExp, "LogicExp", kIn);
    fill_.AddShortValue(p, iAverage, "Average", kIn);
    fill_.AddShortValue(p, iLogicAverage, "LogicAverage", kIn);
    fill_.AddShortValue(p, iAdvance, "Advance", kIn);
    fill_.AddShortValue(p, iExpLocation, "ExpLocation", kIn);
    fill_.AddDATEValue(p, ageLimit, "Date", kIn);
    fill_.AddLongValue(p, lSalary, "Salary", kIn);
    fill_.AddShortValue(p, shLogicSalary, "LogicSalary", kIn);
    fill_.AddShortValue(p, shStatus, "Status", kIn);
    fill_.AddLongValue(p, lRecruter, "Recruter", kIn);
    fill_.AddBSTRValue(p, bstrJobTitle, "JobTitle", kIn);
    fill_.AddShortValue(p, shAccuracyJobTitle, "AccuracyJobTitle", kIn);
    fill_.AddShortValue(p, shBlackList, "BlackList", kIn);
    Bstr list;
    // The ids come as text in the "ids" field and not as a row for each candidate, so even a wide
    // search brings back little data.
    db.Rows("msp_SCandidateIds", p).ForEach([&](ado::IRecordset* row, LONG) {
      type_.GetLongValField("ids", row, &list);
    });
    std::vector<LONG> ids = IdsOfList(list.str());
    // The list gets its full size now, with an empty slot for each id, so the count is right
    // before any record is read. The text is parsed before either member changes, and the size is
    // taken before ids is moved away.
    items_.assign(ids.size(), nullptr);
    foundIds_ = std::move(ids);
  });
}

// Writes the required skills into the connection's skill table, which the
// search reads on the same connection, their years in the form the
// candidates' skill years are stored in. A group stands for its members: one
// row per member, all carrying the group's id, any one of which will do.
void CCandidates::FillSkillTemp(IDispatch* skillsObject, DbMethod& db) {
  // Null is accepted and writes nothing, while an object of another kind is an error.
  if (!skillsObject) return;
  ComPtr<ISofCandidateSkills> skills = QueryTo<ISofCandidateSkills>(skillsObject);
  if (!skills) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_ISofCandidateSkills"));
  LONG count = 0;
  if (FAILED(skills->get_Count(&count)))
    throw TextError(MessageText(Msg::FailedFunction, "pSofCandidateSkills->get_Count()"));
  // The count is read before this call, so a skills object that cannot be counted leaves the table
  // alone.
  db.Run("msp_DCandidateSkillSTemp");
  const int currentYear = DateToParts(DateNow())->year;
  for (LONG i = 0; i < count; ++i) {
    Variant item;
    Check(skills->Item(Variant(i), &item));
    ComPtr<ISofCandidateSkill> skill = QueryTo<ISofCandidateSkill>(item.pdispVal());
    if (!skill) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_ISofCandidateSkill"));
    // Entries marked as deleted and those that are not a must put no demand on the search, so they
    // get no row.
    if (PropertyOf(*skill.Get(), &ISofCandidateSkill::get_Del) ||
        !PropertyOf(*skill.Get(), &ISofCandidateSkill::get_MustHave))
      continue;
    const LONG group = PropertyOf(*skill.Get(), &ISofCandidateSkill::get_Group);
    const LONG skillId = PropertyOf(*skill.Get(), &ISofCandidateSkill::get_SkillId);
    const double years = StoredSkillYears(PropertyOf(*skill.Get(), &ISofCandidateSkill::get_Years));
    const double lastYear = PropertyOf(*skill.Get(), &ISofCandidateSkill::get_LastYear);
    // The last year is asked for as "years ago"; the table holds the earliest
    // calendar year accepted (a century back when none is asked for).
    LONG earliestYear = currentYear - static_cast<LONG>(lastYear);
    // In 2024 a last year of 3 gives 2021, while 0 gives 2024 and then 1924. The test looks at the
    // truncated number, so half a year counts as none asked for.
    if (earliestYear == currentYear) earliestYear -= 100;
    // Only the name and the group id differ between the rows of one entry; the years and the
    // earliest year are captured, so all members of a group are held to the same demands.
    auto addRow = [&](const Bstr& name, LONG groupId) {
      auto in = db.NewInput();
      fill_.AddBSTRValue(in.Get(), name, "Skill", CFillBase::kInput);
      fill_.AddDblValue(in.Get(), years, "Years", CFillBase::kInput);
      fill_.AddShortValue(in.Get(), static_cast<SHORT>(earliestYear), "LastYear", CFillBase::kInput);
      fill_.AddLongValue(in.Get(), groupId, "GroupId", CFillBase::kInput);
      db.Run("msp_ICandidateSkillSTemp", in.Get());
    };
    // A plain skill is written under its own name with group id 0, which sets its row apart from
    // the rows that can stand in for each other.
    if (!group) {
      addRow(PropertyOf(*skill.Get(), &ISofCandidateSkill::get_NameA), 0);
      continue;
    }
    // The members are looked up at search time, so the rows follow the group as it is now. The
    // entry's skill id serves both to find the members and as the group id of their rows. A group
    // without members adds no row.
    ComPtr<IServerMasterSkills> members;
    Check(CreateInstance(CLSID_ServerMasterSkillsObj, &members));
    Check(members->InitGroup(skillId));
    const LONG memberCount = PropertyOf(*members.Get(), &IServerMasterSkills::get_Count);
    for (LONG m = 0; m < memberCount; ++m) {
      Variant member;
      Check(members->Item(Variant(m), &member));
      ComPtr<IServerMasterSkill> masterSkill = QueryTo<IServerMasterSkill>(member.pdispVal());
      if (!masterSkill) throw TextError(MessageText(Msg::QueryInterfaceFailed, "IID_IServerMasterSkill"));
      addRow(PropertyOf(*masterSkill.Get(), &IServerMasterSkill::get_NameA), skillId);
    }
  }
}

// Returns the record at a position, reading its page first, because a slot not yet read would look
// the same as a missing record. LoadPageOf ignores a position outside the list, so that case ends
// in the error below, which names the caller's method.
ComPtr<ICandidate> CCandidates::CandidateAt(LONG index, const char* method) {
  LoadPageOf(index);
  auto record = RecordAt<ICandidate>(index);
  if (!record) throw TextError(MessageText(Msg::ParameterOutOfRange, "lItem", method));
  return record;
}

ComPtr<ICandidate> CCandidates::CandidateRow(ado::IRecordset* row, LONG position, const CandidateColumns& columns) {
  auto record = MakeComObject<CCandidate>();
  columns.Load(type_, row, *record.Get());
  // The full name is joined from the loaded fields, so this must follow the load.
  record->put_Name(Bstr(PropertyOf(*record.Get(), &ICandidate::get_FirstName).str() + " " +
                        PropertyOf(*record.Get(), &ICandidate::get_LastName).str()));
  record->put_Item(position);
  return record;
}

void CCandidates::AddCandidateRow(ado::IRecordset* row, LONG position, const CandidateColumns& columns) {
  Add(CandidateRow(row, position, columns).Get());
}

// Chooses which positions are read together with this one: its neighbours in the last sort if it
// took part in that sort, otherwise its neighbours in the list. A user who scrolls a sorted view
// thus gets whole pages of what is on show. The caller must pass a position inside the list.
std::vector<LONG> CCandidates::PageOf(LONG index) const {
  std::vector<LONG> page;
  // readingPlace_ is either empty or as long as the list, and -1 marks a position that the last
  // sort left out.
  const LONG place = readingPlace_.empty() ? -1 : readingPlace_[static_cast<std::size_t>(index)];
  if (place >= 0) {
    // Integer division finds the start of the page: if the page size were 50, place 120 would give
    // places 100 to 149, cut off at the end of the order.
    const LONG first = place / kPageSize * kPageSize;
    const LONG end = std::min<LONG>(first + kPageSize, static_cast<LONG>(readingOrder_.size()));
    for (LONG p = first; p < end; ++p) page.push_back(readingOrder_[static_cast<std::size_t>(p)]);
    return page;
  }
  const LONG first = index / kPageSize * kPageSize;
  const LONG end = std::min(first + kPageSize, Size());
  for (LONG i = first; i < end; ++i) page.push_back(i);
  return page;
}

void CCandidates::LoadPageOf(LONG index) {
  // A slot that is filled is never read again here, which makes repeated calls cheap and keeps
  // changes made to its record.
  if (!IsPosition(index) || items_[static_cast<std::size_t>(index)]) return;
  std::unordered_map<LONG, LONG> positions;
  std::string list;
  for (LONG i : PageOf(index)) {
    // Pages cut from the list and pages cut from a sort overlap, so some neighbours may be loaded
    // already. They are left out, or a fresh row would replace a record the caller may hold or
    // have changed.
    if (items_[static_cast<std::size_t>(i)]) continue;
    const LONG id = foundIds_[static_cast<std::size_t>(i)];
    positions.emplace(id, i);
    if (!list.empty()) list += ',';
    list += std::to_string(id);
  }
  DbMethod db(kSourceFile, __LINE__);
  auto in = db.NewInput();
  fill_.AddChunkValue(in.Get(), Bstr(list), "Ids", CFillBase::kInput);
  db.Rows("msp_SCandidateRows", in.Get()).ForEach([&](ado::IRecordset* row, LONG) {
    LONG id = 0;
    type_.GetValLong("id", row, &id);
    // Rows are matched by id and not by their order, so the procedure may return them in any
    // order. A row that was not asked for is ignored, and each match is erased, which leaves in
    // positions the ids that got no row.
    auto found = positions.find(id);
    if (found == positions.end()) return;
    items_[static_cast<std::size_t>(found->second)] = CandidateRow(row, found->second, kListColumns);
    positions.erase(found);
  });
  // An id without a row, such as a candidate removed since the search, gets a record with just its
  // id and position. The slot is then no longer empty, so callers get an object and the same id is
  // not queried again.
  for (const auto& [id, position] : positions) {
    auto record = MakeComObject<CCandidate>();
    record->put_Id(id);
    record->put_Item(position);
    items_[static_cast<std::size_t>(position)] = record;
  }
}

void CCandidates::LoadAll() {
  // The first empty slot of a page reads the whole page and the rest of its slots return at once,
  // so this costs about one query a page and not one a record.
  for (LONG i = 0; i < Size(); ++i) LoadPageOf(i);
}

HRESULT CCandidates::Item(const Variant& index, Variant* item) {
  if (!item) return E_POINTER;
  Variant position;
  // Only an index that converts to a number and points to an empty slot causes a read. Any other
  // index, a bad one included, goes straight to the base class, which decides the answer.
  if (SUCCEEDED(index.ChangeType(VT_I4, &position)) && IsPosition(position.lVal()) &&
      !items_[static_cast<std::size_t>(position.lVal())]) {
    HRESULT hr = RunFlowMethod(kProgId, "CCandidates::Item()", [&] { LoadPageOf(position.lVal()); });
    if (FAILED(hr)) return hr;
  }
  return CollectionBase::Item(index, item);
}

// A change of the positions ends the reading order of the last sort.
HRESULT CCandidates::Add(IDispatch* record) {
  // While ids are kept, each slot needs one, so an added record gets 0, the mark for no known
  // stored row. If no ids are kept, none are started. OrderBy looks for this 0.
  if (record && !foundIds_.empty()) foundIds_.push_back(0);
  ForgetReadingOrder();
  return CollectionBase::Add(record);
}

HRESULT CCandidates::Remove(LONG index) {
  // The id goes before the record does, while the index still refers to the list as it was.
  // Without this, each later empty slot would load its neighbour's candidate.
  if (IsPosition(index) && !foundIds_.empty()) foundIds_.erase(foundIds_.begin() + index);
  ForgetReadingOrder();
  return CollectionBase::Remove(index);
}

HRESULT CCandidates::Clear() {
  // Ids left behind here would make the next Add believe the list is paged, and the two vectors
  // would no longer match in length.
  foundIds_.clear();
  ForgetReadingOrder();
  return CollectionBase::Clear();
}

HRESULT CCandidates::Swap(LONG index, LONG index2) {
  // The ids move with their slots, or a slot not yet read would later load the other one's
  // candidate.
  if (IsPosition(index) && IsPosition(index2) && !foundIds_.empty())
    std::swap(foundIds_[static_cast<std::size_t>(index)], foundIds_[static_cast<std::size_t>(index2)]);
  ForgetReadingOrder();
  return CollectionBase::Swap(index, index2);
}

// Both vectors are emptied together, since PageOf takes a place from readingPlace_ and uses it at
// once as an index into readingOrder_.
void CCandidates::ForgetReadingOrder() {
  readingOrder_.clear();
  readingPlace_.clear();
}

// Sorts the given positions by a column in the database, without reading the records. On S_OK the
// order holds indexes into the positions argument, not positions in the list. S_FALSE with an
// empty order means that the caller has to sort the records itself, and a bad column or position
// gives E_INVALIDARG.
HRESULT CCandidates::OrderBy(LONG column, VARIANT_BOOL ascending, const std::vector<LONG>& positions,
                             std::vector<LONG>* order) {
  if (!order) return E_POINTER;
  order->clear();
  if (column < 0 || column >= kColumnCount) return E_INVALIDARG;
  // Checked before the lines below use the positions as indexes into foundIds_.
  if (!std::all_of(positions.begin(), positions.end(), [this](LONG p) { return IsPosition(p); })) return E_INVALIDARG;
  // Records read whole, or added without a stored row, are sorted by the list.
  if (foundIds_.empty() || std::any_of(positions.begin(), positions.end(),
                                       [this](LONG p) { return foundIds_[static_cast<std::size_t>(p)] == 0; }))
    return S_FALSE;
  // The result is gathered here first, so a query that fails leaves the caller's order empty and
  // the reading order of the last good sort in place.
  std::vector<LONG> sorted;
  HRESULT hr = RunFlowMethod(kProgId, "CCandidates::OrderBy()", [&] {
    std::vector<LONG> ids;
    ids.reserve(positions.size());
    for (LONG p : positions) ids.push_back(foundIds_[static_cast<std::size_t>(p)]);
    const std::string list = IdList(ids);
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddChunkValue(in.Get(), Bstr(list), "Ids", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), column, "Column", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), ascending ? 1 : 0, "Ascending", CFillBase::kInput);
    // Marks go only with the name column; a sort by another column sends zero bytes and relies on
    // the text list.
    fill_.AddImageValue(in.Get(), column == kName ? IdMarks(ids, list.size()) : NoMarks(), "Marks", CFillBase::kInput);
    // The stored ids in the wanted order, each with the rank of its cell.
    FoundOrder found(ids);
    RowReader rows = db.Rows("msp_SCandidateOrder", in.Get());
    // A wide result gives many rows: the fields are found once, then read by position.
    const LONG idField = rows.FieldIndex("id");
    const LONG rankField = rows.FieldIndex("sort_rank");
    rows.ForEach([&](ado::IRecordset*, LONG) {
      // An answer that FoundOrder refuses fails the whole sort, so no partial order reaches the
      // caller or the paging.
      if (!found.Add(rows.LongAt(idField), rows.LongAt(rankField)))
        throw TextError(MessageText(Msg::FailedFunction, "msp_SCandidateOrder"));
    });
    sorted = found.Finish();
  });
  if (FAILED(hr)) return hr;
  readingOrder_.clear();
  readingOrder_.reserve(sorted.size());
  // Positions that were not part of this sort keep -1 and go on being paged in list order.
  readingPlace_.assign(static_cast<std::size_t>(Size()), -1);
  // For positions 4, 7, 9 and the sorted indexes 2, 0, 1 the reading order becomes 9, 4, 7, and
  // the places of 9, 4 and 7 become 0, 1 and 2.
  for (LONG index : sorted) {
    const LONG position = positions[static_cast<std::size_t>(index)];
    readingPlace_[static_cast<std::size_t>(position)] = static_cast<LONG>(readingOrder_.size());
    readingOrder_.push_back(position);
  }
  *order = std::move(sorted);
  return S_OK;
}

// The stored records become ids to read on demand, as a criteria search's are.
HRESULT CCandidates::Reread() {
  return RunFlowMethod(kProgId, "CCandidates::Reread()", [&] {
    std::vector<LONG> ids(items_.size(), 0);
    for (LONG i = 0; i < Size(); ++i) {
      LONG& id = ids[static_cast<std::size_t>(i)];
      // An id kept by the search comes first, since the slot may hold no record to ask. Only where
      // that is missing or 0 is the record's own id taken, which covers lists loaded whole and
      // records saved after they were added.
      if (!foundIds_.empty()) id = foundIds_[static_cast<std::size_t>(i)];
      if (id == 0)
        if (ComPtr<ICandidate> record = RecordAt<ICandidate>(i)) id = PropertyOf(*record.Get(), &ICandidate::get_Id);
    }
    // If no record has a stored row, there is nothing to read again, and the list stays exactly as
    // it is.
    if (std::none_of(ids.begin(), ids.end(), [](LONG id) { return id > 0; })) return;
    // Slots with a stored row are emptied, so changes to those records that were not saved are
    // dropped. A record without a positive id stays, because no row could bring it back. The
    // positions do not change, so the reading order remains valid.
    for (std::size_t i = 0; i < ids.size(); ++i)
      if (ids[i] > 0) items_[i] = nullptr;
    foundIds_ = std::move(ids);
  });
}

// Reads all pages first, so that the enumerator meets no empty slot. After a wide search this is
// far more costly than asking for single items.
HRESULT CCandidates::get__NewEnum(IUnknown** enumerator) {
  HRESULT hr = RunFlowMethod(kProgId, "CCandidates::get__NewEnum()", [&] { LoadAll(); });
  if (FAILED(hr)) return hr;
  return CollectionBase::get__NewEnum(enumerator);
}

// Adds to what the list holds, so the caller has to clear it first; row positions start anew with
// each call.
void CCandidates::ReadRows(DbMethod& db, const char* procedure, IDbases* in, const CandidateColumns& columns) {
  db.Rows(procedure, in).ForEach([&](ado::IRecordset* row, LONG position) { AddCandidateRow(row, position, columns); });
}

// The common body of the loads that fill the list with records at once. makeInput builds the
// procedure's parameters and may return null for a procedure that takes none. Clear also empties
// foundIds_, so these lists are never paged unless Reread is called on them.
template <class MakeInput>
HRESULT CCandidates::LoadRows(const char* method, const char* procedure, const CandidateColumns& columns,
                              MakeInput makeInput) {
  Clear();
  return RunFlowMethod(kProgId, method, [&] {
    DbMethod db(kSourceFile, __LINE__);
    ComPtr<IDbases> in = makeInput(db);
    ReadRows(db, procedure, in.Get(), columns);
  });
}

HRESULT CCandidates::InitOne(LONG lId) {
  return LoadRows("CCandidates::InitOne()", "msp_SCandidateOne", kListColumns, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lId, "lId", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitPending(LONG lUserId, SHORT shStatus) {
  return LoadRows("CCandidates::InitPending()", "msp_SCandidatesPending", kListColumns, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "OwnerId", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), shStatus, "Status", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitSubmit(LONG lUserId, SHORT shStatus) {
  return LoadRows("CCandidates::InitSubmit()", "msp_SCandidatesSubmit", kListColumns, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "OwnerId", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), shStatus, "Status", CFillBase::kInput);
    return in;
  });
}

HRESULT CCandidates::InitWork(LONG lUserId) {
  return LoadRows("CCandidates::InitWork()", "msp_SCandidatesWork", kListColumns, [&](DbMethod& db) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lUserId, "OwnerId", CFillBase::kInput);
    return in;
  });
}

// The argument is not used, and the procedure gets no parameters.
HRESULT CCandidates::InitLastResume(LONG) {
  return LoadRows("CCandidates::InitLastResume()", "msp_SCandidateLast", kLastResumeColumns,
                  [](DbMethod&) { return ComPtr<IDbases>(); });
}

HRESULT CCandidates::ResetContent() { return Clear(); }

// Asks whether a message is stored already and empties the list on the way. The pointer is tested
// first, so a call without one leaves the list as it was.
HRESULT CCandidates::CheckOne(const Bstr& From, const Bstr& To, const Bstr& MsgDate, const Bstr& MessID, LONG* pVal) {
  if (!pVal) return E_POINTER;
  Clear();
  return RunFlowMethod(kProgId, "CCandidates::CheckOne()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    *pVal = IsMessageStored(db, fill_, "msp_SCandidate_Alone", From, To, MsgDate, MessID);
  });
}

HRESULT CCandidates::SelReparsing(DATE d1, LONG ProjectID, LONG lCandidateId) {
  Clear();
  return RunFlowMethod(kProgId, "CCandidates::SelReparsing()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddDATEValue(in.Get(), d1, "date", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), ProjectID, "ProjectId", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), lCandidateId, "lCandidateID", CFillBase::kInput);
    db.Rows("msp_SCandidate_Reparsing", in.Get()).ForEach([&](ado::IRecordset* row, LONG position) {
      // The row is loaded here and not through CandidateRow, because these columns carry no first
      // and last name to join into the full name.
      auto record = MakeComObject<CCandidate>();
      kReparsingColumns.Load(type_, row, *record.Get());
      record->put_Item(position);
      Add(record.Get());
    });
  });
}

// Asks for a single number by date and project and, unlike SelReparsing, leaves the list
// untouched.
HRESULT CCandidates::GetRecordsForReparsing(DATE d1, LONG ProjectID, LONG* pVal) {
  if (!pVal) return E_POINTER;
  return RunFlowMethod(kProgId, "CCandidates::GetRecordsForReparsing()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddDATEValue(in.Get(), d1, "date", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), ProjectID, "ProjectId", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), 0, "idret", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_SCandidates_Record_Reparsing", in.Get(), out.Get());
    *pVal = fill_.GetOutLong(out.Get());
  });
}

// lId is a position in this list, not a candidate's id; the id sent to the database is read from
// the record found there. Only the two texts are stored, and the record's flags stay as they are.
HRESULT CCandidates::UpdateOneResume(LONG lId) {
  return RunFlowMethod(kProgId, "CCandidates::UpdateOneResume()", [&] {
    auto record = CandidateAt(lId, "CCandidates::UpdateOneResume()");
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_Id), "lId", CFillBase::kInput);
    fill_.AddChunkValue(in.Get(), PropertyOf(*record.Get(), &ICandidate::get_ResumeTextA), "ResumeText",
                        CFillBase::kInput);
    fill_.AddChunkValue(in.Get(), PropertyOf(*record.Get(), &ICandidate::get_AttachTextA), "AttachText",
                        CFillBase::kInput);
    db.Run("msp_UCandidateResume", in.Get());
  });
}

// Stores the status and recruiter of the record at a position. S_OK means stored, and S_FALSE
// means that the database refused the change and the record was set back to what is held there, so
// a caller that tests only for success will miss a refusal.
HRESULT CCandidates::UpdateStatus(LONG lItem, LONG lUserId) {
  bool stored = false;
  HRESULT hr = RunFlowMethod(kProgId, "CCandidates::UpdateStatus()", [&] {
    auto record = CandidateAt(lItem, "CCandidates::UpdateStatus()");
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_Id), "lId", CFillBase::kInput);
    fill_.AddShortValue(in.Get(), PropertyOf<SHORT>(*record.Get(), &ICandidate::get_Status), "shStatus",
                        CFillBase::kInput);
    fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_Recruter), "lRecruter",
                       CFillBase::kInput);
    fill_.AddLongValue(in.Get(), lUserId, "lUserId", CFillBase::kInput);
    fill_.AddLongValue(in.Get(), 0, "changed", CFillBase::kOutput);
    fill_.AddShortValue(in.Get(), 0, "Status", CFillBase::kOutput);
    fill_.AddLongValue(in.Get(), 0, "Recruter", CFillBase::kOutput);
    auto out = db.NewOutput();
    db.Run("msp_UCandidateStatus", in.Get(), out.Get());
    LONG storedStatus = 0;
    // The outputs are numbered in the order they were added: 0 is "changed", returned here, 1 is
    // the status, put into storedStatus, and 2 is the recruiter, read below.
    stored = fill_.GetOutLongPair(out.Get(), &storedStatus) == 1;
    // The record got new codes from the caller, but its status and recruiter names still belong to
    // the old ones until they are read again.
    if (stored) return ReadStoredNames(*record.Get());
    // Refused: the record shows what the database holds (a removed candidate
    // keeps its values).
    Variant storedRecruiter = fill_.OutputAt(out.Get(), 2);
    if (storedRecruiter.vt() != VT_I4) return;
    Check(record->put_Status(static_cast<SHORT>(storedStatus)));
    Check(record->put_Recruter(storedRecruiter.lVal()));
  });
  if (FAILED(hr)) return hr;
  return stored ? S_OK : S_FALSE;
}

// Loads the stored row into a temporary record and copies just the two names, so other values of
// the caller's record, edits not yet saved among them, are kept. If no row comes back, the names
// stay.
void CCandidates::ReadStoredNames(ICandidate& record) {
  DbMethod db(kSourceFile, __LINE__);
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), PropertyOf<LONG>(record, &ICandidate::get_Id), "lId", CFillBase::kInput);
  db.Rows("msp_SCandidateOne", in.Get()).ForEach([&](ado::IRecordset* row, LONG) {
    auto stored = CandidateRow(row, 0, kListColumns);
    Check(record.put_StatusName(PropertyOf(*stored.Get(), &ICandidate::get_StatusName)));
    Check(record.put_RecruterName(PropertyOf(*stored.Get(), &ICandidate::get_RecruterName)));
  });
}

// Here lId is the stored id and goes to the procedure directly. The list is not changed, so a
// record of this candidate stays in it.
HRESULT CCandidates::DeleteOne(LONG lId) {
  return RunFlowMethod(kProgId, "CCandidates::DeleteOne()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), lId, "lId", CFillBase::kInput);
    db.Run("msp_DCandidate", in.Get());
  });
}

// One candidate, its file, employments and skills are saved in one
// transaction: a failure anywhere leaves nothing of the save in the database
// and the objects as they were (a half-saved candidate would later be taken
// for a duplicate of its message, and the message deleted).
void CCandidates::Save(DbMethod& db, LONG index, bool always) {
  auto record = CandidateAt(index, always ? "CCandidates::UpdateItem()" : "CCandidates::Update()");
  // Reset before anything is decided, so a save that is skipped or fails does not show the
  // operation of an earlier one. SaveInOneCall later puts in the database's answer.
  Check(record->put_Operation(-1));
  RecordFlags flags = RecordFlags::Of(*record.Get());
  // Update passes always as false and skips untouched records; UpdateItem passes true and goes on,
  // though the flags still decide below what is sent.
  if (!always && !flags.Flagged() && !flags.changedChild) return;

  // Changes to the objects are collected here and take effect with Committed. An exception on the
  // way leaves them unapplied, so the records still match the database and can be saved again.
  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  if (flags.Flagged() && !flags.del) {
    // One statement, which the database keeps whole or not at all.
    SaveInOneCall(db, record, flags.id, changes);
    changes.Committed();
    return;
  }
  // The candidate itself is unchanged but has a stored row, so only its employments and skills are
  // sent.
  if (!flags.Flagged() && flags.id > 0) {
    SaveChildrenInOneCall(db, record, flags.id, changes);
    changes.Committed();
    return;
  }
  // Two cases are left: a candidate to delete, and one without flags that has no stored id. The
  // second takes several calls, so it needs a transaction of its own.
  db.BeginTransaction();
  if (flags.del) {
    // The candidate's children go with it; nothing is saved for them.
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "id", CFillBase::kInput);
    db.Run("msp_DCandidate", in.Get());
    db.Commit();
    return;
  }
  // Both children save on the connection that holds the transaction, so a failure in the skills
  // also undoes the employments.
  ChildOf(*record.Get(), &ICandidate::get_Employments, "get_Employments")
      ->SaveWith(db.Base(), ChildOwner::Candidate, flags.id, changes);
  ChildOf(*record.Get(), &ICandidate::get_CandidateSkills, "get_CandidateSkills")
      ->SaveWith(db.Base(), ChildOwner::Candidate, flags.id, changes);
  db.Commit();
  // Must follow the commit: applied earlier, the objects would show ids and cleared flags for rows
  // that a failed commit takes back.
  changes.Committed();
}

// Sends the candidate, its file, employments and skills to one procedure. The parts first add
// their data to a shared batch, then the answer's ids go back into that batch, and at last each
// part takes its own results from it. An id without a stored row is sent as it is, and the
// database answers with the real one.
void CCandidates::SaveInOneCall(DbMethod& db, const ComPtr<ICandidate>& record, LONG id, ChangeSink& changes) {
  const ComPtr<IChildBatch> parts[] = {PartOf(*record.Get(), &ICandidate::get_CandidateFile, "IID_ICandidateFile"),
                                       PartOf(*record.Get(), &ICandidate::get_Employments, "get_Employments"),
                                       PartOf(*record.Get(), &ICandidate::get_CandidateSkills, "get_CandidateSkills")};
  CandidateBatch batch;
  for (const auto& part : parts) part->AddTo(batch);
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), id, "id", CFillBase::kInput);
  kCandidateColumns.AddParameters(fill_, in.Get(), *record.Get());
  fill_.AddBSTRValue(in.Get(), batch.fileName, "bstrFileName", CFillBase::kInput);
  fill_.AddImageValue(in.Get(), batch.fileBody, "vFileBody", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), Bstr(batch.employments.ArrayText()), "Employments", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), Bstr(batch.skills.ArrayText()), "Skills", CFillBase::kInput);
  // A new record's receive date is its document's date: the database keeps a
  // stored candidate from an older document (Operation 2).
  fill_.AddDATEValue(in.Get(), PropertyOf<DATE>(*record.Get(), &ICandidate::get_ReceiveDate), "dDocumentDate",
                     CFillBase::kInput);
  // Outputs are read by number. The candidate columns added 0 to 2 (id, operation, row version),
  // so these four are 3 to 6. A new output must go at the end, or the numbers used below have to
  // change.
  fill_.AddLongValue(in.Get(), 0, "EmploymentIds", CFillBase::kOutput);
  fill_.AddLongValue(in.Get(), 0, "SkillIds", CFillBase::kOutput);
  fill_.AddLongValue(in.Get(), 0, "ManagerName", CFillBase::kOutput);
  fill_.AddLongValue(in.Get(), 0, "RecruterName", CFillBase::kOutput);
  auto out = db.NewOutput();
  db.Run("msp_IUCandidateAll", in.Get(), out.Get());
  LONG operation = -1;
  const LONG saved = fill_.GetOutLongPair(out.Get(), &operation);
  // Thrown before any change is handed to the sink, so the record keeps its flags and old id.
  if (saved <= 0) throw TextError(MessageText(Msg::FailedFunction, "msp_IUCandidateAll"));
  const Variant versionValue = fill_.OutputAt(out.Get(), 2);
  const LONG version = versionValue.vt() == VT_I4 ? versionValue.lVal() : 0;
  // The ids must be in the batch before the Stored calls at the end, which get the batch and work
  // from it.
  batch.employments.TakeIds(fill_.OutputAt(out.Get(), 3));
  batch.skills.TakeIds(fill_.OutputAt(out.Get(), 4));
  // The names the stored row shows, as a reload would give them.
  const Bstr manager = TextAnswer(fill_.OutputAt(out.Get(), 5));
  const Bstr recruiter = TextAnswer(fill_.OutputAt(out.Get(), 6));
  // All values are captured by copy, because this runs after the function has returned and its
  // locals are gone. The copied pointer also keeps the record alive until then.
  changes.Apply([record, saved, operation, version, manager, recruiter] {
    MarkSaved(*record.Get(), saved);
    Check(record->put_Operation(static_cast<SHORT>(operation)));
    Check(record->put_RowVersion(version));
    Check(record->put_ManagerName(manager));
    Check(record->put_RecruterName(recruiter));
  });
  // The parts get the id from the answer and not the one sent, since a new candidate has its real
  // id only now.
  for (const auto& part : parts) part->Stored(batch, ChildOwner::Candidate, saved, changes);
}

// Saves the employments and skills of a stored candidate whose own values are unchanged. None of
// the candidate's columns are sent except its id and row version.
void CCandidates::SaveChildrenInOneCall(DbMethod& db, const ComPtr<ICandidate>& record, LONG id, ChangeSink& changes) {
  const ComPtr<IChildBatch> parts[] = {PartOf(*record.Get(), &ICandidate::get_Employments, "get_Employments"),
                                       PartOf(*record.Get(), &ICandidate::get_CandidateSkills, "get_CandidateSkills")};
  CandidateBatch batch;
  for (const auto& part : parts) part->AddTo(batch);
  // With no child rows to send there is no call at all, and the row version stays as it was.
  // UpdateItem gets here with an untouched candidate.
  if (batch.employments.Size() == 0 && batch.skills.Size() == 0) return;
  auto in = db.NewInput();
  fill_.AddLongValue(in.Get(), id, "id", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), PropertyOf<LONG>(*record.Get(), &ICandidate::get_RowVersion), "RowVersion",
                     CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), Bstr(batch.employments.ArrayText()), "Employments", CFillBase::kInput);
  fill_.AddBSTRValue(in.Get(), Bstr(batch.skills.ArrayText()), "Skills", CFillBase::kInput);
  fill_.AddLongValue(in.Get(), 0, "RowVersion", CFillBase::kOutput);
  fill_.AddLongValue(in.Get(), 0, "EmploymentIds", CFillBase::kOutput);
  fill_.AddLongValue(in.Get(), 0, "SkillIds", CFillBase::kOutput);
  auto out = db.NewOutput();
  db.Run("msp_IUCandidateChildren", in.Get(), out.Get());
  // No candidate columns come before them here, so the outputs count from 0: row version,
  // employment ids, skill ids.
  const Variant versionValue = fill_.OutputAt(out.Get(), 0);
  const LONG version = versionValue.vt() == VT_I4 ? versionValue.lVal() : 0;
  batch.employments.TakeIds(fill_.OutputAt(out.Get(), 1));
  batch.skills.TakeIds(fill_.OutputAt(out.Get(), 2));
  // The record takes over the new version, or its next save would send an outdated one.
  changes.Apply([record, version] { Check(record->put_RowVersion(version)); });
  for (const auto& part : parts) part->Stored(batch, ChildOwner::Candidate, id, changes);
}

// Saves the records one after another on one connection, each as a unit of its own. An error ends
// the loop: records saved before it stay saved, and later ones are not tried.
HRESULT CCandidates::Update() {
  return RunFlowMethod(kProgId, "CCandidates::Update()", [&] {
    if (Size() == 0) return;
    DbMethod db(kSourceFile, __LINE__);
    // A record never read has nothing to save.
    for (LONG i = 0; i < Size(); ++i)
      if (items_[static_cast<std::size_t>(i)]) Save(db, i, false);
  });
}

// Saves the record at a position even if its flags show no change, reading it first if needed. For
// a stored candidate without flags that still means only its children are sent.
HRESULT CCandidates::UpdateItem(LONG lItem) {
  return RunFlowMethod(kProgId, "CCandidates::UpdateItem()", [&] {
    DbMethod db(kSourceFile, __LINE__);
    Save(db, lItem, true);
  });
}
