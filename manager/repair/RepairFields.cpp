/*
 * Translates a grid row's field id into its bit in the repair mask, through a plain switch without
 * state.
 */
#include "manager/repair/RepairFields.h"

namespace repair {

LONG BitOf(int field) {
  switch (field) {
    case kFirstName:
      return kFirstNameBit;
    case kLastName:
      return kLastNameBit;
    case kEmail:
      return kEmailBit;
    case kPhone:
      return kPhoneBit;
    case kLocation:
      return kLocationBit;
    case kEducationLevel:
      return kEducationLevelBit;
    case kEducationLocation:
      return kEducationLocationBit;
    case kSalary:
      return kSalaryBit;
    case kEmploymentLocation:
      return kEmploymentLocationBit;
    case kEducation:
      return kEducationBit;
    case kTotalExperience:
      return kTotalExperienceBit;
    case kJobTenure:
      return kJobTenureBit;
    case kJobTitle:
      return kJobTitleBit;
    case kBlackList:
      return kBlackListBit;
    case kProject:
      return kProjectBit;
    // A field without a case yields 0, which changes nothing when OR-ed into a mask; a new field
    // that needs a bit must get its case above, since nothing here reports the omission.
    default:
      return 0;
  }
}

}  // namespace repair
