/*
 * Supplies the education subjects page with its captions, command id, COM classes and change flag;
 * the list handling is inherited from CLookupForm.
 */
#include "manager/lookup/FormEduSubj.h"

#include "flow/NLFlow.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/SharedCollections.h"
#include "manager/controls/StringIds.h"
#include "manager/lookup/SynonymLookupTable.h"
#include "manager/search/PageEdu.h"

namespace {

// The last entry is a callback that raises the flag declared for the education search page.
const LookupTableInfo kInfo = {
    "CFormEduSubj",
    "FormEduSubj",
    "CreateInstance(__uuidof(EduSubjectObj))",
    "CreateInstance(__uuidof(EduSubSynonymObj))",
    // "Education Subjects", "Synonyms"; "Education Subject", "Synonyms"
    {str::kEducationSubjects, str::kSynonyms, str::kEducationSubject, str::kSynonyms,
     LookupWords::CaptionStyle::Joined},
    cmd::kEducationSubjects,
    [] { g_bEduSubjectsChanged = 1; },
};

}  // namespace

// The getter must return the synonym collection of the same subject interface the table is built
// on.
CFormEduSubj::CFormEduSubj(QWidget* parent)
    : CLookupForm(
          std::make_unique<CSynonymLookupTable<IEduSubjects, IEduSubject, IEduSubSynonym>>(
              kInfo, g_pIEduSubjects, CLSID_EduSubjectObj, CLSID_EduSubSynonymObj, &IEduSubject::get_EduSubSynonyms),
          parent) {}
