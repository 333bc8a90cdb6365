/*
 * Fixes the spelling of registry key paths and value names as constants, grouped by the key that
 * holds them. A program passes a path to CRegistrySettings and then a value name to its reads and
 * writes. That class keeps the path pointer without copying the text, which works here because
 * string literals live as long as the program. Changing a text makes programs look for another
 * value, so what is already stored under the old one is no longer found.
 */
#pragma once
// Registry key paths and value names shared by the engine, the client, the
// server and the setup programs, so that every program names a value alike.
// All keys live under HKEY_CURRENT_USER.

namespace settings {

// Key paths.
inline constexpr const char* kKeyDatabase = "Software\\Zelt Software\\Manager\\Database";
// No value names for this key or for kKeyGridSof are listed below.
inline constexpr const char* kKeySettings = "Software\\Zelt Software\\Manager\\Settings";
inline constexpr const char* kKeyGridSof = "Software\\Zelt Software\\Manager\\Grid\\Sof";
// Lies outside the branch that the other paths share, so code that copies or removes that branch
// does not reach it.
inline constexpr const char* kKeyEnvironment = "Software\\WYInstallShield\\Environment";
inline constexpr const char* kKeyOptions = "Software\\Zelt Software\\Manager\\Options";

// Under kKeyDatabase.
inline constexpr const char* kDatabase = "Database";
// Read with GetTimeout, which accepts 1 to 50 and otherwise gives 30.
inline constexpr const char* kTimeout = "Timeout";
inline constexpr const char* kCommandTimeout = "CommandTimeout";  // not in the original key: our statement time-out
inline constexpr const char* kSqlServer = "SqlServer";
inline constexpr const char* kLoginSql = "LoginSql";
inline constexpr const char* kCurrentUser = "CurrentUser";
// This value and kSqlPwd hold scrambled text: use GetCurrentPwd and GetSqlPwd with their setters,
// not the plain string calls.
inline constexpr const char* kCurrentPwd = "CurrentPwd";
inline constexpr const char* kSqlPwd = "SqlPwd";
inline constexpr const char* kRemember = "Remember";
inline constexpr const char* kFirst = "First";
inline constexpr const char* kAuthentication = "Authentication";

// Under kKeyEnvironment.
inline constexpr const char* kComputerName = "ComputerName";
inline constexpr const char* kCheckConnect = "KVZQ_Check_Connect";
// The spaces and capitals are part of the stored name.
inline constexpr const char* kResultInstallDatabase = "Result Install database";
inline constexpr const char* kResultStartService = "Result Start Service";

// Under kKeyOptions (the client's options).
inline constexpr const char* kHideToolbarText = "Hide toolbar text";
// The read chosen decides what a missing value means: GetFlag gives 1, GetDword 0, GetString an
// empty text. Programs sharing a name should therefore read it with the same call, or they will
// disagree until it is first written.
inline constexpr const char* kVisualStyle = "Visual Style";
inline constexpr const char* kImportWord = "Import word";
inline constexpr const char* kImportHtml = "Import html";
inline constexpr const char* kImportText = "Import text";
inline constexpr const char* kImportPdf = "Import pdf";
inline constexpr const char* kSourceImport = "Source import";
inline constexpr const char* kLastBrowseFolder = "Last browse folder";
inline constexpr const char* kImportLogin = "Import login";
inline constexpr const char* kImportPwd = "Import Pwd";
inline constexpr const char* kImportOdbcSource = "Import ODBC source";
inline constexpr const char* kImportTable = "Import table";
// Capitals follow no single pattern in this group, so use the constant rather than typing the name
// again.
inline constexpr const char* kImportField = "Import Field";
inline constexpr const char* kSkillTextColor = "Skill Text color";
inline constexpr const char* kSkillBackColor = "Skill Back color";
inline constexpr const char* kKeyTextColor = "Key Text color";
inline constexpr const char* kKeyBackColor = "Key Back color";
inline constexpr const char* kSelectResumeKey = "Select resume key";
inline constexpr const char* kSelectResumeSkill = "Select resume skill";
inline constexpr const char* kSelectResumeMatchCase = "Select resume match case";
inline constexpr const char* kSelectResumeWholeWord = "Select resume whole word";
inline constexpr const char* kColorEvenText = "Color even text";
inline constexpr const char* kColorEvenBack = "Color even back";
inline constexpr const char* kColorOddText = "Color odd text";
inline constexpr const char* kColorOddBack = "Color odd back";
inline constexpr const char* kDelim = "Delim";
inline constexpr const char* kDelimOther = "Delim Other";
inline constexpr const char* kReportDateFrom = "Report date from";
inline constexpr const char* kReportDateTo = "Report date to";
inline constexpr const char* kReportAnyDate = "Report any date";
inline constexpr const char* kSearchFormByDefault = "Search form by default";  // the client only
inline constexpr const char* kDisplayInternalMsg = "Display internal msg";
inline constexpr const char* kShowCalendarPropertyBar = "Show Calendar property Bar";
inline constexpr const char* kIncludeSubfolders = "Include Subfolders";
inline constexpr const char* kUseMsWordForConversion = "Use MS Word for conversion";

}  // namespace settings
