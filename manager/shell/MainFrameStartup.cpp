#include "manager/shell/MainFrame.h"

// Placeholder until the start-up load is built.

void CMainFrame::RunStartupLoad() {}
