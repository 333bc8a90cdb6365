/*
 * Holds the layout of the main window's toolbars as one constant table, built on first use and
 * handed out as a read-only span.
 */
#include "manager/shell/ToolbarTable.h"

#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/StringIds.h"

namespace {

using namespace cmd;

// Two buttons of the toolbars are left off: 32923 (Standard, after Main) and
// 32972 (Repair, after Save) are commands nothing names or handles.
using namespace cmd::toolbar;

// Each row gives the name, the caption string, the buttons and the drop-downs. In a drop-down the
// first command is the button that opens it, so it must also stand among that toolbar's buttons:
// kReports in Standard opens a menu of two statistics commands.
const std::vector<ToolbarSpec>& Toolbars() {
  // Static, so the span that All() returns stays valid after the call and later calls build
  // nothing.
  static const std::vector<ToolbarSpec> toolbars = {
      {CToolbarTable::kStandard,
       str::kStandardToolbar,
       {kMain, 0, kImport, kSendEmail, 0, kReports, 0, kSetup, kHelpTopics},
       {{kReports, kDatabaseStatistics, kRecruitersStatistics}}},
      {CToolbarTable::kNavigation,
       str::kNavigationToolbar,
       {kMain,
        0,
        kNewResume,
        kOpen,
        kSave,
        kResetSof,
        0,
        kSearch,
        kPrintResume,
        kReports,
        0,
        kFirstCandidate,
        kPreviousCandidate,
        kNextCandidate,
        kLastCandidate,
        0,
        kImport,
        kExport,
        0,
        kSendEmail,
        kReply,
        0,
        kSetup,
        kHelpTopics},
       {{kReports, kDatabaseStatistics, kRecruitersStatistics, kCandidatesReport, kResumeReport}}},
      {CToolbarTable::kRepair, str::kRepairToolbar, {kSave, 0, kSetup, kHelpTopics}, {}},
      {CToolbarTable::kPlanner,
       0,
       {kPlannerNew, kPlannerDelete, 0, kPlannerToday, 0, kDayView, kWorkWeekView, kWeekView, kMonthView},
       {{kPlannerNew, kNewAppointment, kNewAllDayEvent, 0, kNewRecurringAppointment, kNewRecurringEvent}}},
  };
  return toolbars;
}

}  // namespace

std::span<const ToolbarSpec> CToolbarTable::All() { return Toolbars(); }
