#pragma once
// CExportValues: the values of one candidate that the export can write, read
// once from the candidate record, and the text of each export field id:
//   0 received date, 1 first name, 2 last name, 3 e-mail, 4 location
//   ("County, ST"), 5 phone, 6 total experience and 7 average job tenure (years.
//   months), 8 salary, 9 work status name, 10 states worked, 11 education,
//   12 education type name, 13 status, 14 recruiter; any other id is empty.

#include <string>

#include "com/Types.h"

struct ICandidate;

class CExportValues {
 public:
  DATE receiveDate = 0;
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string state;
  std::string location;
  std::string phone;
  double totalExperience = 0;
  double averageJobTenure = 0;
  double salary = 0;
  LONG employmentLocation = 0;
  std::string employmentStates;
  std::string educationLevel;
  LONG educationLocation = 0;
  std::string statusName;
  std::string recruiterName;

  // Throws ComError when a getter fails.
  static CExportValues Read(ICandidate& candidate);

  std::string FieldText(LONG fieldId) const;
};
