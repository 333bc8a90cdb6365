/*
 * Fills a drop-down list with the candidate statuses, keeping each id as the item's data so that a
 * choice is found by id and not by row. Refill relies on this: it notes the chosen id, lets Init
 * rebuild the list and selects the id again.
 */
#include "manager/controls/CbCandStatus.h"

#include "com/CollectionItem.h"
#include "flow/NLFlow.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/StringIds.h"

namespace {

constexpr LONG kNotRequiredId = -1;

}  // namespace

CCbCandStatus::CCbCandStatus(QWidget* parent) : QComboBox(parent) {}

void CCbCandStatus::Init() {
  clear();
  try {
    ComPtr<ICandidateStatuss> statuses;
    ThrowIfFailed(CreateInstance(CLSID_CandidateStatussObj, &statuses));
    ThrowIfFailed(statuses->Init());
    LONG count = 0;
    ThrowIfFailed(statuses->get_Count(&count));
    // Added once the count is known: an error before this leaves the list empty, which Refill
    // takes as never filled.
    addItem(QString::fromStdString(LoadResString(str::kNotRequired)), QVariant::fromValue<qlonglong>(kNotRequiredId));
    for (LONG index = 0; index < count; ++index) {
      ComPtr<ICandidateStatus> status = ItemOf<ICandidateStatus>(*statuses.Get(), index);
      Bstr name;
      LONG id = 0;
      ThrowIfFailed(status->get_Name(&name));
      ThrowIfFailed(status->get_Id(&id));
      // Row 0 is "Not required", so status 0 goes to row 1.
      insertItem(static_cast<int>(index) + 1, QString::fromStdString(name.str()), QVariant::fromValue<qlonglong>(id));
    }
  } catch (...) {
    ReportUnexpectedError("CCbCandStatus::Init()");
  }
  if (count() > 0) setCurrentIndex(0);
}

void CCbCandStatus::Refill() {
  if (count() == 0) return;
  // Must be read before Init, which clears the selection.
  const LONG chosen = GetSelectedId();
  Init();
  SelectId(chosen);
}

void CCbCandStatus::SelectId(const LONG& id) {
  int found = findData(QVariant::fromValue<qlonglong>(id));
  if (found >= 0)
    setCurrentIndex(found);
  else if (count() > 0)
    setCurrentIndex(0);
}

LONG CCbCandStatus::GetSelectedId() const {
  return currentIndex() < 0 ? 0 : static_cast<LONG>(currentData().toLongLong());
}
