/*
 * Puts a COM interface over one CTextParsing: tables are loaded first, then a resume, and the
 * getters read the stored result without parsing again. Loads and the parse run through Guard,
 * which turns exceptions into an HRESULT with error text, so none of them leaves the object. A
 * successful load sets tablesLoaded_, and loadResume refuses to work without it. The getters of
 * skills and periods share two index checks, Skill and Period, which have already reported the
 * error when they return null.
 */
#include "parsing/Parsings.h"

#include <cstdio>
#include <new>

#include "common/MessageTable.h"
#include "parsing/TableLoader.h"

namespace {

constexpr const char* kSource = "KVParsing.Parsings.1";
constexpr const char* kSourceName = "Parsings";

// A result not found becomes a default-made Bstr, so callers get S_OK and no text rather than an
// error.
Bstr ToBstr(const std::optional<std::string>& text) { return text ? Bstr(*text) : Bstr(); }

// Skips a null pointer, which lets a caller ask for some of the values only. T is deduced from
// both arguments, so the value has to be cast to the exact type pointed to.
template <class T>
void Put(T* out, T value) {
  if (out) *out = value;
}

}  // namespace

// The other methods use parsing_ unchecked, so this must have run before any of them.
HRESULT CParsings::FinalConstruct() {
  parsing_ = std::make_unique<CTextParsing>();
  return S_OK;
}

void CParsings::FinalRelease() { parsing_.reset(); }

HRESULT CParsings::Fail(const std::string& text) { return ReportError(kSource, text, E_FAIL, IParsings::iid); }

// `line` is the caller's __LINE__, so the message points at the method that failed and not at this
// helper. TextError and ComError bring their own text; whatever else is thrown, bad_alloc apart,
// gets the general message naming the method.
HRESULT CParsings::Guard(const char* method, int line, const std::function<void()>& work) {
  try {
    work();
    return S_OK;
  } catch (const TextError& error) {
    return Fail(error.what());
  } catch (const ComError& error) {
    return Fail(error.Description());
  } catch (const std::bad_alloc&) {
    return Fail(MessageText(Msg::MemoryAllocationAt, kSourceName, line));
  } catch (...) {
    return Fail(MessageText(Msg::UnexpectedErrorAt, method, kSourceName, line));
  }
}

HRESULT CParsings::LoadTables(const char* method, int line, const std::function<void()>& load) {
  // Cleared before the work starts, so a failed reload also stops loadResume, even if an earlier
  // load had succeeded.
  tablesLoaded_ = false;
  HRESULT hr = Guard(method, line, [&] {
    try {
      load();
      // Made with the tables, so that no parse waits for it.
      parsing_->Tables().IndexEmployment();
    } catch (...) {
      // Freed here, inside the guarded work, and rethrown so that Guard still builds its message
      // from the first exception. Tables loaded by earlier calls go too.
      parsing_->Tables().Free();
      throw;
    }
  });
  tablesLoaded_ = SUCCEEDED(hr);
  return hr;
}

// #method "()" makes the name for the error text, such as "loadTables()", and __LINE__ gives the
// line where the macro is used, so each loader reports its own.
#define KV_LOAD_TABLE(method, call)                                                                \
  HRESULT CParsings::method() {                                                                    \
    return LoadTables(#method "()", __LINE__, [this] { TableLoader(parsing_->Tables()).call(); }); \
  }

KV_LOAD_TABLE(loadTables, LoadAll)
KV_LOAD_TABLE(loadSkillsTable, LoadSkills)
KV_LOAD_TABLE(loadCompanyTable, LoadCompanies)
KV_LOAD_TABLE(loadTitlesTable, LoadTitles)
KV_LOAD_TABLE(loadEducationTable, LoadEducations)
KV_LOAD_TABLE(loadEducationSubjectTable, LoadSubjects)
KV_LOAD_TABLE(loadLocationTable, LoadLocations)
KV_LOAD_TABLE(loadCountryTable, LoadCountries)
KV_LOAD_TABLE(loadStateTable, LoadStates)
KV_LOAD_TABLE(loadNamesTable, LoadNames)

#undef KV_LOAD_TABLE

HRESULT CParsings::setCurrentDate(SHORT nMonth, SHORT nYear) {
  parsing_->SetCurrentDate(nMonth, nYear);
  return S_OK;
}

HRESULT CParsings::setSenderName(const Bstr& name) {
  parsing_->SetSenderName(name.str());
  return S_OK;
}

HRESULT CParsings::loadResume(const Bstr& text) {
  if (!tablesLoaded_) {
    // The sender's name belongs to the resume refused here; dropped, it can't pass to the next one
    // loaded.
    parsing_->SetSenderName({});
    char message[128];
    std::snprintf(message, sizeof message, "Parsing tables not loaded in loadResume(). File: %s, line %d.", kSourceName,
                  __LINE__);
    return Fail(message);
  }
  return Guard("loadResume()", __LINE__, [&] { parsing_->LoadResume(text.ptr(), text.size()); });
}

// The negative test comes before the cast, which would turn -1 into a huge index. With three
// skills, 0 to 2 are valid. The pointer leads into the result's own vector, so it must not be kept
// across another loadResume.
const SkillRecord* CParsings::Skill(SHORT i) {
  const auto& skills = parsing_->Result().skills;
  if (i < 0 || static_cast<std::size_t>(i) >= skills.size()) {
    Fail(MessageText(Msg::UnexpectedErrorAt, "getSkill()", kSourceName, __LINE__));
    return nullptr;
  }
  return &skills[static_cast<std::size_t>(i)];
}

// Takes an int because getPeriodCompany passes one: narrowed to SHORT, 65536 would become 0 and
// pass the check.
const PeriodRecord* CParsings::Period(int i) {
  const auto& periods = parsing_->Result().periods;
  if (i < 0 || static_cast<std::size_t>(i) >= periods.size()) {
    Fail(MessageText(Msg::UnexpectedErrorAt, "getPeriod()", kSourceName, __LINE__));
    return nullptr;
  }
  return &periods[static_cast<std::size_t>(i)];
}

HRESULT CParsings::getSkill(SHORT i, Bstr* name, double* length, SHORT* lastyear, SHORT* used) {
  const SkillRecord* skill = Skill(i);
  if (!skill) return E_FAIL;
  if (name) *name = Bstr(skill->name);
  return getSkillShort(i, length, lastyear, used);
}

HRESULT CParsings::getSkillName(SHORT n, Bstr* name) {
  const SkillRecord* skill = Skill(n);
  if (!skill) return E_FAIL;
  if (name) *name = Bstr(skill->name);
  return S_OK;
}

HRESULT CParsings::getSkillShort(SHORT i, double* length, SHORT* lastyear, SHORT* used) {
  const SkillRecord* skill = Skill(i);
  if (!skill) return E_FAIL;
  Put(length, skill->length);
  Put(lastyear, static_cast<SHORT>(skill->lastYear));
  // Held at the largest SHORT: a counter of 40000 gives 32767, where a bare cast would give
  // -25536.
  Put(used, static_cast<SHORT>(std::min(skill->counter, 32767)));
  return S_OK;
}

// An index that is out of range or belongs to a number is no error: Text gives nullopt for it, and
// the caller gets S_OK with an empty value.
HRESULT CParsings::getVariable(LONG i, Bstr* value) {
  if (!value) return E_POINTER;
  *value = ToBstr(parsing_->Result().Text(i));
  return S_OK;
}

HRESULT CParsings::getIntVariable(LONG i, SHORT* value) {
  if (!value) return E_POINTER;
  *value = static_cast<SHORT>(parsing_->Result().Number(i));
  return S_OK;
}

HRESULT CParsings::getPeriodsCount(SHORT* count) {
  if (!count) return E_POINTER;
  *count = static_cast<SHORT>(parsing_->Result().periods.size());
  return S_OK;
}

HRESULT CParsings::getSkillsCount(SHORT* count) {
  if (!count) return E_POINTER;
  *count = static_cast<SHORT>(std::min<std::size_t>(parsing_->Result().skills.size(), 32767));
  return S_OK;
}

HRESULT CParsings::getPeriod(SHORT i, SHORT* pBmonth, SHORT* pByear, SHORT* pEmonth, SHORT* pEyear, Bstr* pTitles,
                             Bstr* pSkills, Bstr* pCompany, LONG* nBegin, LONG* nEnd) {
  const PeriodRecord* period = Period(i);
  if (!period) return E_FAIL;
  // The index has been checked above, so neither call can fail and their results are not looked
  // at.
  getPeriodShort(i, pBmonth, pByear, pEmonth, pEyear);
  getPeriodLong(i, nBegin, nEnd);
  if (pTitles) *pTitles = ToBstr(period->titles);
  if (pSkills) *pSkills = ToBstr(period->skills);
  if (pCompany) *pCompany = ToBstr(period->company);
  return S_OK;
}

HRESULT CParsings::getPeriodShort(SHORT i, SHORT* pBmonth, SHORT* pByear, SHORT* pEmonth, SHORT* pEyear) {
  const PeriodRecord* period = Period(i);
  if (!period) return E_FAIL;
  Put(pBmonth, static_cast<SHORT>(period->begin.month));
  Put(pByear, static_cast<SHORT>(period->begin.year));
  Put(pEmonth, static_cast<SHORT>(period->end.month));
  Put(pEyear, static_cast<SHORT>(period->end.year));
  return S_OK;
}

HRESULT CParsings::getPeriodLong(SHORT i, LONG* nBegin, LONG* nEnd) {
  const PeriodRecord* period = Period(i);
  if (!period) return E_FAIL;
  // A gap reports 0 and 0 whatever its offsets hold, though getPeriodShort still gives its dates.
  Put(nBegin, static_cast<LONG>(period->gap ? 0 : period->beginOffset));
  Put(nEnd, static_cast<LONG>(period->gap ? 0 : period->endOffset));
  return S_OK;
}

HRESULT CParsings::getPeriodTitle(SHORT i, Bstr* pTitles) {
  const PeriodRecord* period = Period(i);
  if (!period) return E_FAIL;
  if (pTitles) *pTitles = ToBstr(period->titles);
  return S_OK;
}

HRESULT CParsings::getPeriodCompany(int i, Bstr* company) {
  const PeriodRecord* period = Period(i);
  if (!period) return E_FAIL;
  if (company) *company = ToBstr(period->company);
  return S_OK;
}

HRESULT CParsings::getPeriodSkill(SHORT i, Bstr* skills) {
  const PeriodRecord* period = Period(i);
  if (!period) return E_FAIL;
  if (skills) *skills = ToBstr(period->skills);
  return S_OK;
}

HRESULT CParsings::getExperience(double* years) {
  if (!years) return E_POINTER;
  *years = parsing_->Result().experience;
  return S_OK;
}

// The status is the number of headings found; isResume needs at least one.
HRESULT CParsings::getResumeStatus(int* status) {
  if (!status) return E_POINTER;
  *status = parsing_->Result().headings;
  return S_OK;
}

HRESULT CParsings::getJobTenure(double* years) {
  if (!years) return E_POINTER;
  *years = parsing_->Result().tenure;
  return S_OK;
}

HRESULT CParsings::isResume(LONG* resume) {
  if (!resume) return E_POINTER;
  *resume = parsing_->Result().IsResume() ? 1 : 0;
  return S_OK;
}

HRESULT CParsings::getEducationOffset(LONG* pBegin, LONG* pEnd) {
  Put(pBegin, static_cast<LONG>(parsing_->Result().educationBegin));
  Put(pEnd, static_cast<LONG>(parsing_->Result().educationEnd));
  return S_OK;
}

HRESULT CParsings::setEducationOffset(LONG, LONG) { return S_OK; }
HRESULT CParsings::setEmploymentOffset(LONG, LONG) { return S_OK; }
HRESULT CParsings::getEmploymentOffset(LONG*, LONG*) { return S_OK; }
