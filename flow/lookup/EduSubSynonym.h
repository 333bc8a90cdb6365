#pragma once
// CEduSubSynonym (EduSubSynonymObj): a further name of an education subject.

#include "flow/lookup/PlainRecord.h"

class CEduSubSynonym : public SubIdRecord<IEduSubSynonym> {};
