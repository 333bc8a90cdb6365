// What the home page's links ask for: the tag's action, the message numbers
// and which links are the page's own at all.

#include <gtest/gtest.h>

#include <QUrl>

#include "manager/shell/HomeLink.h"

namespace {

using Action = CHomeLink::Action;

// The value -1 stands for no message number, because 0 is a valid one, as the delete case shows. A
// number counts only when its closing tag is there and the text between is all digits: 1x is
// refused as a whole and not read as 1. An unknown tag or one without its end gives no action.
TEST(HomeLinkTest, AddressesGiveTheirActionAndMessageNumbers) {
  struct Case {
    const char* address;
    Action action;
    long show;
    long remove;
  };
  const Case cases[] = {
      {"[#PLANNER#]", Action::Planner, -1, -1},
      {"[#SOF#]", Action::SearchForm, -1, -1},
      {"[#NEW_PROJECT#]", Action::NewProject, -1, -1},
      {"[#LINK_UNREAD_MESS#]", Action::UnreadMessages, -1, -1},
      {"[#LINK_ARCHIVE#]", Action::ArchivedMessages, -1, -1},
      {"[#LINK_HELPLIB#]", Action::HelpTopics, -1, -1},
      {"[#LINK_TECHFAQ#]", Action::TechFaq, -1, -1},
      {"[#LINK_HOWSTART#]", Action::QuickStart, -1, -1},
      {"[#LINK_CHECKUPDATES#]", Action::CheckUpdates, -1, -1},
      {"[#LINK_LATEST_RESUMES#]", Action::LatestResumes, -1, -1},
      {"[#LINK_PROJECT_SUBM#]", Action::ProjectSubmissions, -1, -1},
      {"[#LINK_RECRUIT_WORKS#]", Action::RecruiterWorkList, -1, -1},
      {"[#START_SHOW_ITEM#]3[#END_SHOW_ITEM#]", Action::None, 3, -1},
      {"[#START_DEL_ITEM#]0[#END_DEL_ITEM#]", Action::None, -1, 0},
      // A tag and a message in one address: both are asked for.
      {"[#LINK_ARCHIVE#][#START_SHOW_ITEM#]12[#END_SHOW_ITEM#]", Action::ArchivedMessages, 12, -1},
      // Only the first tag counts.
      {"[#SOF#][#PLANNER#]", Action::SearchForm, -1, -1},
      {"x[#PLANNER", Action::None, -1, -1},
      {"[#UNKNOWN#]", Action::None, -1, -1},
      {"[#START_SHOW_ITEM#]3", Action::None, -1, -1},
      {"[#START_SHOW_ITEM#][#END_SHOW_ITEM#]", Action::None, -1, -1},
      {"[#START_SHOW_ITEM#]1x[#END_SHOW_ITEM#]", Action::None, -1, -1},
      {"[#]", Action::None, -1, -1},  // too short to look at
      {"", Action::None, -1, -1},
  };
  for (const Case& c : cases) {
    const CHomeLink link(c.address);
    EXPECT_EQ(link.GetAction(), c.action) << c.address;
    EXPECT_EQ(link.ShowItem(), c.show) << c.address;
    EXPECT_EQ(link.RemoveItem(), c.remove) << c.address;
    // An address is the page's own when it asks for at least one thing. The comparison is >= 0, so
    // that message 0 counts.
    EXPECT_EQ(link.IsPageLink(), c.action != Action::None || c.show >= 0 || c.remove >= 0) << c.address;
  }
}

// The kvhome scheme is taken off and the rest is returned unchanged. With another scheme, or none,
// the result is empty even when the text holds a valid tag, and the test above shows that an empty
// address asks for nothing.
TEST(HomeLinkTest, OnlyThePagesOwnSchemeGivesAnAddress) {
  struct Case {
    const char* url;
    const char* address;
  };
  const Case cases[] = {
      {"kvhome:[#PLANNER#]", "[#PLANNER#]"},
      {"kvhome:[#START_SHOW_ITEM#]4[#END_SHOW_ITEM#]", "[#START_SHOW_ITEM#]4[#END_SHOW_ITEM#]"},
      {"http://www.example.com/[#PLANNER#]", ""},
      {"file:///tmp/[#PLANNER#]", ""},
      {"[#PLANNER#]", ""},
      {"javascript:[#PLANNER#]", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CHomeLink::AddressOf(QUrl(c.url)), c.address) << c.url;
}

}  // namespace
