// The library's class map and its four exports.

#include "com/LibraryExports.h"
#include "flow/FlowClasses.h"

namespace {

constexpr const char* kTypeLib = "{F6966D4B-C0A3-42EC-93E9-B64E9C61B0E4}";

// Every class is registered as "NLFlow.<Name>.1" / "NLFlow.<Name>" with the
// description "<Name> Class"; three run without a threading model.
#define KV_FLOW_CLASS(name, implementation, threading)                                   \
  ClassEntry {                                                                           \
    CLSID_##name##Obj, #name " Class", "NLFlow." #name ".1", "NLFlow." #name, threading, \
        &CreateComInstance<implementation>, kTypeLib                                     \
  }

constexpr const char* kApartment = "Apartment";

const ClassEntry kClassMap[] = {
    KV_FLOW_CLASS(Candidate, CCandidate, kApartment),
    KV_FLOW_CLASS(Candidates, CCandidates, kApartment),
    KV_FLOW_CLASS(CandidateFile, CCandidateFile, kApartment),
    KV_FLOW_CLASS(CandidateSkill, CCandidateSkill, kApartment),
    KV_FLOW_CLASS(CandidateSkills, CCandidateSkills, kApartment),
    KV_FLOW_CLASS(CandidateStatus, CCandidateStatus, kApartment),
    KV_FLOW_CLASS(CandidateStatuss, CCandidateStatuss, kApartment),
    KV_FLOW_CLASS(Employment, CEmployment, kApartment),
    KV_FLOW_CLASS(Employments, CEmployments, kApartment),
    KV_FLOW_CLASS(Inbox, CInbox, kApartment),
    KV_FLOW_CLASS(Inboxs, CInboxs, kApartment),
    KV_FLOW_CLASS(Bookmark, CBookmark, kApartment),
    KV_FLOW_CLASS(Bookmarks, CBookmarks, kApartment),
    KV_FLOW_CLASS(LastModi, CLastModi, nullptr),
    KV_FLOW_CLASS(NLDbaseVersionInfo, CNLDbaseVersionInfo, nullptr),
};

}  // namespace

KV_COM_LIBRARY_EXPORTS(kClassMap)
