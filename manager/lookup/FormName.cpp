#include "manager/lookup/FormName.h"

#include "flow/NLFlow.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/SynonymLookupTable.h"
#include "manager/projects/ProjectChangeFlags.h"

namespace {

const LookupTableInfo kInfo = {
    "CFormName",
    "FormName",
    "CreateInstance(__uuidof(FirstNameObj))",
    "CreateInstance(__uuidof(FirstNameSynonymObj))",
    // "First Names", "Synonyms"; "Name", "Nickname"
    {str::kFirstNames, str::kSynonyms, str::kNameColumn, str::kNickname, LookupWords::CaptionStyle::Spaced},
    cmd::kFirstNames,
    // The other criteria page reloads its lists on this flag.
    [] { g_bProjectsChanged = true; },
};

}  // namespace

CFormName::CFormName(QWidget* parent)
    : CLookupForm(
          std::make_unique<CSynonymLookupTable<IFirstNames, IFirstName, IFirstNameSynonym>>(
              kInfo, g_pIFirstNames, CLSID_FirstNameObj, CLSID_FirstNameSynonymObj, &IFirstName::get_FirstNameSynonyms),
          parent) {}

void CFormName::showEvent(QShowEvent* event) {
  CLookupForm::showEvent(event);
  // The start-up load fills the shared collection on its worker, which must
  // not touch windows: the list is filled here, once.
  if (filled_) return;
  filled_ = true;
  OnRefresh();
}
