#pragma once
// A planner: appointments in a day, work week, week or month view. It takes
// its items from a PlannerItemSource for the days it shows and keeps only
// what it draws. The user selects time slots or days with the mouse and the
// keys, selects items, drags them to move them and drags their edges to
// resize them; the planner reports every such action by a signal and leaves
// the change to its owner, who updates the source and calls Refresh.
//
// Day and work week views: a time bar, day captions, an all-day strip for
// items of whole or several days and a time grid scrolled up and down, with
// working hours shaded. Week view: a box per day listing its items. Month
// view: a cell per day; items of several days run as bars across a week.

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <optional>

#include "ui/PlannerDrag.h"
#include "ui/PlannerHit.h"
#include "ui/PlannerItem.h"
#include "ui/PlannerLayout.h"

class PlannerItemSource;

class PlannerView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit PlannerView(QWidget* parent = nullptr);
  ~PlannerView() override;

  // The source is the caller's; it must outlive the planner or be replaced.
  void SetItemSource(PlannerItemSource* source);
  // Asks the source again for the items of the days shown.
  void Refresh();

  void SetViewType(PlannerViewType view);
  PlannerViewType ViewType() const { return view_; }
  // Shows the view that holds `date` and selects its first working slot (day
  // and work week views) or the day.
  void SetDate(const QDate& date);
  QDate Date() const { return date_; }
  // Shows exactly these days: up to seven in the day view side by side (or
  // the work week or week shown when it is just that), more in the month
  // view as the weeks that hold them.
  void SetDateInterval(const QDate& first, const QDate& last);
  // Shows and selects today.
  void SetToday();
  // The days shown, in order.
  QList<QDate> ShownDays() const { return layout_.options().days; }

  // Minutes per time slot: 5, 6, 10, 15, 20, 30 or 60. Returns false and
  // keeps the scale for any other value.
  bool SetTimeScale(int minutes);
  int TimeScale() const { return scale_; }
  // Working hours as minutes of the day, first before last. Returns false
  // and keeps them otherwise.
  bool SetWorkingHours(int firstMinute, int lastMinute);
  int WorkingHoursFirst() const { return workFirst_; }
  int WorkingHoursLast() const { return workLast_; }
  void SetFirstDayOfWeek(Qt::DayOfWeek day);
  Qt::DayOfWeek FirstDayOfWeek() const { return firstDay_; }
  // The colour of working hours and day boxes; an invalid colour restores the default.
  void SetBackgroundColor(const QColor& colour);
  QColor BackgroundColor() const { return background_; }
  // Week and month views each keep their own choice.
  void SetShowEndTime(PlannerViewType view, bool show);
  bool ShowEndTime(PlannerViewType view) const;
  void SetTimeAsClocks(PlannerViewType view, bool clocks);
  bool TimeAsClocks(PlannerViewType view) const;
  // Month view: Saturday and Sunday share one column; weeks then start on Monday.
  void SetCompressWeekend(bool compress);
  bool CompressWeekend() const { return compressWeekend_; }
  void SetShowToolTips(bool show) { showToolTips_ = show; }
  bool ShowToolTips() const { return showToolTips_; }
  // The widest a tooltip's text may be, in pixels, for every planner: longer
  // text wraps. 0 (the default) sets no limit.
  static void SetMaxToolTipWidth(int pixels);
  static int MaxToolTipWidth();
  // A read-only planner selects but neither drags nor asks for new items,
  // cuts, pastes or deletes.
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool IsReadOnly() const { return readOnly_; }
  // The pictures an item's images index.
  void SetImages(const QList<QIcon>& images);
  // 288 clock pictures, one for each five minutes of the day; empty: clocks
  // drawn by the planner.
  void SetClockIcons(const QList<QPixmap>& icons);

  // The selected slots or days, [start, end); all day when whole days are selected.
  QDateTime SelectionStart() const;
  QDateTime SelectionEnd() const;
  bool IsSelectionAllDay() const { return selection_.byDays; }
  // Selects [start, end): whole days when `allDay`, else the slots it touches.
  void SetSelection(const QDateTime& start, const QDateTime& end, bool allDay);
  QList<qint64> SelectedItems() const { return selectedItems_; }
  void SelectItem(qint64 id, bool addToSelection = false);
  void ClearItemSelection();

  // In viewport coordinates.
  PlannerHit HitTest(const QPoint& point) const { return layout_.HitTest(point); }
  const PlannerLayout& Layout() const { return layout_; }
  // Scrolls the time grid so that the slot holding `time` is shown.
  void EnsureTimeVisible(const QTime& time);
  // What the tooltip over `point` shows; nothing when no item is there.
  std::optional<PlannerToolTip> ToolTipAt(const QPoint& point) const;

 public slots:
  // The menu commands: the same as their keys.
  void Cut();
  void Copy();
  void Paste();
  void DeleteSelected();

 signals:
  void SelectionChanged(const QDateTime& start, const QDateTime& end, bool allDay);
  void ItemSelectionChanged(const QList<qint64>& ids);
  void ItemChanged(const PlannerItemChange& change);
  // Double click on an item, or Enter or a letter or digit with one item selected.
  void ItemOpenRequested(qint64 id);
  // Double click on an empty slot or day (not on a month day's caption), or
  // Enter or a letter or digit with no single item selected: [start, end)
  // and whether whole days are meant.
  void NewItemRequested(const QDateTime& start, const QDateTime& end, bool allDay);
  void ContextMenuRequested(const PlannerHit& hit, const QPoint& globalPos);
  void CutRequested(const QList<qint64>& ids);
  void CopyRequested(const QList<qint64>& ids);
  void PasteRequested(const QDateTime& start, const QDateTime& end, bool allDay);
  void DeleteRequested(const QList<qint64>& ids);
  // The view or the days shown changed (also by navigation inside the planner).
  void ViewChanged(PlannerViewType view, const QDate& first, const QDate& last);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // The selection as an anchor and an active slot (or day), both included.
  struct Selection {
    QDateTime anchor;
    QDateTime active;
    bool byDays = false;
  };
  struct Press {
    QPoint point;
    PlannerHit hit;
    bool selecting = false;
    std::optional<PlannerDrag> drag;
    bool dragging = false;
  };

  QList<QDate> DaysFor(PlannerViewType view, const QDate& date) const;
  void ShowDays(const QList<QDate>& days, const QDate& focusMonth);
  void Reload();
  void Relayout();
  void UpdateScrollBar();
  PlannerLayout::Options LayoutOptions() const;
  int SelectionUnitMinutes() const;
  void SetSelectionPoints(const QDateTime& anchor, const QDateTime& active, bool byDays);
  void SelectHit(const PlannerHit& hit, bool extend);
  void MoveSelection(int key, bool extend);
  void FollowSelection();
  void SetSelectedItems(const QList<qint64>& ids);
  const PlannerItem* ItemById(qint64 id) const;
  void ScrollTowards(const QPoint& point);
  void FinishDrag();
  void CancelPress();
  bool DaysSelectedOnly() const;

  PlannerItemSource* source_ = nullptr;
  QList<PlannerItem> items_;
  QList<PlannerItem> drawn_;  // items_ with the dragged item at its new times
  PlannerLayout layout_;
  PlannerViewType view_ = PlannerViewType::Day;
  QDate date_;
  QList<QDate> days_;
  QDate focusMonth_;
  int scale_ = 30;
  int workFirst_ = 9 * 60;
  int workLast_ = 18 * 60;
  Qt::DayOfWeek firstDay_ = Qt::Monday;
  QColor background_;
  bool showEndTime_[2] = {true, true};  // week, month
  bool timeAsClocks_[2] = {false, false};
  bool compressWeekend_ = false;
  bool showToolTips_ = true;
  bool readOnly_ = false;
  QList<QIcon> images_;
  QList<QPixmap> clockIcons_;
  Selection selection_;
  QList<qint64> selectedItems_;
  std::optional<Press> press_;
  std::optional<PlannerItemChange> preview_;
  bool settingRange_ = false;
};
