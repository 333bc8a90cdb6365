#pragma once
// The eleven NLFlow collections every form of the client reads: created at
// start-up, filled by the start-up load, released at exit. The forms refresh
// them after edits and never release them.

#include <optional>
#include <string>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"

extern ComPtr<IFirstNames> g_pIFirstNames;
extern ComPtr<ICountrys> g_pICountrys;
extern ComPtr<IStates> g_pIStates;
extern ComPtr<IEducations> g_pIEducations;
extern ComPtr<IEduSubjects> g_pIEduSubjects;
extern ComPtr<IIndustrys> g_pIIndustrys;
extern ComPtr<IMailPatterns> g_pIMailPatterns;
extern ComPtr<IProjects> g_pIProjects;
extern ComPtr<IUsers> g_pIUsers;
extern ComPtr<IClients> g_pIClients;
extern ComPtr<ICandidateStatuss> g_pICandidateStatuss;

// Why a collection could not be created: its position in the creation order
// (0 is FirstNamesObj) and "Failed function %s. Reinstall application. File:
// %s, line %d." for it.
struct SharedCollectionFailure {
  int position;
  std::string text;
};

// Creates the collections by CLSID, first names first; stops at the first
// one that cannot be created (the ones before it stay created).
std::optional<SharedCollectionFailure> CreateSharedCollections();
// Releases them, first names first and candidate statuses last; the shared
// parser goes just before the candidate statuses.
void ReleaseSharedCollections();
