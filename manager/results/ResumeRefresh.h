#pragma once
// What "Save" of an edited resume writes into the shown candidate: the
// parser's fields that the candidate's manual-edit mask does not protect,
// fresh employments and skills (the stored ones are replaced, not added
// to), and the flags that make the collection's save write it all. Plain
// logic over the data objects, no windows.

#include <string>
#include <string_view>

#include "flow/NLFlow.h"
#include "parsing/KVParsing.h"

class CResumeRefresh {
 public:
  // Bits of the candidate's `Manual` that keep a field as edited by hand.
  enum ManualBit : LONG {
    kFirstName = 1,
    kLastName = 2,
    kEmail = 4,
    kPhone = 8,
    kLocation = 16,
    kEducationLevel = 32,
    kEducationLocation = 64,
    kSalary = 128,
    kEmploymentLocation = 256,
    kEducationOffsets = 512,
    kTotalExperience = 1024,
    kJobTenure = 2048,
  };

  // A rate as a whole salary: blanks and a currency sign skipped, digits
  // read with their thousands commas ("$85,000" gives 85000), up to the
  // first other character; 0 for a text shorter than 2 characters.
  static double SalaryFromRate(std::string_view rate);

  // The text the parser reads: the attachment when it has 2 characters or more.
  static const std::string& TextToParse(const std::string& resume, const std::string& attach);

  // Puts the texts into the candidate and writes the parsed fields (the
  // parser already loaded with the text), the employments and the skills.
  static void Apply(ICandidate& candidate, IParsings& parser, const std::string& resume, const std::string& attach);

  // After the save: the candidate is a stored, unchanged record again.
  static void ClearSaveFlags(ICandidate& candidate);

 private:
  static void ApplyFields(ICandidate& candidate, IParsings& parser, LONG mask);
  static void ReplaceEmployments(ICandidate& candidate, IParsings& parser);
  static void ReplaceSkills(ICandidate& candidate, IParsings& parser);
};
