#pragma once
// CCurrentSkill (CurrentSkillObj): an entry of the view of one group's
// members: a master skill's Id and Name and, in Item, its position in the
// master-skill collection.

#include "flow/lookup/PlainRecord.h"

class CCurrentSkill : public PlainRecord<ICurrentSkill> {};
