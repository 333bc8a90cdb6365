#pragma once
// The plain texts and checks of the clients and e-mail templates forms.

#include <string>

class QWidget;

class CLookupRules {
 public:
  // "Are you sure you want to remove '<name>' Client?"
  static std::string ClientRemoveQuestion(const std::string& name);
  // "E-Mail Templates : Add" / "E-Mail Templates : Edit" for the action word.
  static std::string MailPatternCaption(const std::string& action);
  // Whether the logged-on user's level may use the page command (the main
  // window's barred commands); says so in a box to the owner when not.
  static bool IsPermitted(QWidget* owner, int pageCommand);
};
