#pragma once
// A file's modification day as the version texts give it, and setting it.

#include <string>

// The day the file was last written, local time, "MM/DD/YY".
std::string FileDate(const std::string& path);

// Dates the file at noon of that day, local time; false when it cannot.
bool SetFileDate(const std::string& path, int year, int month, int day);
