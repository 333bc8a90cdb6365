/*
 * Holds the commands of the main window as a constant array and hands it out in two ways: the
 * whole list in declaration order, or one entry looked up by id. Nothing is built or changed at
 * run time, so there is no locking to keep, and the pointers given out stay valid for the whole
 * run. Ids come from two namespaces opened side by side, so using a name declared in both would be
 * ambiguous here. The icon paths are only text and resolve once RegisterIconResources has run,
 * which must come before an icon is loaded.
 */
#include "manager/controls/CommandTable.h"

#include "manager/controls/CommandIds.h"

namespace {

using namespace cmd;
using namespace cmd::toolbar;

// The keys are those the main window binds; where a menu's key label named
// another key ("Sets of Filters" Shift+S, "Edit" Enter, "Search" Ctrl+F) the
// menu now shows the bound one.
constexpr CommandEntry kCommands[] = {
    // File
    {kNewResume, "New Resume", nullptr, ":/icons/file-plus.svg"},
    {kOpen, "Open", nullptr, ":/icons/folder-open.svg"},
    {kSave, "Save SOF", "Ctrl+S", ":/icons/save.svg"},
    {kSendEmail, "Send E-mail", "Ctrl+E", ":/icons/send.svg"},
    {kReply, "Reply", nullptr, ":/icons/reply.svg"},
    {kReplyToAll, "Reply to All", nullptr, nullptr},
    {kPrintResume, "Print Resume", nullptr, ":/icons/printer.svg"},
    {kImport, "Import", "Alt+I", ":/icons/file-input.svg"},
    {kExit, "E&xit", nullptr, nullptr},
    // Pages
    {kMain, "Main", "Ctrl+H", ":/icons/house.svg"},
    {kSetsOfFilters, "Sets of Filters", "Ctrl+N", ":/icons/funnel.svg"},
    {kResults, "Results", "Ctrl+Shift+R", ":/icons/list.svg"},
    {kInbox, "Inbox", "Ctrl+I", ":/icons/inbox.svg"},
    {kClients, "Clients", nullptr, ":/icons/handshake.svg"},
    {kProjectManager, "Project Manager", nullptr, ":/icons/briefcase.svg"},
    {kUsers, "Users", nullptr, ":/icons/users.svg"},
    {kMailTemplates, "E-Mail Templates", nullptr, ":/icons/mail.svg"},
    {kCandidateStatus, "Candidate Status", nullptr, ":/icons/badge-check.svg"},
    {kIndustries, "Industries", nullptr, ":/icons/factory.svg"},
    {kCountries, "Countries", nullptr, ":/icons/globe.svg"},
    {kStatesAndLocations, "States and Locations", nullptr, ":/icons/map-pin.svg"},
    {kEducationLevels, "Education Levels", nullptr, ":/icons/graduation-cap.svg"},
    {kEducationSubjects, "Education Subjects", nullptr, ":/icons/book-open.svg"},
    {kFirstNames, "First Names", nullptr, ":/icons/id-card.svg"},
    {kCompanies, "Companies", nullptr, ":/icons/building-2.svg"},
    {kTitles, "Titles", nullptr, ":/icons/tag.svg"},
    {kMasterSkills, "Master Skills", nullptr, ":/icons/award.svg"},
    {kPlannerManager, "Planner Manager", nullptr, ":/icons/calendar.svg"},
    // Edit
    {kAdd, "&Add", "Ins", nullptr},
    {kEdit, "E&dit", "Alt+E", nullptr},
    {kRemove, "&Remove", "Ctrl+Del", nullptr},
    {kRefresh, "R&efresh", "Shift+F5", nullptr},
    {kSearch, "Search", "Ctrl+F5", ":/icons/search.svg"},
    {kResetSof, "Reset SOF", nullptr, ":/icons/rotate-ccw.svg"},
    {kResumeRepair, "Resume Repair", nullptr, ":/icons/wrench.svg"},
    // View
    {kStyleOffice2003, "Microsoft Office 2003", nullptr, nullptr},
    {kStyleOfficeXp, "Microsoft Office XP", nullptr, nullptr},
    {kStyleVisualStudio2005, "Visual Studio.NET 2005", nullptr, nullptr},
    {kStatusBar, "&Status Bar", nullptr, nullptr},
    {kTaskPane, "Task Pane", nullptr, nullptr},
    {kCaptionBar, "Caption Bar", nullptr, nullptr},
    {kCalendarBar, "Calendar Bar", nullptr, nullptr},
    {kPropertiesBar, "Properties Bar", nullptr, nullptr},
    // Options
    {kSetup, "Setup", nullptr, ":/icons/settings.svg"},
    {kShowTextLabels, "Show Text Labels", nullptr, nullptr},
    // Help
    {kHelpTopics, "Help Topics", "Ctrl+Alt+H", ":/icons/circle-question-mark.svg"},
    {kBugReport, "Bug Report ", nullptr, nullptr},
    {kInformationRequest, "Information Request", nullptr, nullptr},
    {kAbout, "&About Hirobe...", nullptr, nullptr},
    // Reached by keys only
    {kAddSynonymAbbreviation, "Add synonym Abbreviation", "Num++", nullptr},
    {kCopy, "Copy", "Ctrl+C", nullptr},
    {kCut, "Cut", "Ctrl+X", nullptr},
    {kPaste, "Paste", "Ctrl+V", nullptr},
    {kUndo, "Undo", "Ctrl+Z", nullptr},
    {kRedo, "Redo", "Ctrl+Y", nullptr},
    {kNextPane, "Next Pane", "F6", nullptr},
    {kPreviousPane, "Previous Pane", "Shift+F6", nullptr},
    // Toolbars and their drop-down menus
    {kReports, "Reports", nullptr, ":/icons/chart-column.svg"},
    {kDatabaseStatistics, "Database statistics", nullptr, nullptr},
    {kRecruitersStatistics, "Recruiters statistics", nullptr, nullptr},
    {kCandidatesReport, "Candidates", nullptr, nullptr},
    {kResumeReport, "Resume Report", nullptr, nullptr},
    {kFirstCandidate, "Go to first candidate", nullptr, ":/icons/chevrons-left.svg"},
    {kPreviousCandidate, "Go to previous candidate", nullptr, ":/icons/chevron-left.svg"},
    {kNextCandidate, "Go to next candidate", nullptr, ":/icons/chevron-right.svg"},
    {kLastCandidate, "Go to last candidate", nullptr, ":/icons/chevrons-right.svg"},
    {kExport, "Export", nullptr, ":/icons/file-output.svg"},
    {kPlannerNew, "New", nullptr, ":/icons/calendar-plus.svg"},
    {kPlannerDelete, "Delete", nullptr, ":/icons/trash-2.svg"},
    {kPlannerToday, "Today", nullptr, ":/icons/calendar-check.svg"},
    {kDayView, "Day view", nullptr, ":/icons/calendar-days.svg"},
    {kWorkWeekView, "Work Week view", nullptr, ":/icons/calendar-range.svg"},
    {kWeekView, "Week view", nullptr, ":/icons/columns-3.svg"},
    {kMonthView, "Month view", nullptr, ":/icons/calendar.svg"},
    {kNewAppointment, "New &Appointment", nullptr, nullptr},
    {kNewAllDayEvent, "New All Day &Event", nullptr, nullptr},
    {kNewRecurringAppointment, "New Recurring A&ppointment", nullptr, nullptr},
    {kNewRecurringEvent, "New Recurring E&vent", nullptr, nullptr},
};

}  // namespace

// The span views the static array itself, without a copy, so its entries may be kept by pointer or
// reference. No key text occurs twice in the table; a new entry has to keep that, because Qt
// treats one sequence bound to two active shortcuts as ambiguous and does not trigger them in the
// normal way. Key and icon may be null and must be tested before use, while the text is set in
// each entry.
std::span<const CommandEntry> CCommandTable::All() { return kCommands; }

// Scans from the front and compares ids, so the time grows with the table, and the first entry
// would win if an id were listed twice. For example, 32927 (kDayView) walks past the menu entries
// and the earlier toolbar ones and gives the entry "Day view", whose key is null.
const CommandEntry* CCommandTable::Find(int id) {
  // The loop variable has to be a reference: the address returned below must be that of the array
  // element, not of a copy that dies with the loop pass.
  for (const CommandEntry& entry : kCommands)
    if (entry.id == id) return &entry;
  // An unknown id is an ordinary outcome, so callers have to test for null before they read the
  // text or the key.
  return nullptr;
}
