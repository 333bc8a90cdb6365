#pragma once
// CLookSkills (LookSkillsObj): the view of the skills that belong to no
// group; in memory only.

#include "flow/lookup/PlainRecord.h"

class CLookSkills : public PlainCollection<ILookSkills> {};
