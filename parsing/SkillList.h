#pragma once
// The skills of a resume, one record per main skill in the order first found,
// with the periods in which each occurs and its years of use.

#include <string>
#include <unordered_map>
#include <vector>

#include "parsing/DateRangeParser.h"

struct SkillRecord {
  std::string name;  // the main skill's name (UTF-8), at most 100 characters
  int counter = 1;
  int lastYear = 0;
  double length = 0;               // whole years + months / 100, at most 40.0
  std::vector<DateRange> entries;  // the periods it occurs in, newest first
};

class SkillList {
 public:
  // Room for the skills of a long resume, made once instead of grown.
  SkillList();

  // The record of a main skill, made when absent; `created` tells which.
  SkillRecord& Get(const std::string& name, bool* created = nullptr);
  // Last year and length of every record from its period entries.
  void ComputeYears();

  std::vector<SkillRecord>& Records() { return records_; }
  const std::vector<SkillRecord>& Records() const { return records_; }

  static double YearsOfUse(const std::vector<DateRange>& entries);

 private:
  std::vector<SkillRecord> records_;
  std::unordered_map<std::string, std::size_t> byName_;
};
