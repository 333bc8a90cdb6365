// Feeds arbitrary bytes to the parser as a resume text, against the tests'
// reference set and the built-in ZIP table. The first byte chooses the
// reference date, so open ends and refused ranges are reached too.

#include <cstddef>
#include <cstdint>

#include "TestTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static CTextParsing parser = [] {
    CTextParsing built;
    testing_tables::Fill(built.Tables());
    return built;
  }();
  if (size > 0) parser.SetCurrentDate(data[0] % 12, 1990 + data[0] % 30);
  parser.LoadResume(reinterpret_cast<const char*>(data), size);
  const ParseResult& result = parser.Result();
  // Touch every result so a wrong one is read under the sanitizers.
  std::size_t total = 0;
  for (const auto& text : result.texts) total += text ? text->size() : 0;
  for (const PeriodRecord& period : result.periods) total += period.skills ? period.skills->size() : 0;
  for (const SkillRecord& skill : result.skills) total += skill.name.size() + skill.entries.size();
  return total == static_cast<std::size_t>(-1) ? 1 : 0;
}
