#pragma once
// The data objects include the parser: refused.
#include "parsing/KVParsing.h"
