#pragma once
// CServerCompany (ServerCompanyObj): a company name or synonym of the parser's list, with its industry.

#include "flow/lookup/PlainRecord.h"

class CServerCompany : public IndustryLineRecord<IServerCompany> {};
