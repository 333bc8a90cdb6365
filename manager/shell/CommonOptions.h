#pragma once
// CCommonOptions: the values of the setup sheet's "General" page, how they
// are read from the registry (with the defaults the page shows for missing
// ones), which ranges they must keep, and how they are stored. Years keep
// their decimals: a stored 0.5 shows and stays 0.5.

#include <optional>
#include <string>

struct CommonOptionValues {
  int searchFormByDefault = 0;
  int confirmRemove = 1;
  int autoCleanLog = 0;
  int displayInternalMsg = 1;
  int useWord = 0;
  int keepLogDays = 7;
  int maxSalary = 100000;
  int stepSalary = 1000;
  double maxYears = 80;
  double stepYears = 1;

  bool operator==(const CommonOptionValues&) const = default;
};

// A value outside its range: the field it came from and the message.
struct OptionRefusal {
  std::string field;
  std::string message;

  bool operator==(const OptionRefusal&) const = default;
};

class CCommonOptions {
 public:
  static constexpr int kMinKeepDays = 1;
  static constexpr int kMaxKeepDays = 3650;

  // From the registry; a keep-days, salary or year value of 0 (never
  // stored) gives the page's default.
  static CommonOptionValues Load();
  // The first value outside its range, in the page's order: years step,
  // years maximum, salary step, salary maximum, keep days.
  static std::optional<OptionRefusal> Check(const CommonOptionValues& values);
  // The keep-days range alone (the clean-up button checks just that one).
  static std::optional<OptionRefusal> CheckKeepDays(int days);
  // Writes every value, and gives the program's log its keep days and
  // auto clean. The values must have passed Check.
  static void Store(const CommonOptionValues& values);

  static std::string IntegerRangeText(int low, int high);
  static std::string NumberRangeText(double low, double high);
};
