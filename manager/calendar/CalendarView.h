#pragma once
// The calendar page: the logged-on user's appointments in a planner (day,
// work week, week and month views). New, open, move, resize, cut, copy,
// paste and delete go through the appointment book, which saves the user's
// calendar file on every change. The planner options record decides the
// look; the view writes back what the user changes here (view type, end
// times, clocks, weekends) and announces it for the options bar.

#include <QDate>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "manager/calendar/Appointment.h"
#include "manager/controls/PageView.h"

class CAppointmentBook;
class CCalendarBar;
class CPlannerOptionsBar;
class CCalendarItems;
class CManagerDoc;
class CPlannerFile;
class CPlannerOptions;
class PlannerView;
class QMenu;
struct PlannerHit;
struct PlannerItemChange;

class CCalendarView : public CPageView {
  Q_OBJECT

 public:
  // The view's own commands (the toolbar's are in CommandTable.h).
  static constexpr int kNewAppointmentCommand = 32931;
  static constexpr int kOpenCommand = 32933;
  static constexpr int kGoToDateCommand = 32936;
  static constexpr int kGoToThisDayCommand = 32937;
  static constexpr int kShowEndTimeCommand = 32938;
  static constexpr int kTimeAsClocksCommand = 32939;
  static constexpr int kCompressWeekendCommand = 32940;
  // The time scales, in the order of the record's TimeScale.
  static constexpr int kTimeScales[] = {60, 30, 20, 15, 10, 6, 5};

  // The calendar file of the logged-on user.
  explicit CCalendarView(CPlannerOptions& options, QWidget* parent = nullptr);
  // The calendar file at `filePath`.
  CCalendarView(CPlannerOptions& options, const QString& filePath, QWidget* parent = nullptr);
  ~CCalendarView() override;

  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;
  // Whether a command applies now, and its check mark.
  bool IsCommandEnabled(int command) const;
  bool IsCommandChecked(int command) const;

  // Applies the options record to the planner; `redraw` repaints at once.
  void ApplyOptions(bool redraw);
  // Shows the days [first, last] (the document's range).
  void SetDateRange(const QDate& first, const QDate& last);
  // Shows `appointments` as the whole calendar (see CAppointmentBook::Replace).
  void ReplaceAppointments(std::vector<CAppointment> appointments);

  // The menu for a right click on `hit`; null where none belongs. Remembers
  // the day clicked for "Go to This Day".
  std::unique_ptr<QMenu> MakeContextMenu(const PlannerHit& hit);

  // Makes the view one of `doc`'s and links it with the bars around it: the
  // options bar's changes are applied to the document's views and to the
  // calendar bar, the view's changes shown in the options bar, and the days
  // the view shows marked in the calendar bar. The calendar bar's choice of
  // days goes to the document's range through whoever owns the document.
  static void BindBars(CManagerDoc& doc, CCalendarView& view, CCalendarBar& calendarBar,
                       CPlannerOptionsBar& optionsBar);
  // What follows a change of the options record (the options bar's or the
  // view's): with `apply`, the document's views and the calendar bar take
  // the record; else the options bar shows it again. Either way the
  // planner's tooltips keep their width.
  void UpdatePlannerOptions(bool apply);
  // The widest a planner tooltip's text is.
  static constexpr int kToolTipWidth = 150;

  PlannerView* Planner() const { return planner_; }
  const CAppointmentBook& Book() const { return *book_; }
  const CCalendarItems& Items() const { return *items_; }

 signals:
  // The view changed the options record; the options bar shows it again.
  void OptionsChanged();
  // The planner shows other days; the calendar bar marks them.
  void DaysShown(const QDate& first, const QDate& last);

 private:
  void Build(const QString& filePath);
  void Connect();
  void OpenBook();
  // Opens the edit dialog on an item (none: a new appointment from the
  // selection) and stores what it gives back.
  void EditAppointment(std::optional<qint64> itemId, bool allDay, bool recurring);
  CAppointment NewFromSelection(bool allDay) const;
  void NewAppointment(bool allDay, bool recurring);
  void OpenSelected();
  void ApplyChange(const PlannerItemChange& change);
  void Delete(const QList<qint64>& ids);
  // Removes an appointment as shown; an occurrence first asks whether it or
  // its whole series goes. False when that question was cancelled.
  bool RemoveShown(const CAppointment& shown);
  void Copy(const QList<qint64>& ids);
  void Paste(const QDateTime& start, bool byDays);
  void GoToThisDay();
  void GoToDate();
  void SetViewType(int type);
  void SetTimeScale(int index);
  void ToggleWeekOrMonthFlag(int command);
  void AddNewItemCommands(QMenu& menu);
  void AddEditSubmenu(QMenu& menu);
  void AddCommand(QMenu& menu, const QString& text, int command);
  void AfterChange();

  CPlannerOptions& options_;
  std::unique_ptr<CPlannerFile> file_;
  std::unique_ptr<CAppointmentBook> book_;
  std::unique_ptr<CCalendarItems> items_;
  PlannerView* planner_ = nullptr;
  QDate rememberedDate_;
  std::vector<CAppointment> clipboard_;
  bool applyingOptions_ = false;
  // Set by BindBars.
  QPointer<CManagerDoc> doc_;
  QPointer<CCalendarBar> calendarBar_;
  QPointer<CPlannerOptionsBar> optionsBar_;
};
