// The lookup tables' classes.

#include "com/ComObject.h"
#include "flow/FlowClassMap.h"

std::span<const ClassEntry> LookupClasses() { return {}; }
