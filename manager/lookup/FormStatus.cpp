/*
 * Fills the hooks of COneListForm for the shared collection of candidate statuses, whose single
 * column shows the name. Statuses() is the way to that collection for loading, storing and the
 * base class alike. Ask only collects the name and returns a function that writes it, so the
 * dialog is over before a record is touched.
 */
#include "manager/lookup/FormStatus.h"

#include "com/ComError.h"
#include "flow/NLFlow.h"
#include "manager/controls/ClientFrame.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/DlgOne.h"
#include "manager/lookup/PlaceRules.h"

namespace {

ICandidateStatuss& Statuses() {
  // A missing collection becomes a COM error here, so the callers need no null test of their own.
  if (!g_pICandidateStatuss) ThrowIfFailed(E_POINTER);
  return *g_pICandidateStatuss.Get();
}

}  // namespace

CFormStatus::CFormStatus(QWidget* parent)
    : COneListForm({"CFormStatus", cmd::kCandidateStatus, {{str::kCandidateStatusColumn, 350}}}, parent) {}

bool CFormStatus::HasCollection() const { return static_cast<bool>(g_pICandidateStatuss); }

ICollectionShape& CFormStatus::Collection() { return Statuses(); }
// Another client may have changed the statuses since they were loaded: the
// status lists of the other forms are refilled from the reloaded ones too.
void CFormStatus::Init() {
  ThrowIfFailed(Statuses().Init());
  MarkChanged();
}
void CFormStatus::UpdateItem(LONG position) { ThrowIfFailed(Statuses().UpdateItem(position)); }

ComPtr<IRecordShape> CFormStatus::CreateRecord() {
  ComPtr<ICandidateStatus> status;
  // Both a failed call and a call that yields no object end as a null record, not as an exception.
  if (FAILED(CreateInstance(CLSID_CandidateStatusObj, &status)) || !status) return {};
  return ComPtr<IRecordShape>(status);
}

std::string CFormStatus::CreationFailureText() const {
  return "Error in void CFormStatus::OnAdd() for "
         "m_pICandidateStatus.CreateInstance(__uuidof(CandidateStatusObj))";
}

std::vector<std::string> CFormStatus::RowTextsOf(IRecordShape& record) {
  return {TextOf(record, &IRecordShape::get_Name)};
}

// A null current means a new status: the dialog gets the caption for adding and an empty field.
// Cancelling returns an empty Writer. Otherwise the name is captured by value, because the dialog
// no longer exists when the Writer runs.
COneListForm::Writer CFormStatus::Ask(IRecordShape* current) {
  const std::string initial = current ? TextOf(*current, &IRecordShape::get_Name) : "";
  CDlgOne dialog(CPlaceRules::StatusCaption(current == nullptr), initial, this, CDlgOne::kNameLimit);
  if (dialog.exec() != QDialog::Accepted) return {};
  return [name = dialog.GetText()](IRecordShape& record) { ThrowIfFailed(record.put_Name(Bstr(name))); };
}

// The main window refills the status lists at its next page switch.
void CFormStatus::MarkChanged() { g_bStatusChanged = true; }
