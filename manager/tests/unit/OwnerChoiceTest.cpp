// What the status page's owner list and buttons show for a candidate, and
// whom "Take this candidate" chooses.

#include <gtest/gtest.h>

#include "manager/results/OwnerChoice.h"

namespace {

// The user kLeft is in no project list here and stands for a recruiter who has since left.
constexpr LONG kAnn = 10, kBob = 20, kCarl = 30, kLeft = 99;
// Ids of the button's two captions: one for taking a candidate, one for setting him free.
constexpr int kTake = 61585, kFree = 61586;

// Selection 0 means free; otherwise it is the recruiter's place in the project plus one, so kBob,
// second of two, gives 2. A recruiter who is no longer in the project counts as none.
TEST(OwnerChoice, LoadingACandidate) {
  struct Case {
    const char* label;
    std::vector<LONG> projectUsers;
    LONG recruiter;
    LONG user;
    int selection;
    bool linked;
    // An empty optional is an answer of its own, not the same as false. It appears when the user
    // is outside the project and the candidate is free.
    std::optional<bool> enabled;
    std::optional<int> caption;
  };
  const std::vector<LONG> project{kAnn, kBob};
  const Case cases[] = {
      {"free, the user belongs to the project", project, 0, kAnn, 0, true, true, kTake},
      {"free, the user is outside the project", project, 0, kCarl, 0, false, std::nullopt, kTake},
      {"a colleague's candidate", project, kBob, kAnn, 2, true, false, std::nullopt},
      {"the user's own candidate", project, kAnn, kAnn, 1, true, true, kFree},
      {"its recruiter left the project: free", project, kLeft, kAnn, 0, true, true, kTake},
      {"left the project, user outside", project, kLeft, kCarl, 0, false, std::nullopt, kTake},
      {"a project without users", {}, 0, kAnn, 0, false, std::nullopt, kTake},
  };
  for (const Case& c : cases) {
    const OwnerChoice::Loaded loaded = OwnerChoice::Load(c.projectUsers, c.recruiter, c.user);
    EXPECT_EQ(loaded.selection, c.selection) << c.label;
    EXPECT_EQ(loaded.userLinked, c.linked) << c.label;
    EXPECT_EQ(loaded.buttonsEnabled, c.enabled) << c.label;
    EXPECT_EQ(loaded.takeCaption, c.caption) << c.label;
  }
}

// The owner list starts with 0 for "free", so a selection is an index straight into it. Taking a
// candidate works as a switch: the user's own one goes back to 0, and in other cases the user's
// row is chosen, even if a colleague is shown.
TEST(OwnerChoice, TakeChoosesTheUserOrFreesHisOwn) {
  struct Case {
    const char* label;
    LONG currentOwner;
    LONG user;
    int selection;
    // Selection 0 can mean set free or user not in the list, so this flag is needed to tell them
    // apart.
    bool found;
  };
  const std::vector<LONG> owners{0, kAnn, kBob};
  const Case cases[] = {
      {"his own candidate is set free", kAnn, kAnn, 0, true},
      {"a free candidate is taken", 0, kBob, 2, true},
      {"shown with a colleague: the user is chosen", kBob, kAnn, 1, true},
      {"a user outside the project", 0, kCarl, 0, false},
  };
  for (const Case& c : cases) {
    const OwnerChoice::Take take = OwnerChoice::Choose(owners, c.currentOwner, c.user);
    EXPECT_EQ(take.selection, c.selection) << c.label;
    EXPECT_EQ(take.userFound, c.found) << c.label;
  }
  // The caption follows the selection: 0 offers to take the candidate, and a chosen owner offers
  // to free him.
  EXPECT_EQ(OwnerChoice::CaptionFor(0), kTake);
  EXPECT_EQ(OwnerChoice::CaptionFor(2), kFree);
}

}  // namespace
