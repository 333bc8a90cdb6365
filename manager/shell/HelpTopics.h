#pragma once
// Which help page answers F1 on each page of the main window: the search,
// the results (and the repair of a resume found there), the inbox; the
// contents for every other page.

#include <string>

class CHelpTopics {
 public:
  // The file name, in the help folder, of the page number's help.
  static std::string PageFor(int page);
  // The full path of that help page.
  static std::string PathFor(int page);
};
