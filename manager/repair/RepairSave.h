#pragma once
// What saving the repair form writes into its candidate, without windows:
// the grid's changed rows in the save order, each setting its bit of the
// repair mask, and the candidate's place in the result collection.

#include <QString>
#include <functional>
#include <set>
#include <string>

#include "flow/NLFlow.h"

// The grid's values as the candidate takes them, and the rows whose value
// differs from the one they were filled with.
struct RepairGridValues {
  std::set<int> changed;  // repair::Field numbers
  QString firstName, lastName, project, email, phone;
  QString state, location;  // held by the location row, not its shown text
  QString jobTitle;         // held by the job title row
  bool blackList = false;
  QString educationLevel, educationLocation, workStatus;
  double salary = 0, totalExperience = 0, jobTenure = 0;
  LONG beginOffset = 0, endOffset = 0;
};

class CRepairSave {
 public:
  using ProjectIdOf = std::function<LONG(const QString& name)>;

  // The mask after writing the changed rows: a negative mask counts as 0,
  // bits are only ever added.
  static LONG MaskAfter(LONG mask, const std::set<int>& changed);
  // Writes every changed row into the candidate in the save order and sets
  // the new mask (Manual). The project is written only when its row changed,
  // so that a save never unlinks a candidate from a project the user's list
  // does not hold. Throws ComError.
  static void WriteChanged(ICandidate& candidate, const RepairGridValues& values, const ProjectIdOf& projectIdOf);
  // The candidate's index in the result collection, flagged for storing: a
  // stored candidate (Id above 0) is edited at its Item; a new one is added
  // at the end, once, even when an earlier save failed after adding it.
  // Throws ComError.
  static LONG PlaceInCollection(ICandidates& candidates, ICandidate& candidate);
};
