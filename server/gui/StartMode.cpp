/*
 * Picks the start mode by tests in order, the first match winning, so the option or a windowless
 * Qt platform counts even where a display is set.
 */
#include "server/gui/StartMode.h"

#include <algorithm>

StartMode ChooseStartMode(const std::vector<std::string>& arguments,
                          const std::function<std::string(const char*)>& variable) {
  if (std::find(arguments.begin(), arguments.end(), kHeadlessOption) != arguments.end()) return StartMode::kHeadless;
  const std::string platform = variable("QT_QPA_PLATFORM");
  // "offscreen:fontengine=freetype" and the like name their platform first.
  const std::string platformName = platform.substr(0, platform.find(':'));
  if (platformName == "offscreen" || platformName == "minimal") return StartMode::kHeadless;
  if (variable("DISPLAY").empty() && variable("WAYLAND_DISPLAY").empty()) return StartMode::kHeadless;
  return StartMode::kWindows;
}
