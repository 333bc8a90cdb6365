#pragma once
// CEduSynonym (EduSynonymObj): a further name of an education level.

#include "flow/lookup/PlainRecord.h"

class CEduSynonym : public SubIdRecord<IEduSynonym> {};
