#pragma once
// Local times as text, in strftime formats.

#include <ctime>
#include <string>

// `local` in a strftime format; at most 127 bytes of text (longer gives "").
std::string TimeText(const std::tm& local, const char* format);

// The local time `when` (by default now) in a strftime format, as TimeText.
std::string LocalTimeText(const char* format, std::time_t when = std::time(nullptr));
