#include "manager/shell/PageViewFactory.h"

#include "manager/calendar/CalendarView.h"
#include "manager/calendar/PlannerOptions.h"
#include "manager/lookup/FormClients.h"
#include "manager/lookup/FormCompany.h"
#include "manager/lookup/FormCountry.h"
#include "manager/lookup/FormEdu.h"
#include "manager/lookup/FormEduSubj.h"
#include "manager/lookup/FormIndustry.h"
#include "manager/lookup/FormName.h"
#include "manager/lookup/FormState.h"
#include "manager/lookup/FormStatus.h"
#include "manager/lookup/MailPatternForm.h"
#include "manager/mail/InboxForm.h"
#include "manager/projects/ProjectForm.h"
#include "manager/repair/FormRepair.h"
#include "manager/results/FormResult.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/FormMain.h"
#include "manager/shell/PageTable.h"
#include "manager/users/UsersForm.h"

namespace {

constexpr int kMailTemplatesPage = 2;
constexpr int kResultPage = 4;
constexpr int kUsersPage = 5;
constexpr int kEduSubjectsPage = 6;
constexpr int kEduLevelsPage = 7;
constexpr int kStatesPage = 9;
constexpr int kClientsPage = 10;
constexpr int kProjectsPage = 11;
constexpr int kCompaniesPage = 12;
constexpr int kTitlesPage = 15;
constexpr int kMasterSkillsPage = 16;
constexpr int kCountriesPage = 17;
constexpr int kSearchPage = 18;
constexpr int kInboxPage = 21;
constexpr int kIndustriesPage = 22;
constexpr int kFirstNamesPage = 23;
constexpr int kCandidateStatusPage = 25;
constexpr int kPlannerPage = 24;
constexpr int kRepairPage = 26;

}  // namespace

CPageView* CreatePageView(int page, QWidget* parent) {
  switch (page) {
    case CPageTable::kHomePage:
      return new CFormMain(parent);
    case kMailTemplatesPage:
      return new CMailPatternForm(parent);
    case kResultPage:
      return new CFormResult(parent);
    case kUsersPage:
      return new CUsersForm(parent);
    case kEduSubjectsPage:
      return new CFormEduSubj(parent);
    case kEduLevelsPage:
      return new CFormEdu(parent);
    case kStatesPage:
      return new CFormState(parent);
    case kClientsPage:
      return new CFormClients(parent);
    case kProjectsPage:
      return new CProjectForm(parent);
    case kCompaniesPage:
    case kTitlesPage:
    case kMasterSkillsPage:
      return new CFormCompany(parent);
    case kCountriesPage:
      return new CFormCountry(parent);
    case kSearchPage:
      return new CUdfForm(parent);
    case kInboxPage:
      return new CInboxForm(parent);
    case kIndustriesPage:
      return new CFormIndustry(parent);
    case kFirstNamesPage:
      return new CFormName(parent);
    case kCandidateStatusPage:
      return new CFormStatus(parent);
    case kPlannerPage:
      return new CCalendarView(PlannerOptionsRecord(), parent);
    case kRepairPage:
      return new CFormRepair(parent);
    default:
      return nullptr;
  }
}
