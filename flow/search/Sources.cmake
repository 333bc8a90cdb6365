# Sources of the search objects, relative to flow/.
set(kv_flow_search_sources
  search/ExportFields.cpp
  search/Report.cpp
  search/SearchClassMap.cpp
  search/Sof.cpp
  search/SofCandidateSkills.cpp
  search/SofEducationSubjects.cpp
  search/SofLocations.cpp
  search/Sofs.cpp)
