#pragma once
// The user's on/off options that several forms read. Each call reads the
// registry afresh; a missing value gives its default.

// "Display internal msg" of the Options key: 1 when missing.
int GetDisplayInternalMsg();
// "Search form by default" of the Options key: 0 when missing.
int GetSearchFormByDefault();
// "Auto clean log" of the profile section "Database": 0 when missing.
int GetAutoCleanLog();
// "Keep log" (days) of the profile section "Database": 0 when missing.
int GetKeepLogDays();
