#include "manager/shell/MainFrame.h"
#include "manager/shell/SplashDlg.h"
#include "manager/shell/StartupLoad.h"

void CMainFrame::RunStartupLoad() {
  CStartupLoad::SetAbandoned(false);
  for (;;) {
    CSplashDlg splash(this);
    splash.show();
    QString error;
    const bool loaded = splash.RunLoad(error);
    splash.close();
    if (loaded) return;
    if (!CStartupLoad::AskRetry(this, error)) {
      CStartupLoad::SetAbandoned(true);
      return;
    }
  }
}
