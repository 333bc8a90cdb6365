/*
 * Maps the user's options to named values of one profile section, each with its own default. Whole
 * numbers go through the section's integer calls. Years may have fractions, so they are stored as
 * text and parsed again on reading. Nothing is cached between calls, so a change made elsewhere
 * shows at the next read.
 */
#include "manager/controls/ProfileOptions.h"

#include <charconv>
#include <string>

#include "manager/controls/ClientFormats.h"
#include "manager/controls/ProfileSection.h"

namespace {

constexpr const char* kSection = "Database";
constexpr const char* kConfirmRemove = "Confirm remove";
constexpr const char* kShowSkills = "Show skills";
constexpr const char* kMaxSalary = "MaxSalary";
constexpr const char* kStepSalary = "StepSalary";
constexpr const char* kMaxYear = "MaxYear";
constexpr const char* kStepYear = "StepYear";

CProfileSection Profile() { return CProfileSection(kSection); }

// The leading number of a stored text, as atof reads it; 0 when there is none.
double LeadingNumber(const std::string& text) {
  // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
  // first: " +2.5" is read from the 2.
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return 0.0;
  const char* first = text.data() + start;
  if (*first == '+') ++first;
  double value = 0.0;
  auto result = std::from_chars(first, text.data() + text.size(), value);
  // Text after the number is ignored, so "12.5 years" gives 12.5. No number, or one out of
  // double's range, gives 0, which GetPositiveYears turns into the default.
  return result.ec == std::errc() ? value : 0.0;
}

double GetPositiveYears(const char* name, double defaultValue) {
  double value = LeadingNumber(Profile().GetString(name, ""));
  return value > 0.0 ? value : defaultValue;
}

}  // namespace

int CProfileOptions::GetConfirmRemove() const { return Profile().GetInt(kConfirmRemove, 1); }
void CProfileOptions::SetConfirmRemove(int confirm) const { Profile().WriteInt(confirm != 0 ? 1 : 0, kConfirmRemove); }

int CProfileOptions::GetShowSkills() const { return Profile().GetInt(kShowSkills, 2); }
void CProfileOptions::SetShowSkills(int show) const {
  // The cast sends negative values to the upper limit too: -1 becomes 4294967295, which is above
  // 2, so 2 is written.
  Profile().WriteInt(static_cast<unsigned>(show) > 2u ? 2 : show, kShowSkills);
}

int CProfileOptions::GetMaxSalary() const { return Profile().GetInt(kMaxSalary, 100000); }
void CProfileOptions::SetMaxSalary(int salary) const { Profile().WriteInt(salary, kMaxSalary); }
int CProfileOptions::GetStepSalary() const { return Profile().GetInt(kStepSalary, 1000); }
void CProfileOptions::SetStepSalary(int salary) const { Profile().WriteInt(salary, kStepSalary); }

double CProfileOptions::GetMaxYear() const { return GetPositiveYears(kMaxYear, 10.0); }
// Six decimals are kept, so 2.5 is stored as "2.500000" and read back as 2.5.
void CProfileOptions::SetMaxYear(double years) const { Profile().WriteString(FormatSixDecimals(years), kMaxYear); }
double CProfileOptions::GetStepYear() const { return GetPositiveYears(kStepYear, 1.0); }
void CProfileOptions::SetStepYear(double years) const { Profile().WriteString(FormatSixDecimals(years), kStepYear); }
