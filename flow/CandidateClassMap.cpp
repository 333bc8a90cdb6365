// The candidate objects' classes: candidates and their children, statuses,
// inbox, bookmarks, last-modification dates and the version object.

#include "com/ComObject.h"
#include "flow/FlowClassMap.h"
#include "flow/FlowClasses.h"

// Hands out the table that ties class names to the classes behind them. A new candidate class
// needs a row here to be part of what this function returns.
std::span<const ClassEntry> CandidateClasses() {
  // Being static, the table is built on the first call and reused by later ones.
  static const ClassEntry classes[] = {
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
  // The span only points at the array and copies nothing, so a non-static array would leave it
  // dangling.
  return classes;
}
