/*
 * Looks up the recruiter and the user in lists of ids and derives selection, button state and
 * caption from what it finds.
 */
#include "manager/results/OwnerChoice.h"

OwnerChoice::Loaded OwnerChoice::Load(const std::vector<LONG>& projectUsers, LONG recruiter, LONG user) {
  Loaded loaded;
  for (std::size_t i = 0; i < projectUsers.size(); ++i) {
    // Index 0 of the owner list is the free entry, so the user at position 2 becomes selection 3.
    if (projectUsers[i] == recruiter) loaded.selection = static_cast<int>(i) + 1;
    if (projectUsers[i] == user) loaded.userLinked = true;
  }
  if (loaded.selection == 0) {
    // Nobody of the project owns it, also when the stored recruiter left the project.
    if (loaded.userLinked) loaded.buttonsEnabled = true;
    loaded.takeCaption = str::kTakeThisCandidate;
  } else {
    loaded.buttonsEnabled = recruiter == user;
    if (recruiter == user) loaded.takeCaption = str::kSetCandidateFree;
  }
  return loaded;
}

OwnerChoice::Take OwnerChoice::Choose(const std::vector<LONG>& ownerIds, LONG currentOwner, LONG user) {
  // An owner who takes the candidate again sets it free.
  if (currentOwner == user) return {0, true};
  for (std::size_t i = 0; i < ownerIds.size(); ++i)
    if (ownerIds[i] == user) return {static_cast<int>(i), true};
  return {0, false};
}
