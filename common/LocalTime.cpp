/*
 * Formats times in a fixed buffer; strftime returns 0 when the text does not fit, giving "".
 */
#include "common/LocalTime.h"

std::string TimeText(const std::tm& local, const char* format) {
  char text[128];
  return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::string LocalTimeText(const char* format, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return TimeText(local, format);
}
