#pragma once
// OwnerChoice: what the status page's owner list and take button show for a
// candidate, and whom "Take this candidate" chooses. The list holds "Free
// candidate" (owner 0) at index 0, then the users of the candidate's project
// in the order the project's links give them.

#include <optional>
#include <vector>

#include "com/Types.h"
#include "manager/controls/StringIds.h"

class OwnerChoice {
 public:
  // The owner list and buttons after loading a candidate.
  struct Loaded {
    int selection = 0;  // index in the owner list
    bool userLinked = false;
    std::optional<bool> buttonsEnabled;  // nullopt: leave them as they are
    std::optional<int> takeCaption;      // string id; nullopt: leave it
  };
  // `projectUsers`: the user ids of the project's links, in order.
  static Loaded Load(const std::vector<LONG>& projectUsers, LONG recruiter, LONG user);

  // Whom "Take this candidate" selects.
  struct Take {
    int selection = 0;
    bool userFound = false;  // false: the user is not among the project's users
  };
  // `ownerIds`: the item data of the owner list, index 0 included.
  static Take Choose(const std::vector<LONG>& ownerIds, LONG currentOwner, LONG user);

  // The take button's caption after a change to the selection.
  static int CaptionFor(int selection) { return selection == 0 ? str::kTakeThisCandidate : str::kSetCandidateFree; }
};
