/*
 * Carries the repair form's edits into the candidate object and readies that object for storing.
 * WriteChanged copies only the rows listed as changed and then widens the repair mask, which the
 * reparse consults to leave those values alone. PlaceInCollection sets the flag for an insert or
 * an update and gives the candidate's index.
 */
#include "manager/repair/RepairSave.h"

#include "com/CollectionItem.h"
#include "manager/controls/RecordValue.h"
#include "manager/repair/EducationLocationList.h"
#include "manager/repair/EmploymentLocationList.h"
#include "manager/repair/RepairFields.h"

namespace {

Bstr B(const QString& text) { return Bstr(text.toStdString()); }

// The same object behind two interface pointers.
bool SameObject(IUnknown* a, IUnknown* b) {
  // COM guarantees one fixed pointer per object only for IUnknown itself, so both sides are
  // queried for it before they are compared.
  ComPtr<IUnknown> first = QueryTo<IUnknown>(a);
  ComPtr<IUnknown> second = QueryTo<IUnknown>(b);
  return first && first.Get() == second.Get();
}

}  // namespace

// With a mask of 0x1 and the changed rows 3 and 4 the result is 0x1 | 0x4 | 0x8 = 0xD; a number
// that is no row adds 0.
LONG CRepairSave::MaskAfter(LONG mask, const std::set<int>& changed) {
  LONG result = mask < 0 ? 0 : mask;
  for (int field : changed) result |= repair::BitOf(field);
  return result;
}

void CRepairSave::WriteChanged(ICandidate& c, const RepairGridValues& v, const ProjectIdOf& projectIdOf) {
  using namespace repair;
  const auto changed = [&v](int field) { return v.changed.count(field) > 0; };
  // The save order of the rows; each writes only when its value changed.
  if (changed(kFirstName)) ThrowIfFailed(c.put_FirstName(B(v.firstName)));
  if (changed(kLastName)) ThrowIfFailed(c.put_LastName(B(v.lastName)));
  if (changed(kProject)) ThrowIfFailed(c.put_ProjectID(projectIdOf(v.project)));
  if (changed(kEmail)) ThrowIfFailed(c.put_Email(B(v.email)));
  if (changed(kPhone)) ThrowIfFailed(c.put_Phone(B(v.phone)));
  // The one location row holds two values, and its single mask bit protects both.
  if (changed(kLocation)) {
    ThrowIfFailed(c.put_RState(B(v.state)));
    ThrowIfFailed(c.put_Location(B(v.location)));
  }
  if (changed(kJobTitle)) ThrowIfFailed(c.put_JobTitle(B(v.jobTitle)));
  if (changed(kBlackList)) ThrowIfFailed(c.put_BlackList(v.blackList ? 1 : 0));
  if (changed(kEducationLevel)) ThrowIfFailed(c.put_EducationLevel(B(v.educationLevel)));
  if (changed(kEducationLocation))
    ThrowIfFailed(c.put_EducationLocation(
        static_cast<LONG>(CEducationLocationList().GetCode(v.educationLocation.toStdString()))));
  if (changed(kSalary)) ThrowIfFailed(c.put_Salary(v.salary));
  if (changed(kTotalExperience)) ThrowIfFailed(c.put_TotalExperience(v.totalExperience));
  if (changed(kJobTenure)) ThrowIfFailed(c.put_AverageJobTenure(v.jobTenure));
  if (changed(kEmploymentLocation))
    ThrowIfFailed(
        c.put_EmploymentLocation(static_cast<LONG>(CEmploymentLocationList().GetCode(v.workStatus.toStdString()))));
  if (changed(kEducation)) {
    ThrowIfFailed(c.put_BeginOffset(v.beginOffset));
    ThrowIfFailed(c.put_EndOffset(v.endOffset));
  }
  // Written last: when one of the writes above throws, the mask stays as it was.
  ThrowIfFailed(c.put_Manual(MaskAfter(ValueOf(c, &ICandidate::get_Manual), v.changed)));
}

LONG CRepairSave::PlaceInCollection(ICandidates& candidates, ICandidate& candidate) {
  if (ValueOf(candidate, &ICandidate::get_Id) > 0) {
    ThrowIfFailed(candidate.put_Edit(1));
    return ValueOf(candidate, &ICandidate::get_Item);
  }
  ThrowIfFailed(candidate.put_New(1));
  const LONG count = ValueOf(candidates, &ICandidates::get_Count);
  // Item alone proves nothing, as another candidate may sit at that index; it counts only when it
  // is in range and the object found there is this one.
  const LONG item = ValueOf(candidate, &ICandidate::get_Item);
  // A retried save finds the candidate where the failed one put it.
  if (item >= 0 && item < count && SameObject(ItemOf<ICandidate>(candidates, item).Get(), &candidate)) return item;
  // Item gets the index the candidate is about to take: with 5 candidates at 0 to 4 it becomes 5.
  // If Add then fails, 5 is still not below the count, so the next save tries to add it again.
  ThrowIfFailed(candidate.put_Item(count));
  ThrowIfFailed(candidates.Add(&candidate));
  return count;
}
