#include "parsing/SkillList.h"

#include <algorithm>

#include "parsing/ResultText.h"

namespace {

constexpr std::size_t kNameLimit = 100;
constexpr int kMonthLimit = 40 * 12;
constexpr std::size_t kRoom = 64;

int MonthsBetween(const MonthYear& begin, const MonthYear& end) {
  return (end.year - begin.year) * 12 + (end.month - begin.month);
}

}  // namespace

SkillList::SkillList() {
  records_.reserve(kRoom);
  byName_.reserve(kRoom);
}

SkillRecord& SkillList::Get(std::string_view name, bool* created) {
  auto [it, inserted] = byName_.try_emplace(name, records_.size());
  if (inserted) {
    records_.push_back(SkillRecord{});
    records_.back().name = result_text::CutCharacters(std::string(name), kNameLimit);
  }
  if (created) *created = inserted;
  return records_[it->second];
}

// Each entry counts from its begin to its end, cut back to the begin of a
// newer entry that starts before that end, so overlapping periods count once.
double SkillList::YearsOfUse(const std::vector<DateRange>& entries) {
  int months = 0;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    MonthYear end = entries[k].end;
    for (std::size_t newer = 0; newer < k; ++newer)
      if (entries[newer].begin < end) end = entries[newer].begin;
    if (entries[k].begin < end) months += MonthsBetween(entries[k].begin, end);
  }
  months = std::min(months, kMonthLimit);
  return months / 12 + (months % 12) / 100.0;
}

void SkillList::ComputeYears() {
  for (SkillRecord& record : records_) {
    if (record.entries.empty()) continue;
    record.lastYear = record.entries.front().end.year;
    record.length = YearsOfUse(record.entries);
  }
}
