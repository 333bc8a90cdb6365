/*
 * Gives each command a distinct compile-time number, so that separate parts of the client can name
 * the same command by value. CommandRights.cpp builds its barred lists from these constants, and
 * IsCommandPermitted searches for the number there. A command in neither list is permitted at
 * every access level, so a new one that needs a restriction has to be added there too. Two
 * commands with one number would share their rights.
 */
#pragma once
// The client's command ids. Menus, toolbars, the tasks pane, keys and rights
// all name a command by its id; each id is one action of the main frame.

namespace cmd {

// File
inline constexpr int kNewResume = 32980;
// Nearly all the ids are above 32767 and would turn negative in a signed 16-bit variable, so keep
// them in an int.
inline constexpr int kOpen = 32883;
inline constexpr int kSave = 32838;
inline constexpr int kSendEmail = 32900;
inline constexpr int kReply = 32977;
inline constexpr int kReplyToAll = 32903;
inline constexpr int kPrintResume = 32885;
inline constexpr int kImport = 32904;
inline constexpr int kExit = 57665;

// Pages
inline constexpr int kMain = 32843;
inline constexpr int kSetsOfFilters = 32878;
inline constexpr int kResults = 32879;
inline constexpr int kInbox = 32880;
// This and kProjectManager are open to access levels 0 and 1; level 2, or any other value, is
// barred from them.
inline constexpr int kClients = 32881;
inline constexpr int kProjectManager = 32882;
// From here to kMasterSkills only access level 0 is permitted; a manager, level 1, is barred as
// well.
inline constexpr int kUsers = 32851;
inline constexpr int kMailTemplates = 32852;
inline constexpr int kCandidateStatus = 32965;
inline constexpr int kIndustries = 32841;
inline constexpr int kCountries = 32860;
inline constexpr int kStatesAndLocations = 32857;
inline constexpr int kEducationLevels = 32863;
inline constexpr int kEducationSubjects = 32862;
inline constexpr int kFirstNames = 32861;
inline constexpr int kCompanies = 32864;
inline constexpr int kTitles = 32865;
inline constexpr int kMasterSkills = 32866;
// In neither barred list, so open to every level.
inline constexpr int kPlannerManager = 32958;

// Edit
inline constexpr int kAdd = 32835;
inline constexpr int kEdit = 32836;
inline constexpr int kRemove = 32837;
inline constexpr int kRefresh = 32839;
inline constexpr int kSearch = 32884;
inline constexpr int kResetSof = 32854;
inline constexpr int kResumeRepair = 32911;
inline constexpr int kAddSynonymAbbreviation = 32844;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;

// View
inline constexpr int kStyleOffice2003 = 32895;
inline constexpr int kStyleOfficeXp = 32896;
inline constexpr int kStyleVisualStudio2005 = 32898;
inline constexpr int kToolbarsPlaceholder = 32771;
inline constexpr int kStatusBar = 59393;
inline constexpr int kTaskPane = 32827;
inline constexpr int kCaptionBar = 32816;
inline constexpr int kCalendarBar = 32951;
inline constexpr int kPropertiesBar = 32952;

// Options
inline constexpr int kSetup = 32855;
inline constexpr int kShowTextLabels = 32893;

// Help and reports
inline constexpr int kHelpTopics = 126;
// The reports and statistics below are not barred for any level either.
inline constexpr int kBugReport = 32858;
inline constexpr int kInformationRequest = 32859;
inline constexpr int kAbout = 57664;
inline constexpr int kReports = 32959;
inline constexpr int kDatabaseStatistics = 32963;
inline constexpr int kRecruitersStatistics = 32964;
inline constexpr int kCandidatesReport = 32961;
inline constexpr int kResumeReport = 32962;

// Planner
inline constexpr int kNewAppointment = 32943;
inline constexpr int kNewAllDayEvent = 32934;
inline constexpr int kNewRecurringAppointment = 32932;
inline constexpr int kNewRecurringEvent = 32935;

}  // namespace cmd
