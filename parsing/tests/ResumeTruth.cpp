#include "ResumeTruth.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr std::string_view kNone = "-";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    std::size_t at = text.find(separator);
    parts.push_back(Trim(text.substr(0, at)));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// "YYYY-MM", "YYYY", or (for an end) "present".
TruthDate ParseDate(std::string_view text, bool end) {
  TruthDate date;
  if (end && text == "present") {
    date.present = true;
    return date;
  }
  std::string_view year = text.substr(0, 4);
  if (!AllDigits(year)) throw TruthError("a date is YYYY-MM or YYYY" + std::string(end ? " or present" : ""));
  date.year = Number(year);
  if (text.size() == 4) return date;
  if (text.size() != 7 || text[4] != '-' || !AllDigits(text.substr(5)))
    throw TruthError("a date is YYYY-MM or YYYY" + std::string(end ? " or present" : ""));
  date.month = Number(text.substr(5));
  if (date.month < 1 || date.month > 12) throw TruthError("a month is 01 to 12");
  return date;
}

bool Before(const TruthDate& a, const TruthDate& b) {
  if (b.present) return !a.present;
  if (a.present) return false;
  return a.year < b.year || (a.year == b.year && a.month < b.month);
}

// "BEGIN - END | TITLE"
TruthJob ParseJob(std::string_view text) {
  std::vector<std::string_view> parts = Split(text, '|');
  if (parts.size() != 2) throw TruthError("a job is: BEGIN - END | TITLE");
  std::size_t dash = parts[0].find(" - ");
  if (dash == std::string_view::npos) throw TruthError("a job's dates are: BEGIN - END");
  TruthJob job;
  job.begin = ParseDate(Trim(parts[0].substr(0, dash)), false);
  job.end = ParseDate(Trim(parts[0].substr(dash + 3)), true);
  if (Before(job.end, job.begin)) throw TruthError("a job ends before it begins");
  if (parts[1].empty()) throw TruthError("a job's title is a title of the table, or -");
  if (parts[1] != kNone) job.title = parts[1];
  return job;
}

std::string OrNone(std::string_view value) { return value == kNone ? "" : std::string(value); }

void CheckEmail(std::string_view value) {
  if (value != kNone && value.find('@') == std::string_view::npos) throw TruthError("an e-mail address holds an @");
}

void CheckPhone(std::string_view value) {
  if (value == kNone) return;
  auto digits = std::count_if(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits < 10) throw TruthError("a phone number has at least 10 digits");
}

void CheckZip(std::string_view value) {
  if (value != kNone && (value.size() != 5 || !AllDigits(value))) throw TruthError("a ZIP code is five digits");
}

void CheckState(std::string_view value) {
  if (value != kNone && (value.size() != 2 || !std::isupper(static_cast<unsigned char>(value[0])) ||
                         !std::isupper(static_cast<unsigned char>(value[1]))))
    throw TruthError("a state is its two-letter code in capitals");
}

double ParseExperience(std::string_view value) {
  double years = -1;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), years);
  if (error != std::errc() || end != value.data() + value.size() || years < 0 || years > 40)
    throw TruthError("experience is a number of years, 0 to 40");
  return years;
}

int ParseGaps(std::string_view value) {
  if (!AllDigits(value)) throw TruthError("gaps is a count");
  return Number(value);
}

std::vector<std::string> ParseSkills(std::string_view value) {
  std::vector<std::string> skills;
  if (value == kNone) return skills;
  for (std::string_view skill : Split(value, ',')) {
    if (skill.empty()) throw TruthError("skills are names joined by commas");
    skills.emplace_back(skill);
  }
  return skills;
}

// Checks and stores one field of a "key: value" line.
void Store(ResumeTruth& truth, std::string_view key, std::string_view value) {
  if (key == "first name" || key == "last name") {
    if (value.empty()) throw TruthError("a name is written, or -");
    (key == "first name" ? truth.firstName : truth.lastName) = OrNone(value);
  } else if (key == "email") {
    CheckEmail(value);
    truth.email = OrNone(value);
  } else if (key == "phone") {
    CheckPhone(value);
    truth.phone = OrNone(value);
  } else if (key == "zip") {
    CheckZip(value);
    truth.zip = OrNone(value);
  } else if (key == "state") {
    CheckState(value);
    truth.state = OrNone(value);
  } else if (key == "job") {
    truth.jobs.push_back(ParseJob(value));
  } else if (key == "experience") {
    truth.experience = ParseExperience(value);
  } else if (key == "gaps") {
    truth.gaps = ParseGaps(value);
  } else if (key == "skills") {
    truth.skills = ParseSkills(value);
  } else if (key == "education") {
    if (value.empty()) throw TruthError("an education level is written, or -");
    truth.education = OrNone(value);
  } else {
    throw TruthError("unknown field \"" + std::string(key) + "\"");
  }
}

constexpr std::string_view kRequired[] = {"first name", "last name",  "email", "phone",  "zip",
                                          "state",      "experience", "gaps",  "skills", "education"};

}  // namespace

ResumeTruth ResumeTruth::Parse(std::string_view text) {
  ResumeTruth truth;
  std::map<std::string, int, std::less<>> seen;
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    try {
      std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) throw TruthError("a line is \"field: value\"");
      std::string_view key = Trim(line.substr(0, colon));
      if (key != "job" && seen.count(key)) throw TruthError("\"" + std::string(key) + "\" is written twice");
      Store(truth, key, Trim(line.substr(colon + 1)));
      seen[std::string(key)] = number;
    } catch (const TruthError& error) {
      throw TruthError("line " + std::to_string(number) + ": " + error.what());
    }
  }
  for (std::string_view key : kRequired)
    if (!seen.count(key)) throw TruthError("no \"" + std::string(key) + "\" line");
  return truth;
}

ResumeTruth ResumeTruth::Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw TruthError(path + ": cannot be read");
  std::stringstream text;
  text << file.rdbuf();
  try {
    return Parse(text.str());
  } catch (const TruthError& error) {
    throw TruthError(path + ": " + error.what());
  }
}
