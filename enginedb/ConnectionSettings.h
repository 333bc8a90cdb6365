#pragma once
// The connection string the engine opens, built from the connection settings
// under the client's "Database" registry key.

#include <string>

#include "com/Types.h"

// The ADO connection string for the registry's settings, their connection
// time-out and, when asked for, their statement time-out. Values that need it
// are quoted, so no value can add a keyword. Throws TextError when the
// settings cannot be read or the string would not fit in 1024 characters.
std::string BuildConnectionString(LONG* timeout, LONG* commandTimeout = nullptr);
