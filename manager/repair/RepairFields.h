#pragma once
// The values of the repair form's grid by the number each row carries, and
// the bit of each in the candidate's repair mask (ICandidate::Manual): a set
// bit is a value the recruiter set by hand, which a reparse leaves alone.

#include "com/Types.h"

namespace repair {

// Row numbers of the grid.
enum Field : int {
  kFirstName = 1,
  kLastName = 2,
  kEmail = 3,
  kPhone = 4,
  kLocation = 5,
  kEducationLevel = 6,
  kEducationLocation = 7,
  kSalary = 8,
  kEmploymentLocation = 9,
  kEducation = 10,
  kTotalExperience = 11,
  kJobTenure = 12,
  kJobTitle = 13,
  kBlackList = 14,
  kProject = 15,
};

// Bits of the repair mask.
enum Bit : LONG {
  kFirstNameBit = 0x1,
  kLastNameBit = 0x2,
  kEmailBit = 0x4,
  kPhoneBit = 0x8,
  kLocationBit = 0x10,
  kEducationLevelBit = 0x20,
  kEducationLocationBit = 0x40,
  kSalaryBit = 0x80,
  kEmploymentLocationBit = 0x100,
  kEducationBit = 0x200,
  kTotalExperienceBit = 0x400,
  kJobTenureBit = 0x800,
  kJobTitleBit = 0x1000,
  kBlackListBit = 0x2000,
  kCreatedHereBit = 0x4000,
  kProjectBit = 0x8000,
};

// The mask bit of a grid row; 0 for a number that is no row.
LONG BitOf(int field);

}  // namespace repair
