/*
 * Starts the client step by step and takes it down again in ExitInstance. A failing step makes
 * InitInstance return false, and ExitInstance then has to cope with members that were not made
 * yet. Other code reaches the log, the balloon tip, the main window and the planner options
 * through shared pointers to objects owned here, so each pointer is cleared before its object
 * goes.
 */
#include "manager/shell/ManagerApp.h"

#include <QMessageBox>

#include "com/Com.h"
#include "common/LogFile.h"
#include "common/RegistrySettings.h"
#include "common/SettingsNames.h"
#include "enginedb/NLEngineDb.h"
#include "manager/controls/AppPaths.h"
#include "manager/controls/BalloonTip.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/SharedCollections.h"
#include "manager/search/SearchWarmUp.h"
#include "manager/shell/InstanceGuard.h"
#include "manager/shell/LogonLoop.h"
#include "manager/shell/LogonRenewal.h"
#include "manager/shell/StartupLoad.h"
#include "registry/Registry.h"
#include "sharedgui/ComponentVersions.h"

namespace {

constexpr const char* kProgramName = "Hirobe";

}  // namespace

// Only the address is handed over; the options are loaded later, in InitInstance. The destructor
// withdraws the address before the member dies.
CManagerApp::CManagerApp() { SetPlannerOptionsRecord(&m_plannerOptions); }

CManagerApp::~CManagerApp() {
  CSearchWarmUp::End();
  SetPlannerOptionsRecord(nullptr);
  // Normally ExitInstance has done this already.
  if (frame_) {
    // Cleared first, so that nobody is handed a window under destruction. frame_ is a QPointer and
    // turns null by itself on delete, which makes the test above false after a normal
    // ExitInstance.
    SetMainWindow(nullptr);
    delete frame_;
  }
  // The comparison leaves a log alone that somebody else has installed.
  if (g_pLogFile == log_.get()) g_pLogFile = nullptr;
  if (g_pBalloonTip == balloon_.get()) g_pBalloonTip = nullptr;
}

std::string CManagerApp::LogFolder() { return CAppPaths().GetLogFolder(); }

bool CManagerApp::InitInstance() {
  CoInitialize();
  guard_ = std::make_unique<CInstanceGuard>();
  if (!guard_->Acquire()) return false;
  balloon_ = std::make_unique<CBalloonTip>();
  g_pBalloonTip = balloon_.get();
  // The log comes first, because a registry problem is to be logged as well as shown.
  if (!OpenLog() || !CheckRegistry()) return false;
  RemoveStoredLayouts();
  LoadPlannerOptions();
  if (!LogOn()) return false;
  // Has to follow the logon, which settles the user, and precede the tasks pane, which asks for
  // permitted commands only while it is constructed.
  SetNonPermittedCommands(gc_user.GetAccessLevel());

  frame_ = new CMainFrame;
  SetMainWindow(frame_);
  frame_->showMaximized();
  frame_->activateWindow();
  guard_->SetWindow(frame_);

  if (!CreateCollections()) return false;
  frame_->CreateStartViews();
  frame_->SwitchPage(page::kHome);
  frame_->SetLoading(true);
  frame_->RunStartupLoad();
  frame_->SetLoading(false);
  // RunStartupLoad returns nothing; this flag tells a finished load from one the user gave up.
  if (CStartupLoad::Abandoned()) return false;
  // Started once the load has ended, so that the sessions the load used are
  // among those warmed, and the load does not wait for the warm-up.
  CSearchWarmUp::Start();
  if (CRegistrySettings(settings::kKeyOptions).GetDword(settings::kSearchFormByDefault) != 0)
    frame_->SwitchPage(page::kSearch);
  return true;
}

int CManagerApp::ExitInstance() {
  CSearchWarmUp::End();
  SavePlannerOptions();
  if (frame_) {
    SetMainWindow(nullptr);
    delete frame_;
  }
  // Removed before EndLogon, so that renewal is no longer installed when the logon is ended on
  // purpose.
  CLogonRenewal::Uninstall();
  EndLogon();
  // The log's destructor writes "System shutdown".
  g_pLogFile = nullptr;
  // Waits until after EndLogon, which may still write an error through g_pLogFile.
  log_.reset();
  g_pBalloonTip = nullptr;
  balloon_.reset();
  ReleaseSharedCollections();
  guard_.reset();
  // Comes last, after the shared collections and the logon session have been let go.
  CoUninitialize();
  return 0;
}

void CManagerApp::EndLogon() {
  ComPtr<IBase> base;
  // Best effort: without the base object the shut-down simply goes on.
  if (FAILED(CreateInstance(CLSID_BaseObj, &base))) return;
  auto session = QueryTo<IBaseSession>(base.Get());
  if (session && FAILED(session->EndLogon()) && g_pLogFile) g_pLogFile->WriteError(ComError(E_FAIL).Description());
}

bool CManagerApp::OpenLog() {
  log_ = std::make_unique<CLogFile>(kProgramName, LogFolder(),
                                    LogFileOptions{LogFlavour::Client, kClientVersion, 30, false, {}});
  if (!log_->IsOpen() && !log_->Open()) {
    QMessageBox::warning(nullptr, kProgramName, "Can't open the Log file");
    return false;
  }
  // Set only once the log is open, so a non-null pointer means a log that can be written to.
  g_pLogFile = log_.get();
  return true;
}

bool CManagerApp::CheckRegistry() {
  const std::string problem = CRegistrySettings::FileError();
  if (problem.empty()) return true;
  ReportTextError(TextError(problem));
  return false;
}

void CManagerApp::LoadPlannerOptions() { m_plannerOptions.Load(settings::kKeySettings); }

void CManagerApp::SavePlannerOptions() { m_plannerOptions.Save(settings::kKeySettings); }

void CManagerApp::RemoveStoredLayouts() {
  // Toolbar, menu and docking layouts never survive from one run to the next.
  try {
    auto key = registry::Key::Open(registry::Root::CurrentUser, settings::kKeySettings);
    if (!key) return;
    for (const auto& name : key->SubKeyNames())
      if (name.find("BCG") != std::string::npos) key->DeleteSubKey(name);
  } catch (...) {
    // A layout that cannot be removed does no harm.
  }
}

// A logon the database ends during the run is renewed with the user's
// password, asked again.
bool CManagerApp::LogOn() {
  if (!CLogonLoop::Run(nullptr)) return false;
  CLogonRenewal::Install();
  return true;
}

bool CManagerApp::CreateCollections() {
  const auto failure = CreateSharedCollections();
  if (!failure) return true;
  // Needs no null test, since InitInstance gets here only after OpenLog has succeeded. Every
  // failure is logged, but only one at position 0 is also shown here.
  g_pLogFile->WriteError(failure->text);
  if (failure->position == 0) ShowErrorMessage(failure->text);
  return false;
}
