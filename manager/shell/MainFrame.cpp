#include "manager/shell/MainFrame.h"

// Placeholder until the frame is built.

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {}
CMainFrame::~CMainFrame() = default;
QAction* CMainFrame::Command(int) const { return nullptr; }
void CMainFrame::SwitchPage(int) {}
void CMainFrame::CreateStartViews() {}
void CMainFrame::SetLoading(bool loading) { loading_ = loading; }
bool CMainFrame::IsLoading() const { return loading_; }
void CMainFrame::ShowBars(bool, bool, bool, bool, bool, bool, bool) {}
void CMainFrame::RefreshStatusLists() {}
