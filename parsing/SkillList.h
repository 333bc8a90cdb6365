#pragma once
// The skills of a resume, one record per main skill in the order first found,
// with the periods in which each occurs and its years of use.

#include <array>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <string_view>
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
  SkillList(const SkillList&) = delete;
  SkillList& operator=(const SkillList&) = delete;

  // The record of a main skill, made when absent; `created` tells which.
  // The name is kept as it is given: a reference table's, which outlives
  // the list.
  SkillRecord& Get(std::string_view name, bool* created = nullptr);
  // Last year and length of every record from its period entries.
  void ComputeYears();

  std::vector<SkillRecord>& Records() { return records_; }
  const std::vector<SkillRecord>& Records() const { return records_; }

  static double YearsOfUse(const std::vector<DateRange>& entries);

 private:
  // Room for the index of the names of most resumes, so that a new skill
  // costs no allocation there.
  static constexpr std::size_t kIndexRoom = 4096;

  std::vector<SkillRecord> records_;
  std::array<std::byte, kIndexRoom> indexRoom_;
  std::pmr::monotonic_buffer_resource indexMemory_{indexRoom_.data(), indexRoom_.size()};
  std::pmr::unordered_map<std::string_view, std::size_t> byName_{&indexMemory_};
};
