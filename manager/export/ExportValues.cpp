/*
 * Copies a candidate's values out of its record in one go and later turns them into text by field
 * id. Read makes all the getter calls, so FieldText works on the copy and can be asked for several
 * fields without going back to the record.
 */
#include "manager/export/ExportValues.h"

#include "flow/NLFlow.h"
#include "manager/controls/ClientFormats.h"
#include "manager/controls/RecordValue.h"

// All values are read, whichever fields are checked, so a failing getter stops the read even if
// its field is not exported.
CExportValues CExportValues::Read(ICandidate& c) {
  CExportValues v;
  v.receiveDate = ValueOf(c, &ICandidate::get_ReceiveDate);
  v.firstName = TextOf(c, &ICandidate::get_FirstName);
  v.lastName = TextOf(c, &ICandidate::get_LastName);
  v.email = TextOf(c, &ICandidate::get_Email);
  v.state = TextOf(c, &ICandidate::get_RState);
  v.location = TextOf(c, &ICandidate::get_Location);
  v.phone = TextOf(c, &ICandidate::get_Phone);
  v.totalExperience = ValueOf(c, &ICandidate::get_TotalExperience);
  v.averageJobTenure = ValueOf(c, &ICandidate::get_AverageJobTenure);
  v.salary = ValueOf(c, &ICandidate::get_Salary);
  v.employmentLocation = ValueOf(c, &ICandidate::get_EmploymentLocation);
  v.employmentStates = TextOf(c, &ICandidate::get_EmploymentStates);
  v.educationLevel = TextOf(c, &ICandidate::get_EducationLevel);
  v.educationLocation = ValueOf(c, &ICandidate::get_EducationLocation);
  v.statusName = TextOf(c, &ICandidate::get_StatusName);
  v.recruiterName = TextOf(c, &ICandidate::get_RecruterName);
  return v;
}

// The ids are those the export fields carry in get_Id, not places in the tree, so reordering the
// fields does not change what an id yields.
std::string CExportValues::FieldText(LONG fieldId) const {
  switch (fieldId) {
    case 0:
      return FormatShortDate(receiveDate);
    case 1:
      return firstName;
    case 2:
      return lastName;
    case 3:
      return email;
    case 4:
      // The one id made of two values, which is why the state has no id of its own.
      return JoinWithComma(location, state);
    case 5:
      return phone;
    case 6:
      // Both durations are held in years and converted to years and months before they are
      // formatted; the salary below is formatted as it is.
      return FormatAmount(YearsToYearsMonths(totalExperience));
    case 7:
      return FormatAmount(YearsToYearsMonths(averageJobTenure));
    case 8:
      return FormatAmount(salary);
    case 9:
      return GetEmploymentLocationName(employmentLocation);
    case 10:
      return employmentStates;
    case 11:
      return educationLevel;
    case 12:
      return GetEducationLocationName(educationLocation);
    case 13:
      return statusName;
    case 14:
      return recruiterName;
    default:
      return {};
  }
}
