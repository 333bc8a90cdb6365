#pragma once
// CFirstNameSynonym (FirstNameSynonymObj): a further form of a first name.

#include "flow/lookup/PlainRecord.h"

class CFirstNameSynonym : public SubIdRecord<IFirstNameSynonym> {};
