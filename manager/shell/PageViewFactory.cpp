/*
 * Turns a page number into a newly made form through one switch, the single place where page
 * numbers meet the concrete view classes. Each call builds another view and remembers none, so
 * reusing or destroying views is up to the caller. With a parent, Qt deletes the view along with
 * it; with a null parent the caller owns it.
 */
#include "manager/shell/PageViewFactory.h"

#include "manager/calendar/CalendarView.h"
#include "manager/calendar/PlannerOptions.h"
#include "manager/controls/PageIds.h"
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

CPageView* CreatePageView(int page, QWidget* parent) {
  switch (page) {
    case CPageTable::kHomePage:
      return new CFormMain(parent);
    case page::kMailTemplates:
      return new CMailPatternForm(parent);
    case page::kResults:
      return new CFormResult(parent);
    case page::kUsers:
      return new CUsersForm(parent);
    case page::kEduSubjects:
      return new CFormEduSubj(parent);
    case page::kEduLevels:
      return new CFormEdu(parent);
    case page::kStates:
      return new CFormState(parent);
    case page::kClients:
      return new CFormClients(parent);
    case page::kProjects:
      return new CProjectForm(parent);
    // These three pages get the same class, and the form is not told which number was asked for.
    // In the page table the rows titled companies, titles and master skills likewise share slot 7.
    case page::kCompanies:
    case page::kTitles:
    case page::kMasterSkills:
      return new CFormCompany(parent);
    case page::kCountries:
      return new CFormCountry(parent);
    case page::kSearch:
      return new CUdfForm(parent);
    case page::kInbox:
      return new CInboxForm(parent);
    case page::kIndustries:
      return new CFormIndustry(parent);
    case page::kFirstNames:
      return new CFormName(parent);
    case page::kCandidateStatus:
      return new CFormStatus(parent);
    case page::kPlanner:
      return new CCalendarView(PlannerOptionsRecord(), parent);
    case page::kRepair:
      return new CFormRepair(parent);
    // A page added to the page table also needs a case here; until then its view comes back null,
    // which callers must check.
    default:
      return nullptr;
  }
}
