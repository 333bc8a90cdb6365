/*
 * Fills in the industry-specific steps of the one-list form: which collection to use, how a record
 * is created, shown as a row and edited. COneListForm drives these steps. Ask does not touch the
 * record itself but returns a writer that puts the dialog's values into it, so adding and editing
 * share one path.
 */
#include "manager/lookup/FormIndustry.h"

#include "com/ComError.h"
#include "flow/NLFlow.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/RecordValue.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/DlgIndustry.h"
#include "manager/lookup/PlaceRules.h"
#include "manager/search/PageExp.h"

namespace {

constexpr LONG kEveryProject = 0;

IIndustrys& Industries() {
  // A missing collection becomes a COM error here, so the reference returned is valid.
  if (!g_pIIndustrys) ThrowIfFailed(E_POINTER);
  return *g_pIIndustrys.Get();
}

LONG StatusOf(IRecordShape& record) {
  // The form passes records by their general interface; the status needs the industry interface,
  // and a record without it raises an error.
  ComPtr<IIndustry> industry = QueryTo<IIndustry>(&record);
  if (!industry) ThrowIfFailed(E_NOINTERFACE);
  return ValueOf(*industry.Get(), &IIndustry::get_Status);
}

}  // namespace

// "Name", "Active"
CFormIndustry::CFormIndustry(QWidget* parent)
    : COneListForm({"CFormIndustry", cmd::kIndustries, {{str::kName, 350}, {str::kActive, 100}}}, parent) {}

bool CFormIndustry::HasCollection() const { return static_cast<bool>(g_pIIndustrys); }
ICollectionShape& CFormIndustry::Collection() { return Industries(); }
void CFormIndustry::Init() { ThrowIfFailed(Industries().Init(kEveryProject)); }
void CFormIndustry::UpdateItem(LONG position) { ThrowIfFailed(Industries().UpdateItem(position)); }

ComPtr<IRecordShape> CFormIndustry::CreateRecord() {
  ComPtr<IIndustry> industry;
  // Failure is told by an empty pointer instead of an exception.
  if (FAILED(CreateInstance(CLSID_IndustryObj, &industry)) || !industry) return {};
  return ComPtr<IRecordShape>(industry);
}

std::string CFormIndustry::CreationFailureText() const {
  return "Error in void CFormIndustry::OnAdd() for m_pIIndustry.CreateInstance(__uuidof(IndustryObj))";
}

std::vector<std::string> CFormIndustry::RowTextsOf(IRecordShape& record) {
  return {TextOf(record, &IRecordShape::get_Name), CPlaceRules::ActiveText(StatusOf(record))};
}

// A new industry starts active.
COneListForm::Writer CFormIndustry::Ask(IRecordShape* current) {
  // A null record means Add: the name starts empty.
  const std::string initialName = current ? TextOf(*current, &IRecordShape::get_Name) : "";
  const bool initialActive = current ? StatusOf(*current) != 0 : true;
  CDlgIndustry dialog(current ? "Industry : Edit" : "Industry : Add", initialName, initialActive, this);
  // An empty writer stands for a cancelled dialog.
  if (dialog.exec() != QDialog::Accepted) return {};
  std::string name;
  bool active = true;
  dialog.GetValues(name, active);
  // The values are captured by copy because the writer can run after this method and its locals
  // are gone.
  return [name, active](IRecordShape& record) {
    ComPtr<IIndustry> industry = QueryTo<IIndustry>(&record);
    if (!industry) ThrowIfFailed(E_NOINTERFACE);
    ThrowIfFailed(industry->put_Name(Bstr(name)));
    ThrowIfFailed(industry->put_Status(active ? 1 : 0));
  };
}

// The experience page reloads its industries on this flag; the skills page
// reloads them on each of its refreshes.
void CFormIndustry::MarkChanged() { g_bExpIndustriesChanged = 1; }
