#pragma once
// CServerName (ServerNameObj): a first name or synonym of the parser's list.

#include "flow/lookup/PlainRecord.h"

class CServerName : public SubIdRecord<IServerName> {};
