/*
 * Maps the number of the page shown to a help file and adds the help folder's path; numbers
 * without a case of their own get index.html.
 */
#include "manager/shell/HelpTopics.h"

#include "manager/controls/AppPaths.h"
#include "manager/controls/PageIds.h"

std::string CHelpTopics::PageFor(int shown) {
  switch (shown) {
    case page::kSearch:
      return "search.html";
    case page::kResults:
    case page::kRepair:
      return "results.html";
    case page::kInbox:
      return "mail.html";
    default:
      return "index.html";
  }
}

std::string CHelpTopics::PathFor(int shown) { return CAppPaths().GetResourcesFolder() + "help/" + PageFor(shown); }
