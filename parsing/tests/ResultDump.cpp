#include "ResultDump.h"

#include <cstdio>

using namespace parsing_variable;

namespace {

struct Variable {
  int index;
  const char* label;
};

constexpr Variable kTexts[] = {{kEmail, "email"},
                               {kPhone, "phone"},
                               {kZip, "zip"},
                               {kRate, "rate"},
                               {kFirstName, "first name"},
                               {kLastName, "last name"},
                               {kEducationLevel, "education level"},
                               {kEducationSubject, "education subject"},
                               {kCounty, "county"},
                               {kEmploymentStates, "employment states"},
                               {kResidenceState, "residence state"}};

std::string OrNull(const std::optional<std::string>& text) { return text ? *text : "<null>"; }

std::string Format(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

std::string DumpResult(const ParseResult& r) {
  std::string out;
  for (const Variable& v : kTexts) out += std::string(v.label) + ": " + OrNull(r.Text(v.index)) + "\n";
  out += Format("contract: %d\ninstitution: %d\nwork authorisation: %d\nheadings: %d\nresume: %d\n", r.contract,
                r.institution, r.workAuthorisation, r.headings, r.IsResume() ? 1 : 0);
  out += Format("education offsets: %d %d\nexperience: %.4f\ntenure: %.4f\n", r.educationBegin, r.educationEnd,
                r.experience, r.tenure);
  for (const PeriodRecord& p : r.periods) {
    out += Format("period: %04d-%02d %04d-%02d offsets %d %d\n", p.begin.year, p.begin.month + 1, p.end.year,
                  p.end.month + 1, p.gap ? 0 : p.beginOffset, p.gap ? 0 : p.endOffset);
    out += "  titles: " + OrNull(p.titles) + "\n  skills: " + OrNull(p.skills) + "\n  company: " + OrNull(p.company) +
           "\n";
  }
  for (const SkillRecord& s : r.skills)
    out += Format("skill: %s | %.2f | %d | %d\n", s.name.c_str(), s.length, s.lastYear, s.counter);
  return out;
}
