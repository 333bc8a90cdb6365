/*
 * Runs the calendar page: it joins the appointment book, the item source and the planner widget,
 * and carries out the planner's requests and the program's commands. An edit goes from an item id
 * through Resolve to a copy of the appointment, then into the book, and ends in AfterChange, which
 * redraws and reports a failed save. The options record is shared with the bars: ApplyOptions
 * brings it to the planner, while changes made here are written to it and announced with
 * OptionsChanged. BindBars must run before those announcements reach the bars.
 */
#include "manager/calendar/CalendarView.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "manager/calendar/AppointmentBook.h"
#include "manager/calendar/AppointmentColours.h"
#include "manager/calendar/AppointmentDlg.h"
#include "manager/calendar/CalendarBar.h"
#include "manager/calendar/CalendarItems.h"
#include "manager/calendar/GoToDateDlg.h"
#include "manager/calendar/ManagerDoc.h"
#include "manager/calendar/PlannerClockIcons.h"
#include "manager/calendar/PlannerColours.h"
#include "manager/calendar/PlannerFile.h"
#include "manager/calendar/PlannerOptions.h"
#include "manager/calendar/PlannerOptionsBar.h"
#include "manager/calendar/RecurrenceConfirmDlg.h"
#include "manager/calendar/WorkingHours.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/LoginInfo.h"
#include "ui/PlainText.h"
#include "ui/PlannerView.h"

namespace {

using namespace cmd::toolbar;

bool IsWeekOrMonth(PlannerViewType view) { return view == PlannerViewType::Week || view == PlannerViewType::Month; }

// The program's six appointment pictures: coloured tiles with a letter.
QList<QIcon> OwnImages() {
  const struct {
    QColor colour;
    QChar letter;
  } tiles[] = {{QColor(200, 0, 0), '!'},  {QColor(0, 120, 0), 'i'},   {QColor(128, 0, 128), 'P'},
               {QColor(0, 90, 200), 'M'}, {QColor(200, 120, 0), '?'}, {QColor(0, 140, 140), 'T'}};
  QList<QIcon> images;
  for (const auto& tile : tiles) {
    QPixmap pixmap(16, 16);
    // A new pixmap's content is undefined, so it is cleared before the tile with its round corners
    // is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(tile.colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(tile.letter));
    // The painter must let go of the pixmap before the icon takes a copy of it.
    painter.end();
    images << QIcon(pixmap);
  }
  return images;
}

// The standard pictures of the desktop style.
QList<QIcon> StyleImages() {
  QStyle* style = QApplication::style();
  // Six pictures, as many as OwnImages gives, because ApplyOptions exchanges one list for the
  // other while the appointments keep their image numbers.
  return {style->standardIcon(QStyle::SP_MessageBoxCritical), style->standardIcon(QStyle::SP_MessageBoxInformation),
          style->standardIcon(QStyle::SP_MessageBoxWarning),  style->standardIcon(QStyle::SP_FileDialogInfoView),
          style->standardIcon(QStyle::SP_MessageBoxQuestion), style->standardIcon(QStyle::SP_DialogYesButton)};
}

QList<QPixmap> OwnClockIcons() {
  // The strip holds the icons side by side, so icon 2 begins at x = 2 * kSize.
  const QImage strip = CPlannerClockIcons::Strip();
  QList<QPixmap> icons;
  for (int index = 0; index < CPlannerClockIcons::kCount; ++index)
    icons << QPixmap::fromImage(
        strip.copy(index * CPlannerClockIcons::kSize, 0, CPlannerClockIcons::kSize, CPlannerClockIcons::kSize));
  return icons;
}

}  // namespace

CCalendarView::CCalendarView(CPlannerOptions& options, QWidget* parent) : CPageView(parent), options_(options) {
  Build(CPlannerFile::PathForUser(int(gc_user.GetUserId())));
}

CCalendarView::CCalendarView(CPlannerOptions& options, const QString& filePath, QWidget* parent)
    : CPageView(parent), options_(options) {
  Build(filePath);
}

// Members are destroyed before the QWidget base deletes its children. Left to the base, the
// planner would still be alive when items_ is already gone.
CCalendarView::~CCalendarView() {
  // The planner asks the item source while it goes; it goes first.
  delete planner_;
}

// The order follows the dependencies: the book works on the file, the item source on the book, and
// the planner gets the source once the book is open. Signals are connected last, so nothing the
// planner reports during the set-up is taken for a user's action; BindBars fetches the shown days
// itself for that reason.
void CCalendarView::Build(const QString& filePath) {
  setObjectName("CalendarView");
  file_ = std::make_unique<CPlannerFile>(filePath);
  book_ = std::make_unique<CAppointmentBook>(file_.get());
  items_ = std::make_unique<CCalendarItems>(*book_);
  planner_ = new PlannerView(this);
  planner_->setObjectName("Planner");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(planner_);
  OpenBook();
  planner_->SetItemSource(items_.get());
  // Every look is applied once; afterwards only the marked choices change.
  options_.ImagesChanged = 1;
  options_.ClockIconsChanged = 1;
  ApplyOptions(false);
  planner_->SetDate(QDate::currentDate());
  Connect();
}

void CCalendarView::OpenBook() {
  // An empty text means that there is nothing to tell. The timer is bound to this view, so the
  // message is dropped if the view goes before it fires.
  const QString warning = book_->Open();
  if (warning.isEmpty()) return;
  // Told once the page stands, not while the main window builds it.
  QTimer::singleShot(0, this, [this, warning] { ShowPlainBox(this, QMessageBox::Warning, tr("Calendar"), warning); });
}

void CCalendarView::Connect() {
  connect(planner_, &PlannerView::ItemOpenRequested, this, [this](qint64 id) { EditAppointment(id, false, false); });
  connect(planner_, &PlannerView::NewItemRequested, this,
          [this](const QDateTime& start, const QDateTime& end, bool allDay) {
            // NewFromSelection reads the times from the planner's selection, so the requested
            // range has to be selected first.
            planner_->SetSelection(start, end, allDay);
            // An item requested in the planner's week or month view becomes an all-day event. The
            // New Appointment command passes false instead and can give a timed one there.
            EditAppointment(std::nullopt, allDay || IsWeekOrMonth(planner_->ViewType()), false);
          });
  connect(planner_, &PlannerView::ItemChanged, this, &CCalendarView::ApplyChange);
  connect(planner_, &PlannerView::DeleteRequested, this, &CCalendarView::Delete);
  connect(planner_, &PlannerView::CopyRequested, this, &CCalendarView::Copy);
  connect(planner_, &PlannerView::CutRequested, this, [this](const QList<qint64>& ids) {
    // The copy comes first, since a deleted item no longer resolves. If the user cancels the
    // question about an occurrence, its copy stays on the clipboard all the same.
    Copy(ids);
    Delete(ids);
  });
  connect(planner_, &PlannerView::PasteRequested, this,
          [this](const QDateTime& start, const QDateTime&, bool byDays) { Paste(start, byDays); });
  connect(planner_, &PlannerView::ItemSelectionChanged, this, &CPageView::CommandStatesChanged);
  connect(planner_, &PlannerView::ContextMenuRequested, this, [this](const PlannerHit& hit, const QPoint& at) {
    // No menu is made for places without commands, and then nothing is shown.
    if (std::unique_ptr<QMenu> menu = MakeContextMenu(hit)) menu->exec(at);
  });
  connect(planner_, &PlannerView::ViewChanged, this,
          [this](PlannerViewType view, const QDate& first, const QDate& last) {
            // While ApplyOptions runs, the view type comes from the record itself, so it is
            // neither written back nor announced as a change.
            if (!applyingOptions_ && options_.Type != int(view)) {
              options_.Type = int(view);
              emit OptionsChanged();
            }
            emit DaysShown(first, last);
            emit CommandStatesChanged();  // the view's own commands
          });
}

// Links the view with the two bars in both directions. A change in the options bar goes out to the
// document and the calendar bar (true); a change made in the view makes the options bar read the
// record again (false). Keeping the two apart stops a change from being sent back to where it came
// from.
void CCalendarView::BindBars(CManagerDoc& doc, CCalendarView& view, CCalendarBar& calendarBar,
                             CPlannerOptionsBar& optionsBar) {
  doc.AddView(&view);
  view.doc_ = &doc;
  view.calendarBar_ = &calendarBar;
  view.optionsBar_ = &optionsBar;
  connect(&optionsBar, &CPlannerOptionsBar::OptionsChanged, &view, [&view] { view.UpdatePlannerOptions(true); });
  connect(&view, &CCalendarView::OptionsChanged, &view, [&view] { view.UpdatePlannerOptions(false); });
  connect(&view, &CCalendarView::DaysShown, &calendarBar, &CCalendarBar::ShowDays);
  calendarBar.ApplyOptions(view.options_);
  view.UpdatePlannerOptions(false);
  // The planner has been showing days since Build, before DaysShown had a receiver, so the
  // calendar bar is given them here once.
  const QList<QDate> shown = view.planner_->ShownDays();
  if (!shown.isEmpty()) calendarBar.ShowDays(shown.front(), shown.back());
}

// With `apply` the record was changed from outside the view and is spread to the document and the
// calendar bar; without it the options bar alone catches up. Each partner is tested, so the call
// also works in a view that was not bound.
void CCalendarView::UpdatePlannerOptions(bool apply) {
  if (apply) {
    if (doc_) doc_->ApplyPlannerOptions();
    if (calendarBar_) calendarBar_->ApplyOptions(options_);
  } else if (optionsBar_) {
    optionsBar_->UpdateProperties();
  }
  PlannerView::SetMaxToolTipWidth(kToolTipWidth);
}

// The planner's commands, and the main window's edit commands, which act on
// the planner here: Add makes an appointment, Edit opens the selected one,
// Remove deletes the selection, Refresh redraws.
CommandState CCalendarView::StateOf(int command) const {
  // The set has to match the cases in OnCommand. IsCommandEnabled answers true for numbers it does
  // not know, so without this test foreign commands would be shown as runnable here.
  static const std::set<int> kCommands = {kPlannerNew,
                                          kNewAppointmentCommand,
                                          cmd::kNewAppointment,
                                          cmd::kNewAllDayEvent,
                                          cmd::kNewRecurringAppointment,
                                          cmd::kNewRecurringEvent,
                                          kDayView,
                                          kWorkWeekView,
                                          kWeekView,
                                          kMonthView,
                                          kPlannerToday,
                                          kOpenCommand,
                                          kPlannerDelete,
                                          kGoToThisDayCommand,
                                          kGoToDateCommand,
                                          kShowEndTimeCommand,
                                          kTimeAsClocksCommand,
                                          kCompressWeekendCommand,
                                          cmd::kAdd,
                                          cmd::kEdit,
                                          cmd::kRemove,
                                          cmd::kRefresh,
                                          cmd::kCut,
                                          cmd::kCopy,
                                          cmd::kPaste};
  if (!kCommands.count(command)) return {};
  return CommandState::Runs(IsCommandEnabled(command), IsCommandChecked(command));
}

bool CCalendarView::OnCommand(int command) {
  // A disabled command counts as handled: it does nothing, and the caller gets true. False is
  // returned just for numbers without a case below.
  if (!IsCommandEnabled(command)) return true;
  switch (command) {
    case cmd::kAdd:
      NewAppointment(false, false);
      return true;
    case cmd::kEdit:
      OpenSelected();
      return true;
    case cmd::kRemove:
      Delete(planner_->SelectedItems());
      return true;
    case cmd::kRefresh:
      planner_->update();
      return true;
    case cmd::kCut:
      planner_->Cut();
      return true;
    case cmd::kCopy:
      planner_->Copy();
      return true;
    case cmd::kPaste:
      planner_->Paste();
      return true;
    case kPlannerNew:
    case kNewAppointmentCommand:
    case cmd::kNewAppointment:
      NewAppointment(false, false);
      return true;
    case cmd::kNewAllDayEvent:
      NewAppointment(true, false);
      return true;
    case cmd::kNewRecurringAppointment:
      NewAppointment(false, true);
      return true;
    case cmd::kNewRecurringEvent:
      NewAppointment(true, true);
      return true;
    case kDayView:
    case kWorkWeekView:
    case kWeekView:
    case kMonthView:
      // The view type is the distance from kDayView, so the four view commands must be consecutive
      // and in the order of PlannerViewType. IsCommandChecked relies on the same order.
      SetViewType(command - kDayView);
      return true;
    case kPlannerToday:
      planner_->SetToday();
      return true;
    case kOpenCommand:
      OpenSelected();
      return true;
    case kPlannerDelete:
      Delete(planner_->SelectedItems());
      return true;
    case kGoToThisDayCommand:
      GoToThisDay();
      return true;
    case kGoToDateCommand:
      GoToDate();
      return true;
    case kShowEndTimeCommand:
    case kTimeAsClocksCommand:
    case kCompressWeekendCommand:
      ToggleWeekOrMonthFlag(command);
      return true;
    default:
      return false;
  }
}

bool CCalendarView::IsCommandEnabled(int command) const {
  const PlannerViewType view = planner_->ViewType();
  switch (command) {
    case kPlannerNew:
    case kNewAppointmentCommand:
    case cmd::kNewAppointment:
    case cmd::kNewAllDayEvent:
    case cmd::kNewRecurringAppointment:
    case cmd::kNewRecurringEvent:
    case cmd::kAdd:
      return !planner_->IsReadOnly();
    case kOpenCommand:
    case cmd::kEdit:
      // Opening needs exactly one item, but no write access: the dialog is told when the planner
      // is read-only.
      return planner_->SelectedItems().size() == 1;
    case kPlannerDelete:
    case cmd::kRemove:
    case cmd::kCopy:
      return !planner_->SelectedItems().isEmpty();
    case cmd::kCut:
      return !planner_->SelectedItems().isEmpty() && !planner_->IsReadOnly();
    case cmd::kPaste:
      // Paste depends on this view's own copies, not on the system clipboard.
      return !clipboard_.empty() && !planner_->IsReadOnly();
    case kGoToThisDayCommand:
    case kShowEndTimeCommand:
    case kTimeAsClocksCommand:
      return IsWeekOrMonth(view);
    case kCompressWeekendCommand:
      return view == PlannerViewType::Month;
    default:
      return true;
  }
}

bool CCalendarView::IsCommandChecked(int command) const {
  const PlannerViewType view = planner_->ViewType();
  switch (command) {
    case kDayView:
    case kWorkWeekView:
    case kWeekView:
    case kMonthView:
      return int(view) == command - kDayView;
    case kShowEndTimeCommand:
      // Week and month keep separate settings, so the mark shows the one for the current view; in
      // the day views it is off.
      return IsWeekOrMonth(view) && planner_->ShowEndTime(view);
    case kTimeAsClocksCommand:
      return IsWeekOrMonth(view) && planner_->TimeAsClocks(view);
    case kCompressWeekendCommand:
      return planner_->CompressWeekend();
    default:
      return false;
  }
}

// Brings the whole record to the planner. applyingOptions_ is set around all of it so that the
// ViewChanged handler leaves the record alone, and updates are off so that the many settings lead
// to one painting instead of several.
void CCalendarView::ApplyOptions(bool redraw) {
  applyingOptions_ = true;
  planner_->setUpdatesEnabled(false);
  // A stored number outside the known views is pulled to the nearest one: 7 becomes 3 and -1
  // becomes 0. The time scale below is limited in the same way, which keeps its index inside
  // kTimeScales.
  const auto type = PlannerViewType(std::clamp(options_.Type, 0, 3));
  if (planner_->ViewType() != type) planner_->SetViewType(type);
  planner_->SetBackgroundColor(CPlannerColours::ToColor(options_.BackColor));
  const Qt::DayOfWeek firstDay = CCalendarBar::FirstDayOf(options_.FirstDayOfWeek);
  if (planner_->FirstDayOfWeek() != firstDay) planner_->SetFirstDayOfWeek(firstDay);
  planner_->SetWorkingHours(CWorkingHours::MinutesOf(options_.HourFirst), CWorkingHours::MinutesOf(options_.HourLast));
  planner_->SetTimeScale(kTimeScales[std::clamp(options_.TimeScale, 0, 6)]);
  planner_->SetShowEndTime(PlannerViewType::Week, options_.WeekDrawTimeFinish != 0);
  planner_->SetTimeAsClocks(PlannerViewType::Week, options_.WeekDrawTimeIcons != 0);
  planner_->SetShowEndTime(PlannerViewType::Month, options_.MonthDrawTimeFinish != 0);
  planner_->SetTimeAsClocks(PlannerViewType::Month, options_.MonthDrawTimeIcons != 0);
  planner_->SetCompressWeekend(options_.CompressWeekend != 0);
  if (options_.ImagesChanged) {
    options_.ImagesChanged = 0;
    planner_->SetImages(options_.DefaultImages ? StyleImages() : OwnImages());
  }
  if (options_.ClockIconsChanged) {
    options_.ClockIconsChanged = 0;
    planner_->SetClockIcons(options_.DefaultClockIcons ? QList<QPixmap>() : OwnClockIcons());
  }
  planner_->SetShowToolTips(options_.ShowToolTip != 0);
  // ShowToolTip has three meanings: 0 shows none, 2 shows those with memo and icon from
  // CCalendarItems, and other values show the planner's standard ones.
  items_->SetOwnToolTips(options_.ShowToolTip == 2);
  planner_->setUpdatesEnabled(true);
  // Must follow the line that turns updates on again, as repaint does nothing while they are off.
  if (redraw) planner_->viewport()->repaint();
  applyingOptions_ = false;
}

void CCalendarView::SetDateRange(const QDate& first, const QDate& last) {
  if (!first.isValid() || !last.isValid()) return;
  planner_->SetDateInterval(first, last);
}

void CCalendarView::ReplaceAppointments(std::vector<CAppointment> appointments) {
  book_->Replace(std::move(appointments));
  // The selected ids belong to the replaced appointments and could name nothing, or something
  // else, in the new ones.
  planner_->ClearItemSelection();
  planner_->Refresh();
}

void CCalendarView::NewAppointment(bool allDay, bool recurring) {
  // Forgets the day of an earlier right click, so that a later "Go to This Day" does not jump to
  // it.
  rememberedDate_ = {};
  EditAppointment(std::nullopt, allDay, recurring);
}

// Makes the unsaved appointment that the dialog starts with. A selection of several days in the
// week or month view turns into an all-day event even when a timed one was asked for; a single day
// there gives one hour at the start of work.
CAppointment CCalendarView::NewFromSelection(bool allDay) const {
  QDateTime start = planner_->SelectionStart();
  QDateTime end = planner_->SelectionEnd();
  if (end < start) std::swap(start, end);
  // The end is exclusive. Monday 0:00 to Wednesday 0:00 has Tuesday as its last day, found by
  // going back one second; an all-day event then finishes at Wednesday 0:00 again. An empty
  // selection keeps its start day.
  const QDate lastDay = end > start ? end.addSecs(-1).date() : start.date();
  if (!allDay && IsWeekOrMonth(planner_->ViewType())) {
    if (start.date() == lastDay) {
      // The division drops the minutes, so the hour is a full one: work from 8:30 is 510 minutes,
      // 510 / 60 = 8, and the appointment runs from 8:00 to 9:00.
      start = QDateTime(start.date(), QTime(0, 0).addSecs(planner_->WorkingHoursFirst() / 60 * 3600));
      end = start.addSecs(3600);
    } else {
      allDay = true;
    }
  }
  CAppointment appointment;
  // The week and month views select whole days even for a timed appointment.
  appointment.AllDay = allDay || (!IsWeekOrMonth(planner_->ViewType()) && planner_->IsSelectionAllDay());
  if (appointment.AllDay) {
    appointment.Start = QDateTime(start.date(), QTime(0, 0));
    appointment.Finish = QDateTime(lastDay.addDays(1), QTime(0, 0));
  } else {
    appointment.Start = start;
    appointment.Finish = end;
    appointment.DurationColor = CAppointmentColours::Busy();
  }
  return appointment;
}

// Opens the dialog for a new appointment (no id) or a stored one and puts the result into the
// book. `shown` stays the item as it was clicked, while `original` is what the dialog edits: the
// same appointment, or the whole series if the user chose that.
void CCalendarView::EditAppointment(std::optional<qint64> itemId, bool allDay, bool recurring) {
  CAppointment original;
  std::optional<CAppointment> shown;
  std::optional<CRecurrenceRule> rule;
  bool exceptions = false;
  if (!itemId) {
    original = NewFromSelection(allDay);
  } else {
    shown = items_->Resolve(*itemId);
    if (!shown) return;
    original = *shown;
    // The recurrence dialog opens at once for new appointments alone, whatever the caller passed.
    recurring = false;
    if (original.IsRecurrence()) {
      const CAppointment* series = original.IsRecurrenceClone() ? book_->Find(original.RecurrenceId) : &original;
      if (!series) return;
      if (original.IsRecurrenceClone()) {
        CRecurrenceConfirmDlg ask(original.Description, true, this);
        if (ask.exec() != QDialog::Accepted) return;
        // The question ran its own event loop, in which the book may have changed, so the earlier
        // pointer is not used again.
        series = book_->Find(original.RecurrenceId);
        if (!series) return;
        if (!ask.IsOccurrence()) original = *series;
      }
      rule = series->Recurrence;
      exceptions = series->HasExceptions();
    }
  }
  CAppointmentDlg dialog(original, rule, exceptions, recurring, planner_->IsReadOnly(), this);
  dialog.SetWorkingHours(CWorkingHours::MinutesOf(options_.HourFirst), CWorkingHours::MinutesOf(options_.HourLast));
  const bool saved = dialog.exec() == QDialog::Accepted;
  // In a read-only planner the dialog is just for viewing, and whatever it returns is dropped.
  if (planner_->IsReadOnly()) return;
  if (saved) {
    book_->SaveEdited(original, dialog.GetAppointment(), dialog.GetRule());
  } else if (!dialog.IsDeleted() || !shown || !RemoveShown(*shown)) {
    // Cancelled, a new appointment never stored, or the question cancelled.
    return;
  }
  AfterChange();
}

void CCalendarView::OpenSelected() {
  const QList<qint64> selected = planner_->SelectedItems();
  if (selected.size() == 1) EditAppointment(selected.front(), false, false);
}

// Stores a change of times made in the planner. Resolve returns a copy, so the new times take
// effect through the book's update and not by setting them here.
void CCalendarView::ApplyChange(const PlannerItemChange& change) {
  std::optional<CAppointment> shown = items_->Resolve(change.id);
  if (!shown) return;
  shown->Start = change.newStart;
  shown->Finish = change.newEnd;
  // A moved occurrence leaves its series as an exception on its day.
  if (shown->IsRecurrenceClone()) {
    book_->UpdateOccurrence(*shown);
  } else {
    book_->Update(*shown);
  }
  AfterChange();
}

void CCalendarView::Delete(const QList<qint64>& ids) {
  if (planner_->IsReadOnly() || ids.isEmpty()) return;
  // Resolved first: deleting one changes the ids the others are found by.
  std::vector<CAppointment> doomed;
  for (qint64 id : ids)
    if (std::optional<CAppointment> shown = items_->Resolve(id)) doomed.push_back(*shown);
  // Each occurrence brings its own question. Cancelling one keeps that item, and the loop goes on
  // with the rest.
  for (const CAppointment& appointment : doomed) RemoveShown(appointment);
  planner_->ClearItemSelection();
  AfterChange();
}

// Returns false when the user cancels the question, true otherwise. A plain appointment is deleted
// without a question from here.
bool CCalendarView::RemoveShown(const CAppointment& shown) {
  if (!shown.IsRecurrenceClone()) {
    book_->DeleteEdited(shown);
    return true;
  }
  CRecurrenceConfirmDlg ask(shown.Description, false, this);
  if (ask.exec() != QDialog::Accepted) return false;
  const CAppointment* series = book_->Find(shown.RecurrenceId);
  // The series is looked up after the question. If it is gone by then, the occurrence itself is
  // handed over, whatever the answer was.
  if (ask.IsOccurrence() || !series)
    book_->DeleteEdited(shown);
  else
    book_->DeleteEdited(*series);
  return true;
}

void CCalendarView::Copy(const QList<qint64>& ids) {
  clipboard_.clear();
  for (qint64 id : ids)
    if (std::optional<CAppointment> shown = items_->Resolve(id)) clipboard_.push_back(shown->CreateCopy());
  // Paste takes the front copy as the earliest and measures the shift from it, so the order by
  // start is required.
  std::sort(clipboard_.begin(), clipboard_.end(),
            [](const CAppointment& a, const CAppointment& b) { return a.Start < b.Start; });
  emit CommandStatesChanged();  // Paste can run now
}

void CCalendarView::Paste(const QDateTime& start, bool byDays) {
  if (clipboard_.empty() || planner_->IsReadOnly() || !start.isValid()) return;
  // The copies keep their lengths and distances; the first starts at the
  // selection (an all-day one on its day). A day chosen as a whole (the
  // week and month views) keeps the first copy's time of day.
  const CAppointment& first = clipboard_.front();
  const QDateTime anchor = first.AllDay ? QDateTime(start.date(), QTime(0, 0))
                           : byDays     ? QDateTime(start.date(), first.Start.time())
                                        : start;
  // One shift serves all copies. With copies from Monday 9:00 and Wednesday 14:00 and Friday
  // chosen as a day, the anchor is Friday 9:00 and the shift four days, 345600 seconds, so the
  // second lands on Sunday 14:00.
  const qint64 shift = first.Start.secsTo(anchor);
  for (const CAppointment& copied : clipboard_) {
    // A copy of the copy is moved into the book, so the clipboard stays filled and can be pasted
    // again.
    CAppointment pasted = copied;
    pasted.Start = copied.Start.addSecs(shift);
    pasted.Finish = copied.Finish.addSecs(shift);
    book_->Add(std::move(pasted));
  }
  AfterChange();
}

void CCalendarView::GoToThisDay() {
  // The day under the last right click counts once and is then forgotten; without one the
  // planner's current date is used.
  const QDate day = rememberedDate_.isValid() ? rememberedDate_ : planner_->Date();
  rememberedDate_ = {};
  // The view is switched before the day is set, so that the range is applied to the day view.
  SetViewType(int(PlannerViewType::Day));
  SetDateRange(day, day);
}

void CCalendarView::GoToDate() {
  const int current = int(planner_->ViewType());
  CGoToDateDlg dialog(planner_->Date(), current, planner_->FirstDayOfWeek(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Accepting the dialog without a change causes no redraw and no OptionsChanged.
  if (dialog.GetViewType() == current && dialog.GetDate() == planner_->Date()) return;
  if (dialog.GetViewType() != current) SetViewType(dialog.GetViewType());
  planner_->SetDate(dialog.GetDate());
  planner_->viewport()->repaint();
}

void CCalendarView::SetViewType(int type) {
  if (type < 0 || type > 3) return;
  planner_->SetViewType(PlannerViewType(type));
  // If the ViewChanged handler has already stored the type, the values are equal here and
  // OptionsChanged is not sent a second time.
  if (options_.Type != type) {
    options_.Type = type;
    emit OptionsChanged();
  }
}

// `index` must lie in 0 to 6, as it is used unchecked; the context menu passes just these.
void CCalendarView::SetTimeScale(int index) {
  options_.TimeScale = index;
  planner_->SetTimeScale(kTimeScales[index]);
  emit OptionsChanged();
}

// Reverses what the planner shows now and stores the result as 1 or 0. For the end time and
// clocks, a view other than the week writes the month's fields, so the command must be limited to
// these two views, as IsCommandEnabled does. Any third command is taken as weekend compression.
void CCalendarView::ToggleWeekOrMonthFlag(int command) {
  const PlannerViewType view = planner_->ViewType();
  const bool week = view == PlannerViewType::Week;
  if (command == kShowEndTimeCommand) {
    const bool show = !planner_->ShowEndTime(view);
    planner_->SetShowEndTime(view, show);
    (week ? options_.WeekDrawTimeFinish : options_.MonthDrawTimeFinish) = show ? 1 : 0;
  } else if (command == kTimeAsClocksCommand) {
    const bool clocks = !planner_->TimeAsClocks(view);
    planner_->SetTimeAsClocks(view, clocks);
    (week ? options_.WeekDrawTimeIcons : options_.MonthDrawTimeIcons) = clocks ? 1 : 0;
  } else {
    const bool compress = !planner_->CompressWeekend();
    planner_->SetCompressWeekend(compress);
    options_.CompressWeekend = compress ? 1 : 0;
  }
  emit OptionsChanged();
}

// Chooses the menu by what was hit: first an item, then the time scales, then a day. Null means no
// menu, as for the header of the month view or an area that is no day.
std::unique_ptr<QMenu> CCalendarView::MakeContextMenu(const PlannerHit& hit) {
  const PlannerViewType view = planner_->ViewType();
  const bool dayLike = view == PlannerViewType::Day || view == PlannerViewType::WorkWeek;
  const bool onDay = hit.area == PlannerArea::Header || hit.area == PlannerArea::AllDay ||
                     hit.area == PlannerArea::TimeSlot || hit.area == PlannerArea::Day || hit.area == PlannerArea::More;
  // Kept for "Go to This Day", which runs after the menu is chosen and no longer knows the hit.
  if (onDay) rememberedDate_ = hit.date;
  auto menu = std::make_unique<QMenu>(this);
  if (hit.IsItem()) {
    AddCommand(*menu, "&Open", kOpenCommand);
    menu->addSeparator();
    menu->addAction("Cu&t", planner_, &PlannerView::Cut);
    menu->addAction("&Copy", planner_, &PlannerView::Copy);
    menu->addSeparator();
    AddCommand(*menu, "&Delete", kPlannerDelete);
    return menu;
  }
  // In the day and work week views a time slot offers the scales in place of the go-to commands
  // below.
  const bool scales = hit.area == PlannerArea::TimeBar || (dayLike && hit.area == PlannerArea::TimeSlot);
  if (scales) {
    AddNewItemCommands(*menu);
    menu->addSeparator();
    const char* texts[] = {"6&0 Minutes", "&30 Minutes", "&20 Minutes", "&15 Minutes",
                           "10 &Minutes", "&6 Minutes",  "&5 Minutes"};
    // The texts stand in the order of kTimeScales, since the position in the menu is the index
    // that SetTimeScale stores.
    for (int index = 0; index < 7; ++index) {
      QAction* scale = menu->addAction(texts[index], this, [this, index] { SetTimeScale(index); });
      scale->setCheckable(true);
      scale->setChecked(planner_->TimeScale() == kTimeScales[index]);
    }
    return menu;
  }
  if (!onDay || (view == PlannerViewType::Month && hit.area == PlannerArea::Header)) return nullptr;
  AddNewItemCommands(*menu);
  AddEditSubmenu(*menu);
  if (!dayLike) AddCommand(*menu, "Go to This &Day", kGoToThisDayCommand);
  AddCommand(*menu, "T&oday", kPlannerToday);
  AddCommand(*menu, "Go &to Date...", kGoToDateCommand);
  if (!dayLike) {
    AddCommand(*menu, "Show End Time", kShowEndTimeCommand);
    AddCommand(*menu, "Show Time As Clocks", kTimeAsClocksCommand);
  }
  if (view == PlannerViewType::Month) AddCommand(*menu, "&Compress &Weekend Days", kCompressWeekendCommand);
  return menu;
}

void CCalendarView::AddNewItemCommands(QMenu& menu) {
  AddCommand(menu, "New &Appointment", kNewAppointmentCommand);
  AddCommand(menu, "New All Day &Event", cmd::kNewAllDayEvent);
  menu.addSeparator();
  AddCommand(menu, "New Recurring A&ppointment", cmd::kNewRecurringAppointment);
  AddCommand(menu, "New Recurring E&vent", cmd::kNewRecurringEvent);
}

void CCalendarView::AddEditSubmenu(QMenu& menu) {
  QMenu* edit = menu.addMenu("Edit");
  edit->addAction("Cu&t", planner_, &PlannerView::Cut);
  edit->addAction("&Copy", planner_, &PlannerView::Copy);
  edit->addAction("&Paste", planner_, &PlannerView::Paste);
}

void CCalendarView::AddCommand(QMenu& menu, const QString& text, int command) {
  // OnCommand tests again whether the command may run, so the state set on the next line is for
  // display.
  QAction* action = menu.addAction(text, this, [this, command] { OnCommand(command); });
  action->setEnabled(IsCommandEnabled(command));
  const bool checkable =
      command == kShowEndTimeCommand || command == kTimeAsClocksCommand || command == kCompressWeekendCommand;
  // Must come before setChecked, which has no effect on an action that is not checkable.
  action->setCheckable(checkable);
  if (checkable) action->setChecked(IsCommandChecked(command));
}

// The last step of each edit, deletion and paste. The planner is refreshed first, so it shows the
// book's present state even when saving failed and the message box is still open.
void CCalendarView::AfterChange() {
  planner_->Refresh();
  const QString error = book_->LastSaveError();
  if (!error.isEmpty()) ShowPlainBox(this, QMessageBox::Warning, tr("Calendar"), error);
}
