#pragma once
// Clean-up of old files in one folder, used by the daily log.

#include <ctime>
#include <string>

// Deletes the regular files in folder whose names match mask (a glob such as
// "*.log", letter case ignored) and whose last-write time, truncated to the
// hour in local time, lies more than days × 24 hours away from now (before or
// after). Sub-folders and the file keepPath (folder + '/' + name, compared
// without regard to letter case) are never touched. days < 1 deletes nothing.
// Read-only files are made writable first. Files that cannot be examined or
// deleted stay where they are; nothing is reported.
void DeleteOldFiles(const std::string& folder, const std::string& mask, const std::string& keepPath, int days,
                    std::time_t now = std::time(nullptr));
