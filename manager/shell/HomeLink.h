#pragma once
// CHomeLink: what a link of the home page asks for. The address carries a
// link tag ("[#PLANNER#]" ...) and/or a message number between the show or
// remove markers; one address may ask for a tag's action and a message.

#include <string>

class QUrl;

class CHomeLink {
 public:
  enum class Action {
    None,  // no known tag
    Planner,
    SearchForm,
    NewProject,
    UnreadMessages,
    ArchivedMessages,
    HelpTopics,
    TechFaq,
    QuickStart,
    CheckUpdates,
    LatestResumes,
    ProjectSubmissions,  // known, does nothing
    RecruiterWorkList,
  };

  // The address as the page wrote it (without the scheme).
  explicit CHomeLink(const std::string& address);

  // The page's own link: its scheme is the page's; the address after it,
  // decoded. Empty for any other link.
  static std::string AddressOf(const QUrl& url);

  // True when the address asks for anything at all (a tag or a message).
  bool IsPageLink() const;
  Action GetAction() const { return action_; }
  // The text from the first "[#" to the first "#]" after it; "" when none.
  const std::string& Tag() const { return tag_; }
  // The message numbers; -1 when the markers or a number are missing.
  long ShowItem() const { return showItem_; }
  long RemoveItem() const { return removeItem_; }

 private:
  static long NumberBetween(const std::string& address, const std::string& start, const std::string& end);
  static Action ActionOf(const std::string& tag);

  std::string tag_;
  Action action_ = Action::None;
  long showItem_ = -1;
  long removeItem_ = -1;
};
