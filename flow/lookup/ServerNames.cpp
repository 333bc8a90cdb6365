/*
 * Loads the first-name lines through LoadLines, with no extra columns.
 */
#include "flow/lookup/ServerNames.h"

#include "flow/lookup/ServerName.h"

HRESULT CServerNames::Init() { return LoadLines<CServerName>("CServerNames::Init()", "msp_SLineFirstName"); }
