#pragma once
// CServerTitle (ServerTitleObj): a job title or synonym of the parser's list, with its industry.

#include "flow/lookup/PlainRecord.h"

class CServerTitle : public IndustryLineRecord<IServerTitle> {};
