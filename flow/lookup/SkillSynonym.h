#pragma once
// CSkillSynonym (SkillSynonymObj): a further name of a master skill.

#include "flow/lookup/PlainRecord.h"

class CSkillSynonym : public SubIdRecord<ISkillSynonym> {};
