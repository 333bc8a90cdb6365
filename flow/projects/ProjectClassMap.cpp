// The classes of projects, users, messages and saved searches.

#include "com/ComObject.h"
#include "flow/FlowClassMap.h"

std::span<const ClassEntry> ProjectClasses() { return {}; }
