/*
 * Loads the saved searches of a project and stores them again together with their lists. Both
 * loading methods go through Load, which empties the collection and lets AddRow turn each row into
 * a CSof. Update hands the searches one by one to Save, which opens a transaction for each: the
 * search's own row goes first, because its lists need the id that row gets, then the lists follow
 * in the order of kListSteps. Changes to the objects in memory wait in a ChangeSink until the
 * commit is done.
 */
#include "flow/search/Sofs.h"

#include "flow/ChildSave.h"
#include "flow/DbMethod.h"
#include "flow/FlowMethod.h"
#include "flow/RecordFlags.h"
#include "flow/search/Sof.h"

namespace {

constexpr const char* kSourceFile = "Sofs";

// One of a search's three lists as the save takes it, with the texts of its
// two steps: taking the list, and saving it.
struct ListStep {
  // A pointer to the getter, so that one loop in Save can serve lists of different types.
  HRESULT (ISof::*getter)(IDispatch**);
  const char* getFailure;
  const char* saveFailure;
};

// The lists are saved in this order and the first failure ends the save, so the order also decides
// which text is reported when more than one list would fail.
constexpr ListStep kListSteps[] = {
    {&ISof::get_SofCandidateSkills, "Failed m_pISof->get_SofCandidateSkills(&pDispCandidateSkills)",
     "Failed m_pISofCandidateSkills->Update(lId)"},
    {&ISof::get_SofLocations, "Failed m_pISof->get_SofLocations(&pDispLocations)",
     "Failed m_pISofLocations->Update(lId)"},
    {&ISof::get_SofEducationSubjects, "Failed m_pISof->get_SofEducationSubjects(&pDispEducationSubjects)",
     "Failed m_pISofEducationSubjects->Update(lId)"},
};

// Saves one list of a search under `id`; a failure is raised as the step
// that failed, in place of the list's own text.
void SaveList(ISof& search, const ListStep& step, IBase* base, LONG id, ChangeSink& changes) {
  ComPtr<IDispatch> list;
  // Taking a list can itself read the database, since a search loads its lists on first use; a
  // failure here is therefore told apart from a failed save.
  if (FAILED((search.*step.getter)(list.GetAddressOf()))) throw TextError(step.getFailure);
  ComPtr<IChildSave> saver = QueryTo<IChildSave>(list.Get());
  // A list object without IChildSave cannot be saved and is reported like a list that could not be
  // taken.
  if (!saver) throw TextError(step.getFailure);
  try {
    // The base is the one Save began its transaction on, so the list's rows are committed with the
    // search. SofList ignores the owner kind and uses only the id.
    saver->SaveWith(base, ChildOwner::Candidate, id, changes);
  } catch (...) {
    throw TextError(step.saveFailure);
  }
}

}  // namespace

// Reads all columns into locals that start at zero or empty, then sets the properties. Some
// columns and properties differ in name: Word fills KeyWord, Word2 fills KeyWord2, and MinYears
// fills MinYear.
void CSofs::AddRow(ado::IRecordset* row, LONG position) {
  auto search = MakeComObject<CSof>();
  LONG id = 0, project = 0, salary = 0, level = 0, employmentLocation = 0, educationLocation = 0, recruter = 0,
       industry = 0, industryExp = 0;
  SHORT lastResult = 0, tenureLogic = 0, expLogic = 0, salaryLogic = 0, status = 0, fnAccuracy = 0, lnAccuracy = 0,
        jtAccuracy = 0, blackList = 0;
  double tenure = 0, totalExp = 0, period = 0, minYears = 0, maxYears = 0;
  DATE date = 0;
  Bstr name, firstName, lastName, companies, title, word, word2, word3, word4, jobTitle;
  type_.GetValLong("id", row, &id);
  type_.GetValField("Name", row, &name);
  type_.GetValDate("Date", row, &date);
  type_.GetValLong("ProjectId", row, &project);
  type_.GetValLong("Salary", row, &salary);
  type_.GetValLong("EducationLevel", row, &level);
  // The column is spelled OverageJobTenure here, while the save procedure's parameter is
  // AverageJobTenure.
  type_.GetValDouble("OverageJobTenure", row, &tenure);
  type_.GetValField("FirstName", row, &firstName);
  type_.GetValField("LastName", row, &lastName);
  type_.GetValLong("EmploymentLocation", row, &employmentLocation);
  type_.GetValLong("EducationLocation", row, &educationLocation);
  type_.GetValField("Companies", row, &companies);
  type_.GetValField("Title", row, &title);
  type_.GetValDouble("Period", row, &period);
  type_.GetValDouble("MinYears", row, &minYears);
  type_.GetValDouble("MaxYears", row, &maxYears);
  type_.GetValField("Word", row, &word);
  type_.GetValInt("LastResult", row, &lastResult);
  type_.GetValDouble("TotalExp", row, &totalExp);
  type_.GetValInt("TenureLogic", row, &tenureLogic);
  type_.GetValInt("ExpLogic", row, &expLogic);
  type_.GetValInt("SalaryLogic", row, &salaryLogic);
  type_.GetValInt("Status", row, &status);
  type_.GetValLong("Recruter", row, &recruter);
  type_.GetValField("Word2", row, &word2);
  type_.GetValField("Word3", row, &word3);
  type_.GetValField("Word4", row, &word4);
  type_.GetValInt("FNAccuracy", row, &fnAccuracy);
  type_.GetValInt("LNAccuracy", row, &lnAccuracy);
  type_.GetValLong("IndustryId", row, &industry);
  type_.GetValLong("IndustryExpId", row, &industryExp);
  type_.GetValField("JobTitle", row, &jobTitle);
  type_.GetValInt("JTAccuracy", row, &jtAccuracy);
  type_.GetValInt("BlackList", row, &blackList);

  search->put_Item(position);
  search->put_Id(id);
  search->put_Name(name);
  search->put_DateRecord(date);
  search->put_ProjectID(project);
  search->put_Salary(salary);
  search->put_EducationLevel(level);
  search->put_AverageJobTenure(tenure);
  search->put_FirstName(firstName);
  search->put_LastName(lastName);
  search->put_EmploymentLocation(employmentLocation);
  search->put_EducationLocation(educationLocation);
  search->put_Companies(companies);
  search->put_Title(title);
  search->put_Period(period);
  search->put_MinYear(minYears);
  search->put_MaxYear(maxYears);
  search->put_KeyWord(word);
  search->put_LastResult(lastResult);
  search->put_TotalExp(totalExp);
  search->put_TenureLogic(tenureLogic);
  search->put_ExpLogic(expLogic);
  search->put_SalaryLogic(salaryLogic);
  search->put_Status(status);
  search->put_Recruter(recruter);
  search->put_KeyWord2(word2);
  search->put_KeyWord3(word3);
  search->put_KeyWord4(word4);
  search->put_FNAccuracy(fnAccuracy);
  search->put_LNAccuracy(lnAccuracy);
  search->put_IndustryId(industry);
  search->put_IndustryExpId(industryExp);
  search->put_JobTitle(jobTitle);
  search->put_JTAccuracy(jtAccuracy);
  search->put_BlackList(blackList);
  Add(search.Get());
}

// The collection is emptied before the query runs, so a load that fails does not leave the earlier
// project's searches behind.
HRESULT CSofs::Load(const char* method, const char* procedure, LONG project) {
  Clear();
  return RunFlowMethod(kProgId, method, [&] {
    DbMethod db(kSourceFile, __LINE__);
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), project, "lProjectId", CFillBase::kInput);
    db.Rows(procedure, in.Get()).ForEach([&](ado::IRecordset* row, LONG position) { AddRow(row, position); });
  });
}

HRESULT CSofs::Init(LONG lProject) { return Load("CSofs::Init()", "msp_SSof", lProject); }
HRESULT CSofs::InitLast(LONG lProjectId) { return Load("CSofs::InitLast()", "msp_SSofLast", lProjectId); }

// Adds what follows the "id" that Save has already put in. The text values come from the getters
// ending in A, which in CSof return the same stored strings as the plain properties.
void CSofs::AddSaveParameters(IDbases* in, ISof& s) {
  auto text = [&](HRESULT (ISof::*getter)(Bstr*)) { return PropertyOf(s, getter); };
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_ProjectID), "ProjectId", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_NameA), "Name", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_FirstNameA), "FirstName", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_LastNameA), "LastName", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_FNAccuracy), "shFNAccuracy", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_LNAccuracy), "shLNAccuracy", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_CompaniesA), "Companies", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_KeyWordA), "KeyWord", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_KeyWord2A), "KeyWord2", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_KeyWord3A), "KeyWord3", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_KeyWord4A), "KeyWord4", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_TitleA), "Title", CFillBase::kInput);
  fill_.AddDblValue(in, PropertyOf<double>(s, &ISof::get_TotalExp), "TotalExp", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_ExpLogic), "shExpLogic", CFillBase::kInput);
  fill_.AddDblValue(in, PropertyOf<double>(s, &ISof::get_AverageJobTenure), "AverageJobTenure", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_TenureLogic), "shTenureLogic", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_LastResult), "shLastResult", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_Salary), "Salary", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_SalaryLogic), "shSalaryLogic", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_EducationLevel), "EducationLevel", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_EducationLocation), "EducationLocation", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_EmploymentLocation), "EmploymentLocation", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_Status), "shStatus", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_Recruter), "Recruter", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_IndustryId), "IndustryId", CFillBase::kInput);
  fill_.AddLongValue(in, PropertyOf<LONG>(s, &ISof::get_IndustryExpId), "IndustryExpId", CFillBase::kInput);
  fill_.AddBSTRValue(in, text(&ISof::get_JobTitleA), "JobTitle", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_JTAccuracy), "shJTAccuracy", CFillBase::kInput);
  fill_.AddShortValue(in, PropertyOf<SHORT>(s, &ISof::get_BlackList), "BlackList", CFillBase::kInput);
  // The 0 is only a starting value: the procedure returns the stored search's id here, and Save
  // reads it with GetOutLong.
  fill_.AddShortValue(in, 0, "idret", CFillBase::kOutput);
}

// A search and its three lists are saved together: the new id is written
// back and the flags cleared only when everything is stored, so a second save
// neither duplicates the search nor moves its lists.
void CSofs::Save(DbMethod& db, ISof& search) {
  RecordFlags flags = RecordFlags::Of(search);
  // The sink is shared by the search and its lists. A list saved alone through SofList::Update
  // uses Immediate mode instead, as it has no surrounding transaction to wait for.
  ChangeSink changes(ChangeSink::Mode::AfterCommit);
  db.BeginTransaction();
  LONG id = flags.id;
  // A search without flags skips its own row but not its lists: if only a skill of search 12 was
  // changed, the loop below still saves that skill under 12.
  if (flags.Flagged()) {
    auto in = db.NewInput();
    fill_.AddLongValue(in.Get(), flags.id, "id", CFillBase::kInput);
    // Deletion returns early, so the lists are never asked to save under a search that is gone;
    // nothing was put in the sink, so Committed is not needed.
    if (flags.del) {
      db.Run("msp_DSof", in.Get());  // its lists go with it
      db.Commit();
      return;
    }
    AddSaveParameters(in.Get(), search);
    auto out = db.NewOutput();
    db.Run("msp_IUSof", in.Get(), out.Get());
    // For a new search the id goes from 0 to the stored one, say 57, and the lists are saved under
    // 57 while the object itself still carries 0.
    id = fill_.GetOutLong(out.Get());
    if (id <= 0) throw TextError(MessageText(Msg::FailedFunction, "msp_IUSof"));
    // The reference keeps the search alive until the sink runs the change, and the id is captured
    // by value.
    ComPtr<ISof> held(&search);
    changes.Apply([held, id] { MarkSaved(*held.Get(), id); });
  }
  // An unflagged search that was never stored has no id to save lists under, and SofList raises an
  // error for a filled list with a parent of 0 or less.
  if (id > 0) {
    for (const ListStep& step : kListSteps) SaveList(search, step, db.Base(), id, changes);
  }
  db.Commit();
  // This must come after Commit: if the commit throws, the objects keep their old ids and flags,
  // and the save can be tried again.
  changes.Committed();
}

// A text the save raised itself (a step that failed) comes back with
// DISP_E_EXCEPTION, a COM error of the engine with E_FAIL.
HRESULT CSofs::Update(LONG) {
  // The project id passed in is not used; each search is stored under its own ProjectID.
  // Transactions are per search: if the second of three fails, the first stays stored and the
  // third is not tried.
  return RunFlowMethod(
      kProgId, "CSofs::Update()",
      [&] {
        if (Size() == 0) return;
        DbMethod db(kSourceFile, __LINE__);
        for (LONG i = 0; i < Size(); ++i) {
          auto search = RecordAt<ISof>(i);
          if (!search) throw TextError(MessageText(Msg::FailedGetItem, i, kSourceFile, __LINE__));
          Save(db, *search.Get());
        }
      },
      E_FAIL, DISP_E_EXCEPTION);
}
