/*
 * Ties the options record to a property grid in both directions. The constructor lets Build create
 * the rows and ShowAll fill them, and only then connects PropertyChanged, so the first filling is
 * not taken for a user's change. From then on each change reaches Store, which copies that one row
 * into the record and tells whether OptionsChanged is to be emitted. The record is held by
 * reference and must outlive the bar.
 */
#include "manager/calendar/PlannerOptionsBar.h"

#include <QLocale>
#include <QVBoxLayout>

#include "manager/calendar/PlannerColours.h"
#include "manager/calendar/PlannerOptions.h"
#include "manager/calendar/WorkingHours.h"
#include "ui/PropertyGrid.h"

namespace {

// The position in the list is the stored Type, so the order is part of the saved settings.
const QStringList kViewNames = {"Day", "Work Week", "Week", "Month"};
// Store compares the chosen text with "Default", so renaming that entry means changing the
// comparison too.
const QStringList kDefaultCustom = {"Default", "Custom"};
const QStringList kToolTipChoices = {"No", "Default", "Custom"};
// TimeScale holds the position in this list, not the number shown: "15" is stored as 3.
const QStringList kTimeScaleNames = {"60", "30", "20", "15", "10", "6", "5"};

QStringList FirstDays() {
  // Sunday first: entry k + 1 stands for the stored value k.
  QStringList days = {"System default"};
  const QLocale locale;
  // QLocale counts Monday as 1 and Sunday as 7, so Sunday is fetched on its own to come first.
  days << locale.dayName(7);
  for (int day = 1; day <= 6; ++day) days << locale.dayName(day);
  return days;
}

}  // namespace

CPlannerOptionsBar::CPlannerOptionsBar(CPlannerOptions& options, QWidget* parent)
    : QWidget(parent), options_(options), grid_(new PropertyGrid(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(grid_);
  Build();
  ShowAll();
  connect(grid_, &PropertyGrid::PropertyChanged, this, [this](int property) {
    if (Store(property)) emit OptionsChanged();
  });
}

QList<QColor> CPlannerOptionsBar::BackgroundColours() {
  QList<QColor> colours;
  for (int colour : CPlannerColours::kBackground) colours << CPlannerColours::ToColor(colour);
  return colours;
}

void CPlannerOptionsBar::Build() {
  grid_->AddList(kView, "View", "Modify type", kViewNames);
  grid_->AddColours(kBackColor, "Background color", "Modify background color", BackgroundColours(), "Default");
  grid_->AddList(kImages, "Images", "Modify images", kDefaultCustom);
  grid_->AddList(kClockIcons, "Clock icons", "Modify clock icons", kDefaultCustom);
  grid_->AddList(kToolTips, "Show ToolTips", "Enable or disable ToolTips", kToolTipChoices);
  // The returned item is the parent for the rows that belong under it; "Working interval" is
  // itself a child of "Work week".
  QTreeWidgetItem* work = grid_->AddGroup("Work week");
  grid_->AddList(kFirstDay, "First day of week", "Modify first day of week", FirstDays(), false, work);
  QTreeWidgetItem* interval = grid_->AddGroup("Working interval", work);
  grid_->AddList(kStartTime, "Start time", "Start hour", CWorkingHours::Labels(), true, interval);
  grid_->AddList(kEndTime, "End time", "End time", CWorkingHours::Labels(), true, interval);
  QTreeWidgetItem* day = grid_->AddGroup("Day view");
  grid_->AddList(kTimeScale, "Time scale", "Modify time scale", kTimeScaleNames, false, day);
  QTreeWidgetItem* week = grid_->AddGroup("Week view");
  grid_->AddCheck(kWeekEndTime, "End time", "Show end time", week);
  grid_->AddCheck(kWeekClocks, "Time as clocks", "Show time as clocks", week);
  QTreeWidgetItem* month = grid_->AddGroup("Month view");
  grid_->AddCheck(kMonthEndTime, "End time", "Show end time", month);
  grid_->AddCheck(kMonthClocks, "Time as clocks", "Show time as clocks", month);
  grid_->AddCheck(kCompressWeekend, "Compress weekend", "Compress weekend days", month);
  QTreeWidgetItem* calendar = grid_->AddGroup("Calendar");
  grid_->AddCheck(kWeekNumbers, "Week numbers", "Show week numbers", calendar);
  grid_->AddCheck(kGradientFill, "Gradient fill", "Enable gradient fill", calendar);
}

void CPlannerOptionsBar::ShowAll() {
  UpdateProperties();
  // The stored -1 (system default) selects entry 0, and Monday, stored as 1, selects entry 2.
  grid_->SetIndex(kFirstDay, options_.FirstDayOfWeek + 1);
  grid_->SetIndex(kStartTime, CWorkingHours::LabelIndexOf(options_.HourFirst));
  grid_->SetIndex(kEndTime, CWorkingHours::LabelIndexOf(options_.HourLast));
  grid_->SetChecked(kWeekNumbers, options_.WeekNumbers != 0);
  grid_->SetChecked(kGradientFill, options_.GradientFill != 0);
}

void CPlannerOptionsBar::UpdateProperties() {
  grid_->SetIndex(kView, options_.Type);
  grid_->SetColour(kBackColor, CPlannerColours::ToColor(options_.BackColor));
  // Flag and position run opposite ways: a set flag shows "Default", which is entry 0.
  grid_->SetIndex(kImages, options_.DefaultImages ? 0 : 1);
  grid_->SetIndex(kClockIcons, options_.DefaultClockIcons ? 0 : 1);
  // A stored number outside the three choices shows the nearest one; the record itself keeps its
  // value.
  grid_->SetIndex(kToolTips, std::clamp(options_.ShowToolTip, 0, 2));
  grid_->SetIndex(kTimeScale, options_.TimeScale);
  grid_->SetChecked(kWeekEndTime, options_.WeekDrawTimeFinish != 0);
  grid_->SetChecked(kWeekClocks, options_.WeekDrawTimeIcons != 0);
  grid_->SetChecked(kMonthEndTime, options_.MonthDrawTimeFinish != 0);
  grid_->SetChecked(kMonthClocks, options_.MonthDrawTimeIcons != 0);
  grid_->SetChecked(kCompressWeekend, options_.CompressWeekend != 0);
}

bool CPlannerOptionsBar::Store(int property) {
  const int index = grid_->Index(property);
  // A negative index means that no entry is selected, and the field then keeps its value.
  const auto storeIndex = [index](int& field, int offset = 0) {
    if (index >= 0) field = index + offset;
  };
  // The mark is set only when the flag really changes, so choosing the same entry again asks
  // nothing of the calendar view. It is not cleared here, because the view consumes it.
  const auto storeDefault = [this, property](int& flag, int& changedMark) {
    const int chosen = grid_->Text(property) == "Default" ? 1 : 0;
    if (chosen != flag) changedMark = 1;
    flag = chosen;
  };
  const auto check = [this, property](int& flag) { flag = grid_->Checked(property) ? 1 : 0; };
  switch (property) {
    case kView:
      storeIndex(options_.Type);
      break;
    case kBackColor:
      options_.BackColor = CPlannerColours::FromColor(grid_->Colour(kBackColor));
      break;
    case kImages:
      storeDefault(options_.DefaultImages, options_.ImagesChanged);
      break;
    case kClockIcons:
      storeDefault(options_.DefaultClockIcons, options_.ClockIconsChanged);
      break;
    case kToolTips:
      storeIndex(options_.ShowToolTip);
      break;
    case kFirstDay:
      // Undoes the shift made in ShowAll: entry 0 becomes -1 and entry 2 becomes 1, Monday.
      storeIndex(options_.FirstDayOfWeek, -1);
      break;
    case kTimeScale:
      storeIndex(options_.TimeScale);
      break;
    case kStartTime:
      // The new start is judged against the present end. An empty result means it was refused: the
      // record stays unchanged, the row gets the old hour back, and false keeps OptionsChanged
      // from being emitted.
      if (const auto first = CWorkingHours::ChooseFirst(grid_->Text(kStartTime), options_.HourLast)) {
        options_.HourFirst = *first;
        break;
      }
      grid_->SetIndex(kStartTime, CWorkingHours::LabelIndexOf(options_.HourFirst));
      return false;
    case kEndTime:
      // The mirror case: the new end is judged against the present start, so the two hours are
      // checked as a pair whichever one is edited.
      if (const auto last = CWorkingHours::ChooseLast(grid_->Text(kEndTime), options_.HourFirst)) {
        options_.HourLast = *last;
        break;
      }
      grid_->SetIndex(kEndTime, CWorkingHours::LabelIndexOf(options_.HourLast));
      return false;
    case kWeekEndTime:
      check(options_.WeekDrawTimeFinish);
      break;
    case kWeekClocks:
      check(options_.WeekDrawTimeIcons);
      break;
    case kMonthEndTime:
      check(options_.MonthDrawTimeFinish);
      break;
    case kMonthClocks:
      check(options_.MonthDrawTimeIcons);
      break;
    case kCompressWeekend:
      check(options_.CompressWeekend);
      break;
    case kGradientFill:
      check(options_.GradientFill);
      break;
    case kWeekNumbers:
      check(options_.WeekNumbers);
      break;
    // A number without a field here changes nothing, so nothing is announced.
    default:
      return false;
  }
  return true;
}
