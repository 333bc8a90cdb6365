/*
 * Builds the support mails from lists of lines and puts the version list, system name and build in
 * place of the "%s" marks. The information request is handed out unfilled for the caller, the bug
 * report comes back filled.
 */
#include "manager/shell/FeedbackTexts.h"

#include <initializer_list>

namespace {

std::string JoinLines(std::initializer_list<std::string> lines) {
  std::string text;
  bool first = true;
  for (const std::string& line : lines) {
    if (!first) text += "\r\n";
    first = false;
    text += line;
  }
  return text;
}

}  // namespace

std::string CFeedbackTexts::InformationRequestFormat() {
  return JoinLines({"Hi, Hirobe Support Team,", "", "I'm using Hirobe v.3.4,", "%s", " under %s Build %s ",
                    " and would like to obtain some more information about your program"});
}

// The search goes on behind each replaced mark in the format, so a "%s" inside a value stays as
// text. With fewer marks than values the rest are dropped; a fourth mark would stay.
std::string CFeedbackTexts::Fill(const std::string& format, const std::string& versions, const std::string& system,
                                 const std::string& build) {
  std::string text;
  std::size_t from = 0;
  for (const std::string* value : {&versions, &system, &build}) {
    const std::size_t mark = format.find("%s", from);
    if (mark == std::string::npos) break;
    text += format.substr(from, mark - from) + *value;
    from = mark + 2;
  }
  return text + format.substr(from);
}

std::string CFeedbackTexts::BugReport(const std::string& versions, const std::string& system,
                                      const std::string& build) {
  const std::string format =
      JoinLines({"Hi, Hirobe Support Team,", "", "I'm using Hirobe v.3.4,", "", "%s", "under %s Build %s",
                 "and would like to report a bug", "", "The bug description:", "", ""});
  return Fill(format, versions, system, build);
}
