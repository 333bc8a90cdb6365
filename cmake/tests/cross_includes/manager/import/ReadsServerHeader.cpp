// Breaks the rule: the client reaches into the server engine.
// clang-format off
#include "common/LogFile.h"
 #  include "server/engine/CandidateStore.h"
