#pragma once
// CEducationLevelsTable: the education levels as their form edits them: the
// synonym table of the shared IEducations, whose new records take the next
// free level, and whose levels the form exchanges in memory.

#include "flow/NLFlow.h"
#include "manager/lookup/SynonymLookupTable.h"

class CEducationLevelsTable : public CSynonymLookupTable<IEducations, IEducation, IEduSynonym> {
 public:
  explicit CEducationLevelsTable(const LookupTableInfo& info);

  // Level = one more than the highest level held, removed records included.
  void PrepareNewRecord(IRecordShape& record) override;

  // By level, lowest first (the collection loads by id).
  void OrderRows(std::vector<LookupRow>& rows) override;

  struct Level {
    LONG level;
    std::string name;
  };
  // The level and name of the record at the position.
  Level LevelAt(LONG position);
  // Exchanges the records at the two positions and gives each the other's
  // level, so that the levels stay with the positions; both are marked
  // edited. Nothing is stored.
  void SwapLevels(LONG a, LONG b);
};
