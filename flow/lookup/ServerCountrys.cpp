/*
 * Loads the country lines with LoadLines' shared columns and no readOwn callback.
 */
#include "flow/lookup/ServerCountrys.h"

#include "flow/lookup/ServerCountry.h"

HRESULT CServerCountrys::Init() { return LoadLines<CServerCountry>("CServerCountrys::Init()", "msp_SLineCountry"); }
