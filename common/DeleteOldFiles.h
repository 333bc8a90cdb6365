#pragma once
// Clean-up of old files in one folder, used by the daily log.

#include <ctime>
#include <string>

// How a file's last-write time is taken before it is compared with now: cut
// to the hour in local time (the client's daily log) or to the second (the
// server's "Clean old log files").
enum class LastWriteRounding { kHour, kSecond };

// Deletes the regular files in folder whose names match mask (a glob such as
// "*.log", letter case ignored) and whose last-write time, taken as rounding
// says, lies more than days × 24 hours away from now (before or after). So 0
// days deletes every matching file but those whose time equals now. Sub-folders
// and the file keepPath (folder + '/' + name, compared without regard to letter
// case) are never touched. Read-only files are made writable first. Files that
// cannot be examined or deleted stay where they are; nothing is reported.
void DeleteOldFiles(const std::string& folder, const std::string& mask, const std::string& keepPath, int days,
                    std::time_t now = std::time(nullptr), LastWriteRounding rounding = LastWriteRounding::kHour);
