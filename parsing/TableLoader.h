#pragma once
// Fills the parser's reference tables from NLFlow's read-only collections,
// created through the COM runtime by CLSID. A collection that cannot be
// created throws TextError ("Failed function %s. Reinstall application. …");
// a failure of the collection itself passes out as ComError.

#include "parsing/ReferenceTables.h"

class TableLoader {
 public:
  explicit TableLoader(ReferenceTables& tables) : tables_(tables) {}

  void LoadSkills();
  void LoadTitles();
  void LoadCompanies();
  void LoadEducations();
  void LoadSubjects();
  void LoadCountries();
  void LoadNames();
  void LoadStates();
  void LoadLocations();
  // Skills, titles, companies, education levels, states, education subjects,
  // countries and first names, in this order (not the locations).
  void LoadAll();

 private:
  ReferenceTables& tables_;
};
