// The library's class map and its four exports.

#include <vector>

#include "com/LibraryExports.h"
#include "flow/FlowClassMap.h"

std::span<const ClassEntry> AllFlowClasses() {
  // Built on the first call and kept until the library unloads, so the returned span stays valid.
  // The groups' spans are copied in the order listed.
  static const std::vector<ClassEntry> all = [] {
    std::vector<ClassEntry> classes;
    for (auto group : {CandidateClasses(), LookupClasses(), ProjectClasses(), SearchClasses()})
      classes.insert(classes.end(), group.begin(), group.end());
    return classes;
  }();
  return all;
}

KV_COM_LIBRARY_EXPORTS(AllFlowClasses())
