#pragma once
// CCompanySynonym (CompanySynonymObj): a further name of a company. None of
// its members can fail, so it answers no ISupportErrorInfo.

#include "flow/lookup/PlainRecord.h"

class CCompanySynonym : public SubIdRecord<ICompanySynonym, false> {};
