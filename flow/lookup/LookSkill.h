#pragma once
// CLookSkill (LookSkillObj): an entry of the view of the skills that belong
// to no group: a master skill's Id and Name and, in Item, its position in
// the master-skill collection.

#include "flow/lookup/PlainRecord.h"

class CLookSkill : public PlainRecord<ILookSkill> {};
