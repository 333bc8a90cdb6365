#pragma once
// CCurrentSkills (CurrentSkillsObj): the view of one skill group's members;
// in memory only.

#include "flow/lookup/PlainRecord.h"

class CCurrentSkills : public PlainCollection<ICurrentSkills> {};
