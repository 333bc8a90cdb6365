/*
 * Copies the rows of COM collections into the parser's ReferenceTables. Each loader first hands
 * its table an empty set, then creates the collection by CLSID, calls Init, walks the records by
 * position and passes the gathered rows to the table's setter in one go. Failures travel as
 * exceptions, so a load that breaks off leaves its table empty, with neither the old rows nor part
 * of the new ones. The vocabularies share one template path; states and locations have loops of
 * their own because their records carry other fields.
 */
#include "parsing/TableLoader.h"

#include "common/MessageTable.h"
#include "flow/NLFlow.h"

namespace {

constexpr const char* kSourceName = "TextParsing";

// `line` comes from the caller, so the message points to the loader that asked for the collection
// and not to this shared template.
template <class List>
ComPtr<List> CreateList(const CLSID& clsid, const char* createText, int line) {
  ComPtr<List> list;
  // A success code with a null pointer counts as a failure too, so callers may use the result
  // unchecked.
  if (FAILED(CreateInstance(clsid, &list)) || !list)
    throw TextError(MessageText(Msg::FailedFunctionReinstall, createText, kSourceName, line));
  return list;
}

// The record at each position of a loaded collection, as interface Record.
template <class Record, class List, class Visit>
void ForEachRecord(List& list, Visit&& visit) {
  // Positions run from 0 to count - 1; an empty collection makes no visit and is no error.
  LONG count = 0;
  ThrowIfFailed(list.get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    Variant item;
    ThrowIfFailed(list.Item(Variant(i), &item));
    ComPtr<Record> record = QueryTo<Record>(item.pdispVal());
    if (!record) throw TextError(MessageText(Msg::FailedGetItem, static_cast<int>(i), kSourceName, __LINE__));
    // The reference holds only during the visit, as `record` is released at the end of each turn:
    // a visitor must copy out what it keeps.
    visit(*record.Get());
  }
}

template <class List, class Record>
std::vector<ReferenceRow> ReadRows(const CLSID& clsid, const char* createText, int line) {
  auto list = CreateList<List>(clsid, createText, line);
  ThrowIfFailed(list->Init());
  std::vector<ReferenceRow> rows;
  ForEachRecord<Record>(*list.Get(), [&](Record& record) {
    ReferenceRow row;
    Bstr name;
    ThrowIfFailed(record.get_Id(&row.id));
    ThrowIfFailed(record.get_Name(&name));
    ThrowIfFailed(record.get_SubId(&row.subId));
    // Decided at compile time for each record interface: one without a get_Level that takes a
    // LONG* skips the call, and its rows keep level 0.
    if constexpr (requires(LONG * level) { record.get_Level(level); }) ThrowIfFailed(record.get_Level(&row.level));
    row.name = name.str();
    rows.push_back(std::move(row));
  });
  return rows;
}

// An areas object that does not offer IAreas gives an empty list, and the state is still loaded; a
// failed call throws and ends the whole load of the states.
std::vector<std::string> AreaCodes(IState& state) {
  std::vector<std::string> codes;
  ComPtr<IDispatch> dispatch;
  ThrowIfFailed(state.get_Areas(dispatch.ReleaseAndGetAddressOf()));
  ComPtr<IAreas> areas = QueryTo<IAreas>(dispatch.Get());
  if (!areas) return codes;
  ForEachRecord<IArea>(*areas.Get(), [&](IArea& area) {
    Bstr code;
    ThrowIfFailed(area.get_Name(&code));
    codes.push_back(code.str());
  });
  return codes;
}

}  // namespace

// Frees a vocabulary, then fills it from its collection.
template <class List, class Record>
void LoadVocabulary(ReferenceTables& tables, void (ReferenceTables::*set)(std::vector<ReferenceRow>),
                    const CLSID& clsid, const char* createText, int line) {
  (tables.*set)(std::vector<ReferenceRow>());
  (tables.*set)(ReadRows<List, Record>(clsid, createText, line));
}

// In this and the next loaders the interfaces, setter and CLSID must belong to the same table: all
// the setters have one signature, so the compiler accepts a mismatched one. The text serves only
// the error message.
void TableLoader::LoadSkills() {
  LoadVocabulary<IServerMasterSkills, IServerMasterSkill>(
      tables_, &ReferenceTables::SetSkills, CLSID_ServerMasterSkillsObj, "m_pIMasterSkills.CreateInstance", __LINE__);
}

void TableLoader::LoadTitles() {
  LoadVocabulary<IServerTitles, IServerTitle>(tables_, &ReferenceTables::SetTitles, CLSID_ServerTitlesObj,
                                              "m_pIServerTitles.CreateInstance", __LINE__);
}

void TableLoader::LoadCompanies() {
  LoadVocabulary<IServerCompanys, IServerCompany>(tables_, &ReferenceTables::SetCompanies, CLSID_ServerCompanysObj,
                                                  "m_pIServerCompanys.CreateInstance", __LINE__);
}

void TableLoader::LoadEducations() {
  LoadVocabulary<IServerEducations, IServerEducation>(tables_, &ReferenceTables::SetEducations,
                                                      CLSID_ServerEducationsObj, "m_pIServerEducations.CreateInstance",
                                                      __LINE__);
}

void TableLoader::LoadSubjects() {
  LoadVocabulary<IServerEduSubjects, IServerEduSubject>(tables_, &ReferenceTables::SetSubjects,
                                                        CLSID_ServerEduSubjectsObj,
                                                        "m_pIServerEduSubjects.CreateInstance", __LINE__);
}

void TableLoader::LoadCountries() {
  LoadVocabulary<IServerCountrys, IServerCountry>(tables_, &ReferenceTables::SetCountries, CLSID_ServerCountrysObj,
                                                  "m_pIServerCountrys.CreateInstance", __LINE__);
}

void TableLoader::LoadNames() {
  LoadVocabulary<IServerNames, IServerName>(tables_, &ReferenceTables::SetNames, CLSID_ServerNamesObj,
                                            "m_pIServerNames.CreateInstance", __LINE__);
}

void TableLoader::LoadStates() {
  // Emptied before anything can throw, as LoadVocabulary does for the vocabularies.
  tables_.SetStates({});
  auto list = CreateList<IStates>(CLSID_StatesObj, "m_pIStates.CreateInstance", __LINE__);
  ThrowIfFailed(list->Init());
  std::vector<StateRow> rows;
  ForEachRecord<IState>(*list.Get(), [&](IState& state) {
    StateRow row;
    Bstr fullName;
    Bstr shortName;
    ThrowIfFailed(state.get_FullName(&fullName));
    ThrowIfFailed(state.get_ShortName(&shortName));
    row.fullName = fullName.str();
    row.shortName = shortName.str();
    row.areaCodes = AreaCodes(state);
    rows.push_back(std::move(row));
  });
  tables_.SetStates(std::move(rows));
}

void TableLoader::LoadLocations() {
  tables_.SetLocations({});
  auto list = CreateList<ILocations>(CLSID_LocationsObj, "m_pILocations.CreateInstance", __LINE__);
  ThrowIfFailed(list->Init());
  std::vector<LocationEntry> rows;
  ForEachRecord<ILocation>(*list.Get(), [&](ILocation& location) {
    Bstr name;
    Bstr zip;
    Bstr shortName;
    ThrowIfFailed(location.get_Name(&name));
    ThrowIfFailed(location.get_ZipCode(&zip));
    ThrowIfFailed(location.get_ShortName(&shortName));
    // The zip code becomes a number: "02134" is kept as 2134, "83702-1234" as 83702, and a text
    // that does not begin with a number as 0. The short name keeps its first two bytes at most.
    rows.push_back({name.str(), std::atoi(zip.c_str()), shortName.str().substr(0, 2)});
  });
  tables_.SetLocations(std::move(rows));
}

// An exception stops the sequence: tables loaded before it keep their new rows, later ones are not
// touched. The joint employment index is not made here, so IndexEmployment has to be called after
// the loads.
void TableLoader::LoadAll() {
  LoadSkills();
  LoadTitles();
  LoadCompanies();
  LoadEducations();
  LoadStates();
  LoadSubjects();
  LoadCountries();
  LoadNames();
}
