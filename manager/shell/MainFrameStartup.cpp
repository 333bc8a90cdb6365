#include "manager/controls/PageIds.h"
#include "manager/controls/PageView.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/SplashDlg.h"
#include "manager/shell/StartupLoad.h"
#include "manager/shell/ViewManager.h"

void CMainFrame::RunStartupLoad() {
  CStartupLoad::SetAbandoned(false);
  for (;;) {
    CSplashDlg splash(this);
    splash.show();
    QString error;
    const bool loaded = splash.RunLoad(error);
    splash.close();
    if (loaded) {
      // The kept search form's pages fill their lists now, so that they are
      // ready however the form is first shown.
      const PageRow* search = CPageTable::Find(page::kSearch);
      if (CPageView* form = search ? viewManager_->View(search->slot) : nullptr) form->OnRefresh();
      return;
    }
    if (!CStartupLoad::AskRetry(this, error)) {
      CStartupLoad::SetAbandoned(true);
      return;
    }
  }
}
