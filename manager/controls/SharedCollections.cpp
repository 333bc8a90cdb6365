/*
 * Holds the process-wide collection pointers and creates and releases them in a fixed order.
 * CreateSharedCollections walks a table that pairs each class id with its global pointer, and
 * turns the first failure into a position and a message. ReleaseSharedCollections resets the same
 * pointers, after which no code may call through them until they are created again.
 */
#include "manager/controls/SharedCollections.h"

#include <functional>

#include "com/Runtime.h"
#include "common/MessageTable.h"
#include "manager/controls/ParserLease.h"

ComPtr<IFirstNames> g_pIFirstNames;
ComPtr<ICountrys> g_pICountrys;
ComPtr<IStates> g_pIStates;
ComPtr<IEducations> g_pIEducations;
ComPtr<IEduSubjects> g_pIEduSubjects;
ComPtr<IIndustrys> g_pIIndustrys;
ComPtr<IMailPatterns> g_pIMailPatterns;
ComPtr<IProjects> g_pIProjects;
ComPtr<IUsers> g_pIUsers;
ComPtr<IClients> g_pIClients;
ComPtr<ICandidateStatuss> g_pICandidateStatuss;

namespace {

// One step of the creation; the text and line serve only the failure message.
struct Creation {
  const char* text;
  int line;
  std::function<HRESULT()> create;
};

template <class I>
Creation Make(const char* text, int line, const CLSID& clsid, ComPtr<I>& target) {
  // Nothing is created until the lambda runs. It keeps references, so the class id and the pointer
  // must outlive the table.
  return {text, line, [&clsid, &target] { return CreateInstance(clsid, &target); }};
}

}  // namespace

std::optional<SharedCollectionFailure> CreateSharedCollections() {
  const Creation creations[] = {
      Make("CreateInstance(__uuidof(FirstNamesObj))", 367, CLSID_FirstNamesObj, g_pIFirstNames),
      Make("CreateInstance(__uuidof(CountrysObj))", 375, CLSID_CountrysObj, g_pICountrys),
      Make("CreateInstance(__uuidof(StatesObj))", 382, CLSID_StatesObj, g_pIStates),
      Make("CreateInstance(__uuidof(EducationsObj))", 389, CLSID_EducationsObj, g_pIEducations),
      Make("CreateInstance(__uuidof(EduSubjectsObj))", 396, CLSID_EduSubjectsObj, g_pIEduSubjects),
      Make("CreateInstance(__uuidof(IndustrysObj))", 403, CLSID_IndustrysObj, g_pIIndustrys),
      Make("CreateInstance(__uuidof(MailPatternsObj))", 410, CLSID_MailPatternsObj, g_pIMailPatterns),
      Make("CreateInstance(__uuidof(ProjectsObj))", 417, CLSID_ProjectsObj, g_pIProjects),
      Make("CreateInstance(__uuidof(UsersObj))", 424, CLSID_UsersObj, g_pIUsers),
      Make("CreateInstance(__uuidof(ClientsObj))", 431, CLSID_ClientsObj, g_pIClients),
      Make("CreateInstance(__uuidof(CandidateStatussObj))", 438, CLSID_CandidateStatussObj, g_pICandidateStatuss),
  };
  // Counts the collections created so far, which is also the index of the one being tried: when
  // StatesObj fails the position is 2, and collections 0 and 1 stay created.
  int position = 0;
  for (const auto& creation : creations) {
    if (FAILED(creation.create()))
      return SharedCollectionFailure{
          position, MessageText(Msg::FailedFunctionReinstall, creation.text, "Manager", creation.line)};
    ++position;
  }
  return std::nullopt;
}

void ReleaseSharedCollections() {
  g_pIFirstNames.Reset();
  g_pICountrys.Reset();
  g_pIStates.Reset();
  g_pIEducations.Reset();
  g_pIEduSubjects.Reset();
  g_pIIndustrys.Reset();
  g_pIMailPatterns.Reset();
  g_pIProjects.Reset();
  g_pIUsers.Reset();
  g_pIClients.Reset();
  ReleaseSharedParser();
  g_pICandidateStatuss.Reset();
}
