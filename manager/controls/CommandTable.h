#pragma once
// Every command of the main window's menus, toolbars, keys and tasks: its
// text (without a key label: the menu shows the key really bound) and key.
// Plain data, no windows.

#include <span>

// Commands of the toolbars and drop-down menus that the menus do not carry.
namespace cmd::toolbar {
inline constexpr int kFirstCandidate = 32906;
inline constexpr int kPreviousCandidate = 32907;
inline constexpr int kNextCandidate = 32908;
inline constexpr int kLastCandidate = 32909;
inline constexpr int kExport = 214;
inline constexpr int kPlannerNew = 32924;
inline constexpr int kPlannerDelete = 32925;
inline constexpr int kPlannerToday = 32926;
inline constexpr int kDayView = 32927;
inline constexpr int kWorkWeekView = 32928;
inline constexpr int kWeekView = 32929;
inline constexpr int kMonthView = 32930;
}  // namespace cmd::toolbar

struct CommandEntry {
  int id;
  const char* text;  // with its "&" mnemonic, as the menu shows it
  const char* key;   // Qt's portable key text; null when no key is bound
  const char* icon;  // resource path; null when the command has none
};

class CCommandTable {
 public:
  static std::span<const CommandEntry> All();
  // The entry of an id; null for an id the main window does not know.
  static const CommandEntry* Find(int id);
};
