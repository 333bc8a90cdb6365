#include "manager/shell/PageViewFactory.h"

#include "manager/lookup/FormCountry.h"
#include "manager/lookup/FormEdu.h"
#include "manager/lookup/FormEduSubj.h"
#include "manager/lookup/FormName.h"
#include "manager/projects/ProjectForm.h"
#include "manager/results/FormResult.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/PlaceholderView.h"
#include "manager/shell/StringTable.h"
#include "manager/users/UsersForm.h"

namespace {

constexpr int kResultPage = 4;
constexpr int kUsersPage = 5;
constexpr int kEduSubjectsPage = 6;
constexpr int kEduLevelsPage = 7;
constexpr int kProjectsPage = 11;
constexpr int kCountriesPage = 17;
constexpr int kSearchPage = 18;
constexpr int kFirstNamesPage = 23;

// The name a placeholder shows: the page's title, or for the pages that set
// none the text of the task or command that opens them.
int PageNameStringId(const PageRow& row) {
  if (row.title == PageRow::Title::String) return row.titleStringId;
  switch (row.page) {
    case 0:
      return 61577;  // "Main"
    case 2:
      return 61628;  // "E-Mail Templates"
    case 4:
      return 61622;  // "Results"
    default:
      return 0;
  }
}

QString PageName(const PageRow& row) {
  if (row.page == 24) return QStringLiteral("Planner Manager");
  if (row.page == 26) return QStringLiteral("Resume Repair");
  return QString::fromStdString(LoadResString(PageNameStringId(row)));
}

}  // namespace

CPageView* CreatePageView(int page, QWidget* parent) {
  const PageRow* row = CPageTable::Find(page);
  if (!row) return nullptr;
  if (page == kResultPage) return new CFormResult(parent);
  if (page == kSearchPage) return new CUdfForm(parent);
  if (page == kUsersPage) return new CUsersForm(parent);
  if (page == kProjectsPage) return new CProjectForm(parent);
  if (page == kEduSubjectsPage) return new CFormEduSubj(parent);
  if (page == kEduLevelsPage) return new CFormEdu(parent);
  if (page == kCountriesPage) return new CFormCountry(parent);
  if (page == kFirstNamesPage) return new CFormName(parent);
  return new CPlaceholderView(page, PageName(*row), parent);
}
