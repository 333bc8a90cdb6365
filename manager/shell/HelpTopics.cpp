#include "manager/shell/HelpTopics.h"

#include "manager/controls/AppPaths.h"

namespace {

constexpr int kResultsPage = 4;
constexpr int kSearchPage = 18;
constexpr int kInboxPage = 21;
constexpr int kRepairPage = 26;

}  // namespace

std::string CHelpTopics::PageFor(int page) {
  switch (page) {
    case kSearchPage:
      return "search.html";
    case kResultsPage:
    case kRepairPage:
      return "results.html";
    case kInboxPage:
      return "mail.html";
    default:
      return "index.html";
  }
}

std::string CHelpTopics::PathFor(int page) { return CAppPaths().GetResourcesFolder() + "help/" + PageFor(page); }
