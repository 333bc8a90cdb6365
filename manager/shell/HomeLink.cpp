/*
 * Turns a clicked link of the home page into an action and up to two item numbers. AddressOf comes
 * first: it rebuilds the address from the parsed link and returns an empty string for a foreign
 * scheme. The constructor then looks for the first tag and for the numbers between the show and
 * delete markers, each on its own.
 */
#include "manager/shell/HomeLink.h"

#include <QUrl>
#include <array>
#include <charconv>
#include <utility>

#include "manager/shell/HomePageText.h"

namespace {

using Action = CHomeLink::Action;

// A new tag needs the count raised too. A count above the number of rows would leave rows with a
// null text, which ActionOf compares with.
constexpr std::array<std::pair<const char*, Action>, 12> kTags = {{
    {"[#PLANNER#]", Action::Planner},
    {"[#SOF#]", Action::SearchForm},
    {"[#NEW_PROJECT#]", Action::NewProject},
    {"[#LINK_UNREAD_MESS#]", Action::UnreadMessages},
    {"[#LINK_ARCHIVE#]", Action::ArchivedMessages},
    {"[#LINK_HELPLIB#]", Action::HelpTopics},
    {"[#LINK_TECHFAQ#]", Action::TechFaq},
    {"[#LINK_HOWSTART#]", Action::QuickStart},
    {"[#LINK_CHECKUPDATES#]", Action::CheckUpdates},
    {"[#LINK_LATEST_RESUMES#]", Action::LatestResumes},
    {"[#LINK_PROJECT_SUBM#]", Action::ProjectSubmissions},
    {"[#LINK_RECRUIT_WORKS#]", Action::RecruiterWorkList},
}};

// Addresses this short carry nothing.
constexpr std::size_t kShortest = 4;

}  // namespace

CHomeLink::CHomeLink(const std::string& address) {
  if (address.size() < kShortest) return;
  // The end is looked for behind the "[#", so the "#" of "[#]" is not used twice. In "go[#SOF#]x"
  // start is 2 and end 7, which cuts out the 7 characters "[#SOF#]".
  if (std::size_t start = address.find("[#"); start != std::string::npos)
    if (std::size_t end = address.find("#]", start + 2); end != std::string::npos)
      tag_ = address.substr(start, end + 2 - start);
  action_ = ActionOf(tag_);
  showItem_ = NumberBetween(address, "[#START_SHOW_ITEM#]", "[#END_SHOW_ITEM#]");
  removeItem_ = NumberBetween(address, "[#START_DEL_ITEM#]", "[#END_DEL_ITEM#]");
}

std::string CHomeLink::AddressOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(CHomePageText::kLinkScheme)) return {};
  // The tags' "#" splits the address into path and fragment; both together
  // are what the page wrote.
  QString address = url.path(QUrl::FullyDecoded);
  if (url.hasQuery()) address += QLatin1Char('?') + url.query(QUrl::FullyDecoded);
  // For "[#SOF#]" the path is "[" and the fragment "SOF#]"; the "#" between them has to be put
  // back.
  if (url.hasFragment()) address += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
  return address.toStdString();
}

bool CHomeLink::IsPageLink() const { return action_ != Action::None || showItem_ >= 0 || removeItem_ >= 0; }

// Gives -1 unless the whole text between the markers is a number that fits a long: "12" gives 12,
// while "12a", "+5" and an empty text give -1.
long CHomeLink::NumberBetween(const std::string& address, const std::string& start, const std::string& end) {
  const std::size_t from = address.find(start);
  if (from == std::string::npos) return -1;
  const std::size_t digits = from + start.size();
  const std::size_t to = address.find(end, digits);
  if (to == std::string::npos || to == digits) return -1;
  long number = -1;
  const auto [stop, error] = std::from_chars(address.data() + digits, address.data() + to, number);
  if (error != std::errc() || stop != address.data() + to) return -1;
  return number;
}

CHomeLink::Action CHomeLink::ActionOf(const std::string& tag) {
  for (const auto& [text, action] : kTags)
    if (tag == text) return action;
  return Action::None;
}
