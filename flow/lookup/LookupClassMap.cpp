// The lookup tables' classes: the reference tables with their synonyms,
// industries, states with their area codes and locations, and the parser's
// read-only lists.

#include "com/ComObject.h"
#include "flow/FlowClassIds.h"
#include "flow/FlowClassMap.h"
#include "flow/lookup/Area.h"
#include "flow/lookup/Companys.h"
#include "flow/lookup/Countrys.h"
#include "flow/lookup/CurrentSkill.h"
#include "flow/lookup/CurrentSkills.h"
#include "flow/lookup/EduSubjects.h"
#include "flow/lookup/Educations.h"
#include "flow/lookup/FirstNames.h"
#include "flow/lookup/Industry.h"
#include "flow/lookup/Industrys.h"
#include "flow/lookup/Location.h"
#include "flow/lookup/LookSkill.h"
#include "flow/lookup/LookSkills.h"
#include "flow/lookup/MasterSkills.h"
#include "flow/lookup/ServerCompany.h"
#include "flow/lookup/ServerCompanys.h"
#include "flow/lookup/ServerCountry.h"
#include "flow/lookup/ServerCountrys.h"
#include "flow/lookup/ServerEduSubject.h"
#include "flow/lookup/ServerEduSubjects.h"
#include "flow/lookup/ServerEducation.h"
#include "flow/lookup/ServerEducations.h"
#include "flow/lookup/ServerMasterSkill.h"
#include "flow/lookup/ServerMasterSkills.h"
#include "flow/lookup/ServerName.h"
#include "flow/lookup/ServerNames.h"
#include "flow/lookup/ServerTitle.h"
#include "flow/lookup/ServerTitles.h"
#include "flow/lookup/State.h"
#include "flow/lookup/States.h"
#include "flow/lookup/Titles.h"

// Hands out the table of this group's COM classes as a view, so the caller needs neither the class
// headers nor the number of entries. An entry ties a public name to the C++ class behind it and to
// a threading model: Countrys, for example, goes with CCountrys and kApartment. Records,
// collections and synonyms are entered separately, so listing a collection does not bring in its
// record class. A new class of this group needs its own line here, and its definition must be
// visible through one of the includes. CAreas and CLocations, for instance, have no direct include
// and arrive through another header.
std::span<const ClassEntry> LookupClasses() {
  // The array is static because the returned span only points at it; a local array would be gone
  // on return and leave the span dangling. It is set up on the first call, which C++ guarantees
  // happens once even if threads arrive together, and later calls return the same entries. The
  // length is deduced from the list, so adding or removing a line needs no count to be kept in
  // step. CompanySynonym is the one entry with nullptr in place of kApartment, so do not assume
  // that the third value is a text when reading the entries.
  static const ClassEntry classes[] = {
      KV_FLOW_CLASS(Country, CCountry, kApartment),
      KV_FLOW_CLASS(Countrys, CCountrys, kApartment),
      KV_FLOW_CLASS(CountrySynonym, CCountrySynonym, kApartment),
      KV_FLOW_CLASS(CountrySynonyms, CCountrySynonyms, kApartment),
      KV_FLOW_CLASS(Company, CCompany, kApartment),
      KV_FLOW_CLASS(Companys, CCompanys, kApartment),
      KV_FLOW_CLASS(CompanySynonym, CCompanySynonym, nullptr),
      KV_FLOW_CLASS(CompanySynonyms, CCompanySynonyms, kApartment),
      KV_FLOW_CLASS(Industry, CIndustry, kApartment),
      KV_FLOW_CLASS(Industrys, CIndustrys, kApartment),
      KV_FLOW_CLASS(Area, CArea, kApartment),
      KV_FLOW_CLASS(Areas, CAreas, kApartment),
      KV_FLOW_CLASS(Location, CLocation, kApartment),
      KV_FLOW_CLASS(Locations, CLocations, kApartment),
      KV_FLOW_CLASS(State, CState, kApartment),
      KV_FLOW_CLASS(States, CStates, kApartment),
      KV_FLOW_CLASS(Education, CEducation, kApartment),
      KV_FLOW_CLASS(Educations, CEducations, kApartment),
      KV_FLOW_CLASS(EduSynonym, CEduSynonym, kApartment),
      KV_FLOW_CLASS(EduSynonyms, CEduSynonyms, kApartment),
      KV_FLOW_CLASS(EduSubject, CEduSubject, kApartment),
      KV_FLOW_CLASS(EduSubjects, CEduSubjects, kApartment),
      KV_FLOW_CLASS(EduSubSynonym, CEduSubSynonym, kApartment),
      KV_FLOW_CLASS(EduSubSynonyms, CEduSubSynonyms, kApartment),
      KV_FLOW_CLASS(FirstName, CFirstName, kApartment),
      KV_FLOW_CLASS(FirstNames, CFirstNames, kApartment),
      KV_FLOW_CLASS(FirstNameSynonym, CFirstNameSynonym, kApartment),
      KV_FLOW_CLASS(FirstNameSynonyms, CFirstNameSynonyms, kApartment),
      KV_FLOW_CLASS(Title, CTitle, kApartment),
      KV_FLOW_CLASS(Titles, CTitles, kApartment),
      KV_FLOW_CLASS(TitleSynonym, CTitleSynonym, kApartment),
      KV_FLOW_CLASS(TitleSynonyms, CTitleSynonyms, kApartment),
      KV_FLOW_CLASS(MasterSkill, CMasterSkill, kApartment),
      KV_FLOW_CLASS(MasterSkills, CMasterSkills, kApartment),
      KV_FLOW_CLASS(SkillSynonym, CSkillSynonym, kApartment),
      KV_FLOW_CLASS(SkillSynonyms, CSkillSynonyms, kApartment),
      KV_FLOW_CLASS(LookSkill, CLookSkill, kApartment),
      KV_FLOW_CLASS(LookSkills, CLookSkills, kApartment),
      KV_FLOW_CLASS(CurrentSkill, CCurrentSkill, kApartment),
      KV_FLOW_CLASS(CurrentSkills, CCurrentSkills, kApartment),
      KV_FLOW_CLASS(ServerCompany, CServerCompany, kApartment),
      KV_FLOW_CLASS(ServerCompanys, CServerCompanys, kApartment),
      KV_FLOW_CLASS(ServerCountry, CServerCountry, kApartment),
      KV_FLOW_CLASS(ServerCountrys, CServerCountrys, kApartment),
      KV_FLOW_CLASS(ServerEducation, CServerEducation, kApartment),
      KV_FLOW_CLASS(ServerEducations, CServerEducations, kApartment),
      KV_FLOW_CLASS(ServerEduSubject, CServerEduSubject, kApartment),
      KV_FLOW_CLASS(ServerEduSubjects, CServerEduSubjects, kApartment),
      KV_FLOW_CLASS(ServerMasterSkill, CServerMasterSkill, kApartment),
      KV_FLOW_CLASS(ServerMasterSkills, CServerMasterSkills, kApartment),
      KV_FLOW_CLASS(ServerName, CServerName, kApartment),
      KV_FLOW_CLASS(ServerNames, CServerNames, kApartment),
      KV_FLOW_CLASS(ServerTitle, CServerTitle, kApartment),
      KV_FLOW_CLASS(ServerTitles, CServerTitles, kApartment),
  };
  // The array converts to a span carrying its address and length; nothing is copied. The caller
  // does not own the entries, must not free them, and cannot change them because they are const.
  return classes;
}
