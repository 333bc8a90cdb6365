#pragma once
// Whether KVServer opens its windows or runs without them: "--headless" on
// the command line, or no display (neither DISPLAY nor WAYLAND_DISPLAY set),
// or one of Qt's platforms that show nothing (QT_QPA_PLATFORM offscreen or
// minimal) runs it without windows.

#include <functional>
#include <string>
#include <vector>

enum class StartMode { kWindows, kHeadless };

inline constexpr const char* kHeadlessOption = "--headless";

// `variable` gives an environment variable's value ("" when unset).
StartMode ChooseStartMode(const std::vector<std::string>& arguments,
                          const std::function<std::string(const char*)>& variable);
