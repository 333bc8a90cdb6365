#pragma once
// CServerCountry (ServerCountryObj): a country name or synonym of the parser's list.

#include "flow/lookup/PlainRecord.h"

class CServerCountry : public SubIdRecord<IServerCountry> {};
