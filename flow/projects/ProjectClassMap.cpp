// The classes of projects, users, messages and saved searches.

#include "com/ComObject.h"
#include "flow/FlowClassMap.h"
#include "flow/projects/ProjectClasses.h"

// Returns a view of the table, not a copy. The eight pairs here are each a record class and its
// collection class, and all sixteen entries use the kApartment setting.
std::span<const ClassEntry> ProjectClasses() {
  // The array must be static: a span holds only a pointer and a length, so an ordinary local array
  // would be gone when the caller reads it.
  static const ClassEntry classes[] = {
      KV_FLOW_CLASS(Project, CProject, kApartment),
      KV_FLOW_CLASS(Projects, CProjects, kApartment),
      KV_FLOW_CLASS(Email, CEmail, kApartment),
      KV_FLOW_CLASS(Emails, CEmails, kApartment),
      KV_FLOW_CLASS(IndustryLink, CIndustryLink, kApartment),
      KV_FLOW_CLASS(IndustryLinks, CIndustryLinks, kApartment),
      KV_FLOW_CLASS(SecLink, CSecLink, kApartment),
      KV_FLOW_CLASS(SecLinks, CSecLinks, kApartment),
      KV_FLOW_CLASS(User, CUser, kApartment),
      KV_FLOW_CLASS(Users, CUsers, kApartment),
      KV_FLOW_CLASS(Client, CClient, kApartment),
      KV_FLOW_CLASS(Clients, CClients, kApartment),
      KV_FLOW_CLASS(Message, CMessage, kApartment),
      KV_FLOW_CLASS(Messages, CMessages, kApartment),
      KV_FLOW_CLASS(MailPattern, CMailPattern, kApartment),
      KV_FLOW_CLASS(MailPatterns, CMailPatterns, kApartment),
  };
  return classes;
}
