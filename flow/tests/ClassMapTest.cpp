// NLFlow's 96 classes as other programs find them in the registry: each
// entity name gives the ProgIDs "NLFlow.<Name>.1" and "NLFlow.<Name>", the
// description "<Name> Class", a class id of its own, the library as its
// server with the type library, and the threading model "Apartment" except
// for the three classes registered without one.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "com/Com.h"
#include "flow/FlowClassIds.h"
#include "testing/LibraryRegistration.h"
#include "testing/RegisteredClass.h"
#include "testing/RegistryScope.h"

namespace {

// One row of the table: the part of the names that varies, and the one registry value that is not
// the same for all classes.
struct Case {
  const char* name;
  // False makes the test expect std::nullopt, meaning no threading model at all, which is
  // different from an empty string.
  bool threadingModel;
};

// The names are matched as literal strings, so spellings such as "Countrys" and "CandidateStatuss"
// have to stay as they are. Adding or removing a row also means changing both counts of 96 in the
// test.
const Case kClasses[] = {
    // Candidates.
    {"Candidate", true},
    {"Candidates", true},
    {"CandidateFile", true},
    {"CandidateSkill", true},
    {"CandidateSkills", true},
    {"CandidateStatus", true},
    {"CandidateStatuss", true},
    {"Employment", true},
    {"Employments", true},
    {"ExportField", true},
    {"ExportFields", true},
    {"Inbox", true},
    {"Inboxs", true},
    {"Report", true},
    {"Bookmark", true},
    {"Bookmarks", true},
    {"LastModi", false},
    {"NLDbaseVersionInfo", false},
    // Lookup tables and synonyms.
    {"Country", true},
    {"Countrys", true},
    {"CountrySynonym", true},
    {"CountrySynonyms", true},
    {"Company", true},
    {"Companys", true},
    {"CompanySynonym", false},
    {"CompanySynonyms", true},
    {"Industry", true},
    {"Industrys", true},
    {"Area", true},
    {"Areas", true},
    {"Location", true},
    {"Locations", true},
    {"State", true},
    {"States", true},
    {"Education", true},
    {"Educations", true},
    {"EduSynonym", true},
    {"EduSynonyms", true},
    {"EduSubject", true},
    {"EduSubjects", true},
    {"EduSubSynonym", true},
    {"EduSubSynonyms", true},
    {"FirstName", true},
    {"FirstNames", true},
    {"FirstNameSynonym", true},
    {"FirstNameSynonyms", true},
    {"Title", true},
    {"Titles", true},
    {"TitleSynonym", true},
    {"TitleSynonyms", true},
    {"MasterSkill", true},
    {"MasterSkills", true},
    {"SkillSynonym", true},
    {"SkillSynonyms", true},
    {"LookSkill", true},
    {"LookSkills", true},
    {"CurrentSkill", true},
    {"CurrentSkills", true},
    {"ServerCompany", true},
    {"ServerCompanys", true},
    {"ServerCountry", true},
    {"ServerCountrys", true},
    {"ServerEducation", true},
    {"ServerEducations", true},
    {"ServerEduSubject", true},
    {"ServerEduSubjects", true},
    {"ServerMasterSkill", true},
    {"ServerMasterSkills", true},
    {"ServerName", true},
    {"ServerNames", true},
    {"ServerTitle", true},
    {"ServerTitles", true},
    // Projects, users and messages.
    {"User", true},
    {"Users", true},
    {"Client", true},
    {"Clients", true},
    {"Email", true},
    {"Emails", true},
    {"IndustryLink", true},
    {"IndustryLinks", true},
    {"MailPattern", true},
    {"MailPatterns", true},
    {"Message", true},
    {"Messages", true},
    {"Project", true},
    {"Projects", true},
    {"SecLink", true},
    {"SecLinks", true},
    {"Sof", true},
    {"Sofs", true},
    {"SofCandidateSkill", true},
    {"SofCandidateSkills", true},
    {"SofEducationSubject", true},
    {"SofEducationSubjects", true},
    {"SofLocation", true},
    {"SofLocations", true},
};

TEST(FlowClassMapTest, EveryClassIsRegisteredByTheNamingRule) {
  // Declared before the library is registered, so it outlives every registry read and every object
  // created below.
  RegistryScope registry;
  RegisterLibrary(NLFLOW_PATH);
  // Catches a row lost or added by mistake before any class is looked up.
  ASSERT_EQ(std::size(kClasses), 96u);
  // Lives outside the loop because it collects the ids of all rows seen so far.
  std::set<std::string> clsids;
  for (const Case& c : kClasses) {
    const std::string name = c.name;
    const std::string progId = "NLFlow." + name + ".1";
    // For "Candidate" this reads "NLFlow.Candidate.1" together with "NLFlow.Candidate".
    RegisteredClass registered = RegisteredClass::Read(progId, "NLFlow." + name);
    // This has to be an ASSERT, since the id is dereferenced below. A failure ends the whole test,
    // so later rows and the final count are then not checked.
    ASSERT_TRUE(registered.clsid) << name;
    // The table holds no class ids, so the id just read is passed back in as the expected one. The
    // comparison therefore tests the values around the id, not the id itself.
    EXPECT_EQ(registered,
              RegisteredClass::Expected(*registered.clsid, name + " Class", progId, "NLFlow." + name, NLFLOW_PATH,
                                        c.threadingModel ? std::optional<std::string>("Apartment") : std::nullopt,
                                        LIBID_NLFLOWLib.ToString()))
        << name;
    // The second member of the result is false when the id is already in the set, as when two
    // classes were registered under one id. With 96 distinct ids here, the count after the loop
    // leaves no room for an unlisted class.
    EXPECT_TRUE(clsids.insert(*registered.clsid).second) << name << " shares its class id";
    ComPtr<IDispatch> object;
    // Registration alone does not prove that a class can be created, so each one is instantiated
    // through its versioned ProgID and asked for IDispatch. Only S_OK passes; another success code
    // such as S_FALSE would fail.
    EXPECT_EQ(CreateInstance(progId, &object), S_OK) << name;
  }
  // And no class besides them.
  EXPECT_EQ(RegisteredClass::CountServedBy(NLFLOW_PATH), 96);
}

}  // namespace
