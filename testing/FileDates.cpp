/*
 * Reads and sets a file's modification day, both in local time, so a date set here reads back as
 * the same day.
 */
#include "testing/FileDates.h"

#include <sys/stat.h>
#include <utime.h>

#include <ctime>

std::string FileDate(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return "";
  std::tm local{};
  localtime_r(&status.st_mtime, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%y", &local);
  return text;
}

bool SetFileDate(const std::string& path, int year, int month, int day) {
  std::tm noon{};
  // tm counts years from 1900 and months from 0: 2024 and 3 become 124 and 2.
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const time_t when = mktime(&noon);
  const utimbuf times{when, when};
  return utime(path.c_str(), &times) == 0;
}
