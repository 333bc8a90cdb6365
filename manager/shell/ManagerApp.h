#pragma once
// The client's application object: the start-up (one running copy, the daily
// log, the logon, the rights, the main frame, the shared collections and
// their load) and the ordered shut-down. ExitInstance runs after an early end
// too, on whatever the start-up had made by then.

#include <QPointer>
#include <memory>
#include <string>

#include "manager/calendar/PlannerOptions.h"
#include "manager/shell/MainFrame.h"

class CBalloonTip;
class CInstanceGuard;
class CLogFile;

class CManagerApp {
 public:
  CManagerApp();
  ~CManagerApp();
  CManagerApp(const CManagerApp&) = delete;
  CManagerApp& operator=(const CManagerApp&) = delete;

  // True when the program is to run its main loop; false to end at once.
  bool InitInstance();
  // Closes the log with "System shutdown" and releases the shared objects.
  int ExitInstance();

  CMainFrame* MainFrame() const { return frame_; }
  CInstanceGuard* InstanceGuard() const { return guard_.get(); }

  // The client's log folder, $KV_HOME/manager/LogsApp.
  static std::string LogFolder();
  // Deletes the subkeys of "...\Manager\Settings" whose names hold "BCG"
  // (stored toolbar and docking layouts); failures are ignored.
  static void RemoveStoredLayouts();

  // The calendar's look for the whole run: loaded once the registry is
  // prepared, saved at exit (only when it was loaded).
  CPlannerOptions m_plannerOptions;
  void LoadPlannerOptions();
  void SavePlannerOptions();

 private:
  bool OpenLog();
  // False, with the reason logged and shown, when the registry file cannot
  // be read (nested too deep, too large, unreadable, damaged): nothing of
  // the client works without it, and what is wrong is not a missing setting.
  static bool CheckRegistry();
  bool LogOn();
  // Ends the logon in the database: its token is of no use once Manager has ended.
  static void EndLogon();
  bool CreateCollections();

  std::unique_ptr<CInstanceGuard> guard_;
  std::unique_ptr<CLogFile> log_;
  std::unique_ptr<CBalloonTip> balloon_;
  QPointer<CMainFrame> frame_;
};
