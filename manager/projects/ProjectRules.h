#pragma once
// CProjectRules: what the project pages decide without a window: who may
// manage projects and change their owner, the name and client checks, the
// texts of the owner and recruiter lists, and the wizard's close question.

#include <string>
#include <string_view>

#include "com/Types.h"

class CProjectRules {
 public:
  // Client choices besides a client's position in the clients collection.
  static constexpr int kNoClient = -1;
  static constexpr int kCreateClient = -2;
  // The one ClientId of a project without a client (the database keeps none).
  static constexpr LONG kNoClientId = 0;
  static constexpr std::size_t kNameLimit = 100;

  // Administrators and managers only.
  static bool MayManageProjects(SHORT accessLevel);
  // Administrators only.
  static bool MayChangeOwner(SHORT accessLevel);

  // Next is enabled (and the sheet's OK allowed) for a name with more than blanks.
  static bool HasName(std::string_view name);
  // The name as stored: trimmed on both sides.
  static std::string StoredName(std::string_view name);

  // The client name kept on the record: "Non client" for no client and for
  // a "Create new client" left unanswered, else the entry's text.
  static std::string ClientNameFor(int choice, const std::string& entryText);

  // "login (role),  last first": role "Administartor" or "Manager".
  static std::string OwnerEntryText(const std::string& login, SHORT accessLevel, const std::string& firstName,
                                    const std::string& lastName);
  // "first last".
  static std::string RecruiterText(const std::string& firstName, const std::string& lastName);
  // A recruiter row built when the page opens: "Active" or "Disabled"; one
  // moved between the lists afterwards: "Active" or "Stopped".
  static std::string RecruiterStatus(bool active, bool movedLater);

  // Closing the wizard asks first once a name was typed (blanks count).
  static bool CloseNeedsQuestion(std::string_view nameText);
  static std::string CloseQuestion();

  // "Project Properties - <name>".
  static std::string SheetCaption(const std::string& name);
  // "Are you sure you want to remove the '<name>' Project?"
  static std::string RemoveQuestion(const std::string& name);
};
