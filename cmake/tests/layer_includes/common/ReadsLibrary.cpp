// The floor includes a library: refused.
#include "com/Com.h"
#include "flow/NLFlow.h"
