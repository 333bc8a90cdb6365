#pragma once
// ParsedResume: the results of the parser's last loadResume, read once, and
// how they go into a candidate record (shared by the server's e-mail session
// and database reparse and by the client's import and repair).

#include <string>
#include <string_view>
#include <vector>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "parsing/KVParsing.h"

struct ParsedPeriod {
  SHORT beginMonth = 0;  // 0..11
  SHORT beginYear = 0;
  SHORT endMonth = 0;
  SHORT endYear = 0;
  Bstr titles;
  Bstr skills;
  Bstr companies;
  LONG beginOffset = 0;
  LONG endOffset = 0;
};

struct ParsedSkill {
  Bstr name;
  double years = 0;
  SHORT lastYear = 0;
  SHORT used = 0;
};

struct ParsedResume {
  Bstr email;
  Bstr phone;
  Bstr rate;
  Bstr firstName;
  Bstr lastName;
  Bstr educationLevel;
  Bstr educationSubject;
  Bstr county;
  Bstr employmentStates;
  Bstr residenceState;
  SHORT contract = 0;
  SHORT institution = 0;
  SHORT workAuthorisation = 0;
  LONG educationBegin = 0;
  LONG educationEnd = 0;
  double experience = 0;
  double tenure = 0;
  std::vector<ParsedPeriod> periods;
  std::vector<ParsedSkill> skills;

  // Reads every result of the parser's last text. Throws ComError.
  static ParsedResume ReadFrom(IParsings& parser);
};

// The display name of a From text as the mail component gives it ("\"DeShawn
// Williams\" <deshawn@example.com>"); "" for a bare address.
std::string SenderDisplayName(std::string_view rawFrom);
// Gives the parser the display name of a mailed resume's From text before it
// parses the resume, so that the sender names the candidate whose text names
// nobody. Throws ComError.
void GiveSenderName(IParsings& parser, std::string_view rawFrom);

// The rate as a whole number: leading blanks skipped, an optional sign, then
// the decimal digits up to the first other character; 0 without a digit.
double SalaryFromRate(std::string_view rate);

// Adds one new employment per period to the candidate's Employments and sets
// ChanchedChild; nothing when there is no period. `prefix` heads the failure
// text of an object that cannot be created. Throws ComError or TextError.
void AddEmployments(ICandidate& candidate, const std::vector<ParsedPeriod>& periods, std::string_view prefix);
// The same for the skills (CandidateSkills).
void AddSkills(ICandidate& candidate, const std::vector<ParsedSkill>& skills, std::string_view prefix);
