// The search objects' classes: saved searches and their lists, export fields, reports.

#include "com/ComObject.h"
#include "flow/FlowClassIds.h"
#include "flow/FlowClassMap.h"
#include "flow/search/ExportField.h"
#include "flow/search/ExportFields.h"
#include "flow/search/Report.h"
#include "flow/search/Sof.h"
#include "flow/search/SofCandidateSkill.h"
#include "flow/search/SofCandidateSkills.h"
#include "flow/search/SofEducationSubject.h"
#include "flow/search/SofEducationSubjects.h"
#include "flow/search/SofLocation.h"
#include "flow/search/SofLocations.h"
#include "flow/search/Sofs.h"

// Returns a view of a static table, which is built once, on the first call, and outlives it, so
// the caller may keep the span. Apartment threading makes COM deliver the calls to an object on
// the thread of its apartment, which matters to classes such as CSof that fill members on first
// use without a lock.
std::span<const ClassEntry> SearchClasses() {
  static const ClassEntry classes[] = {
      KV_FLOW_CLASS(Sof, CSof, kApartment),
      KV_FLOW_CLASS(Sofs, CSofs, kApartment),
      KV_FLOW_CLASS(SofCandidateSkill, CSofCandidateSkill, kApartment),
      KV_FLOW_CLASS(SofCandidateSkills, CSofCandidateSkills, kApartment),
      KV_FLOW_CLASS(SofEducationSubject, CSofEducationSubject, kApartment),
      KV_FLOW_CLASS(SofEducationSubjects, CSofEducationSubjects, kApartment),
      KV_FLOW_CLASS(SofLocation, CSofLocation, kApartment),
      KV_FLOW_CLASS(SofLocations, CSofLocations, kApartment),
      KV_FLOW_CLASS(ExportField, CExportField, kApartment),
      KV_FLOW_CLASS(ExportFields, CExportFields, kApartment),
      KV_FLOW_CLASS(Report, CReport, kApartment),
  };
  // The span takes its length from the array, so a new entry needs no count.
  return classes;
}
