#pragma once
// CCountrySynonym (CountrySynonymObj): a further name of a country. None of
// its members can fail, so it answers no ISupportErrorInfo.

#include "flow/lookup/PlainRecord.h"

class CCountrySynonym : public SubIdRecord<ICountrySynonym, false> {};
