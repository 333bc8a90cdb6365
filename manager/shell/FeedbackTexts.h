#pragma once
// The texts of the mails to the product's support: the information request
// and the bug report, with the versions of the deliverables and the
// operating system filled in. Lines end in CR LF.

#include <string>

class CFeedbackTexts {
 public:
  // The information request's format: "%s" for the version list, then the
  // system's name and build.
  static std::string InformationRequestFormat();
  // Fills the "%s" marks of the format in turn with the three values.
  static std::string Fill(const std::string& format, const std::string& versions, const std::string& system,
                          const std::string& build);
  static std::string BugReport(const std::string& versions, const std::string& system, const std::string& build);
};
