/*
 * Drives a shown PlannerView with mouse, key, context menu and tooltip events and checks what it
 * reports and draws. The view changes no appointment itself: a drag ends in a change signal, which
 * the fixture records and applies to the test source, while opening, creating, cutting, copying,
 * pasting and deleting are only requests caught by signal spies. Table tests call Restart for each
 * row and only then work out their points, because these come from the current layout. Mouse
 * events go to the viewport and keys to the view.
 */
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QToolTip>
#include <functional>

#include "PlannerViewFixture.h"
#include "testing/gui/ShownToolTip.h"

namespace {

using Operation = PlannerItemChange::Operation;

// A drag in one view and the change the planner must report for it.
struct DragRow {
  const char* label;
  PlannerViewType view;
  qint64 id;
  // A function, not a point, because the layout it asks is settled only after Restart has switched
  // the view.
  std::function<QPoint()> from;
  std::function<QPoint()> to;
  Operation operation;
  // The times expected after the drag; the old ones are looked up by the item's id.
  QDateTime start;
  QDateTime end;
};

// Adds to the planner fixture a fixed locale, a way back to a known state between table rows, and
// points on the edges and bars of drawn items.
class PlannerEditTest : public PlannerViewFixture {
 protected:
  // Tooltip texts depend on the default locale, so it is fixed here to make times such as 09:00
  // the same on every machine.
  void SetUp() override {
    PlannerViewFixture::SetUp();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  }
  // The default locale belongs to the whole process and a test may leave another one set, so it is
  // put back even when an assertion ended the test early.
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  // Undoes what an earlier row did: fresh items replace those the drags changed, Refresh makes the
  // view read them, and the scale returns to 30 minutes. The recorded changes are cleared last.
  // Read-only mode is not reset, so the tests switch it on only as their last step.
  void Restart(PlannerViewType view, int day = kMonday) {
    source_.items = AWeekOfAppointments();
    view_.Refresh();
    view_.SetTimeScale(30);
    Show(view, day);
    changes_.clear();
  }
  // An item that runs over several rows of days has several rectangles. For one that is not drawn,
  // value gives a null rectangle, and points made from it lie near the viewport's corner.
  QRect Segment(qint64 id, int segment = 0) { return Layout().ItemRects(id).value(segment); }
  // Points on an item's edges, at the day's column when it is a bar.
  QPoint TopEdge(qint64 id) { return QPoint(Segment(id).center().x(), Segment(id).top() + 1); }
  // QRect::bottom is the last row inside the rectangle, so one less is still on the item and close
  // enough to grab its edge.
  QPoint BottomEdge(qint64 id) { return QPoint(Segment(id).center().x(), Segment(id).bottom() - 1); }
  QPoint LeftEdge(qint64 id) { return QPoint(Segment(id).left() + 1, Segment(id).center().y()); }
  // The end edge of an item drawn in several pieces is on its last piece, hence the segment.
  QPoint RightEdge(qint64 id, int segment = 0) {
    return QPoint(Segment(id, segment).right() - 1, Segment(id, segment).center().y());
  }
  // The centre of a bar over several days may be in another day's column, so x comes from the
  // day's caption and only y from the bar. The fair's centre is on the 11th, but one row must grab
  // it on the 10th.
  QPoint BarAt(qint64 id, int day) { return QPoint(InHeader(day).x(), Segment(id).center().y()); }

  // The event is sent directly because a simulated mouse click does not make the platform produce
  // a context menu event.
  void SendContextMenu(const QPoint& point) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, Port()->mapToGlobal(point));
    QApplication::sendEvent(Port(), &event);
  }
  // Sending the help event directly avoids waiting for the hover delay.
  void SendToolTip(const QPoint& point) {
    QHelpEvent event(QEvent::ToolTip, point, Port()->mapToGlobal(point));
    QApplication::sendEvent(Port(), &event);
  }
};

TEST_F(PlannerEditTest, DraggingAnItemOrItsEdgeReportsTheNewTimesInEachView) {
  // Three items overlap on Monday morning, so 0.15 of the way across keeps the press on the
  // leftmost one. Moves keep the length: lunch, 12:00 to 13:30, dropped at 15:00 ends at 16:30.
  // Moves by day keep the clock times, and the birthday's end dropped on the 15th becomes midnight
  // of the 16th.
  const QList<DragRow> rows = {
      {"day: two slots down", PlannerViewType::Day, 1, [&] { return InSlot(March(9, 9), 0.15); },
       [&] { return InSlot(March(9, 11), 0.15); }, Operation::Move, March(9, 11), March(9, 12)},
      {"day: the end stretched", PlannerViewType::Day, 1, [&] { return BottomEdge(1); },
       [&] { return InSlot(March(9, 12), 0.15); }, Operation::ResizeEnd, March(9, 9), March(9, 12, 30)},
      {"day: the start moved later", PlannerViewType::Day, 2, [&] { return TopEdge(2); },
       [&] { return InSlot(March(9, 10), 0.5); }, Operation::ResizeStart, March(9, 10), March(9, 11)},
      {"work week: lunch to Thursday afternoon", PlannerViewType::WorkWeek, 6,
       [&] { return InSlot(March(11, 12), 0.2); }, [&] { return InSlot(March(12, 15), 0.2); }, Operation::Move,
       March(12, 15), March(12, 16, 30)},
      {"work week: the fair a day later", PlannerViewType::WorkWeek, 4, [&] { return BarAt(4, 10); },
       [&] { return BarAt(4, 11); }, Operation::Move, March(11), March(14)},
      {"work week: the fair's end to Friday", PlannerViewType::WorkWeek, 4, [&] { return RightEdge(4); },
       [&] { return BarAt(4, 13); }, Operation::ResizeEnd, March(10), March(14)},
      {"week: the review to Monday", PlannerViewType::Week, 7, [&] { return InItem(7); }, [&] { return InDay(9); },
       Operation::Move, March(9, 16), March(9, 17)},
      {"week: the birthday's end to Sunday", PlannerViewType::Week, 8, [&] { return RightEdge(8); },
       [&] { return InDay(15); }, Operation::ResizeEnd, March(14), March(16)},
      {"month: the interview to next Wednesday", PlannerViewType::Month, 1, [&] { return InItem(1); },
       [&] { return InDay(18); }, Operation::Move, March(18, 9), March(18, 10)},
      {"month: the fair's start to Monday", PlannerViewType::Month, 4, [&] { return LeftEdge(4); },
       [&] { return InDay(9); }, Operation::ResizeStart, March(9), March(13)},
  };
  for (const DragRow& row : rows) {
    Restart(row.view);
    // InSlot may scroll its slot into view and this point is not worked out again after the next
    // one, so both slots of a row must fit on screen together.
    const QPoint from = row.from();
    const QPoint to = row.to();
    Drag(from, to);
    // The pointer moves twice on the way, but only the release may report a change.
    ASSERT_EQ(changes_.size(), 1) << row.label;
    const PlannerItemChange& change = changes_.first();
    // Taken from a fresh list because the change has already been applied to the source. The ids
    // run from 1 in list order, so id - 1 is the index.
    const PlannerItem original = AWeekOfAppointments()[row.id - 1];
    EXPECT_EQ(change.id, row.id) << row.label;
    EXPECT_EQ(change.operation, row.operation) << row.label;
    EXPECT_EQ(change.oldStart, original.start) << row.label;
    EXPECT_EQ(change.oldEnd, original.end) << row.label;
    EXPECT_EQ(change.newStart, row.start) << row.label;
    EXPECT_EQ(change.newEnd, row.end) << row.label;
    // The planner asked its source again and draws the item at its new place.
    const QRect drawn = Segment(row.id);
    // Timed items in a time grid start at their slot's top, long ones lie in the all-day strip,
    // and week and month views draw items inside day boxes. A resized end leaves the start, and so
    // this position, as it was.
    if (view_.Layout().IsTimeGrid() && !original.IsLong())
      EXPECT_EQ(drawn.top(), Layout().SlotRect(row.start).top()) << row.label;
    else if (view_.Layout().IsTimeGrid())
      EXPECT_TRUE(Layout().AllDayRect(row.start.date()).contains(drawn.topLeft())) << row.label;
    else
      EXPECT_TRUE(Layout().DayRect(row.start.date()).contains(drawn.topLeft())) << row.label;
  }
}

TEST_F(PlannerEditTest, AQuarterHourScaleMovesByQuarters) {
  Restart(PlannerViewType::Day);
  // Set after Restart, which puts the scale back to 30, and before the points are worked out, as
  // slots move with the scale.
  ASSERT_TRUE(view_.SetTimeScale(15));
  Drag(InSlot(March(9, 9), 0.15), InSlot(March(9, 9, 15), 0.15));
  ASSERT_EQ(changes_.size(), 1);
  EXPECT_EQ(changes_[0].newStart, March(9, 9, 15));
  EXPECT_EQ(changes_[0].newEnd, March(9, 10, 15));
}

TEST_F(PlannerEditTest, EscapeOrAReadOnlyPlannerLeavesTheItemWhereItWas) {
  Restart(PlannerViewType::Day);
  const QPoint from = InSlot(March(9, 9), 0.15);
  const QPoint to = InSlot(March(9, 12), 0.15);
  // Drag would release at once; here Escape has to come between the move and the release.
  Press(from);
  MoveTo(to);
  EXPECT_EQ(Segment(1).top(), Layout().SlotRect(March(9, 12)).top());  // drawn where it would go
  QTest::keyClick(&view_, Qt::Key_Escape);
  // The button is still down after Escape, and letting go must not bring the cancelled drag back.
  Release(to);
  EXPECT_TRUE(changes_.isEmpty());
  EXPECT_EQ(Segment(1).top(), Layout().SlotRect(March(9, 9)).top());

  view_.SetReadOnly(true);
  // The same points still serve, because the cancelled drag left the item at 09:00.
  Drag(from, to);
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_F(PlannerEditTest, DoubleClicksAndTypingOpenTheItemOrAskForANewOne) {
  QSignalSpy opened(&view_, &PlannerView::ItemOpenRequested);
  QSignalSpy created(&view_, &PlannerView::NewItemRequested);
  // Expects exactly one request since the last check and clears it for the next. A failed ASSERT
  // leaves only this lambda, so the test goes on.
  const auto expectNew = [&](const char* label, const QDateTime& start, const QDateTime& end, bool allDay) {
    ASSERT_EQ(created.size(), 1) << label;
    EXPECT_EQ(created[0][0].toDateTime(), start) << label;
    EXPECT_EQ(created[0][1].toDateTime(), end) << label;
    EXPECT_EQ(created[0][2].toBool(), allDay) << label;
    created.clear();
  };
  Restart(PlannerViewType::Day);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InSlot(March(9, 14)));
  // A slot asks for one step of the scale, 14:00 to 14:30; the all-day strip below asks for
  // midnight to midnight.
  expectNew("double click on a slot", March(9, 14), March(9, 14, 30), false);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InAllDay(9));
  expectNew("double click on the all-day strip", March(9), March(10), true);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InItem(1));
  ASSERT_EQ(opened.size(), 1);
  // Taking the entry out empties the spy, so the next count starts from zero.
  EXPECT_EQ(opened.takeFirst()[0].toLongLong(), 1);

  // Keys act on the selection, so the item is clicked first; both a letter and Return then open
  // it.
  Click(InItem(2));
  QTest::keyClick(&view_, Qt::Key_A);
  QTest::keyClick(&view_, Qt::Key_Return);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1][0].toLongLong(), 2);
  opened.clear();
  Click(InSlot(March(9, 15)));
  QTest::keyClick(&view_, Qt::Key_7);
  expectNew("a digit on a slot", March(9, 15), March(9, 15, 30), false);
  // The slot is still selected, but F2 types no character and so asks for no new item.
  QTest::keyClick(&view_, Qt::Key_F2);
  EXPECT_TRUE(created.isEmpty());

  Restart(PlannerViewType::Week);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InDay(15));
  expectNew("double click on a day box", March(15), March(16), true);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InHeader(12));
  expectNew("double click on a week day's caption", March(12), March(13), true);
  Restart(PlannerViewType::Month);
  // Unlike the caption in the week view, a month day's caption asks for nothing.
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InHeader(19));
  EXPECT_TRUE(created.isEmpty()) << "double click on a month day's caption";
  Click(InDay(20));
  QTest::keyClick(&view_, Qt::Key_X);
  expectNew("a letter on a month day", March(20), March(21), true);

  view_.SetReadOnly(true);
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, InDay(21));
  QTest::keyClick(&view_, Qt::Key_X);
  EXPECT_TRUE(created.isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PlannerEditTest, CutCopyPasteAndDeleteAreAskedOfTheOwner) {
  QSignalSpy cut(&view_, &PlannerView::CutRequested);
  QSignalSpy copied(&view_, &PlannerView::CopyRequested);
  QSignalSpy pasted(&view_, &PlannerView::PasteRequested);
  QSignalSpy deleted(&view_, &PlannerView::DeleteRequested);
  Restart(PlannerViewType::Day);
  const QList<qint64> first{1};
  Click(InItem(1));
  // Nobody acts on the requests, so the item stays selected and one click serves all three keys.
  QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&view_, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(&view_, Qt::Key_Delete);
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0][0].value<QList<qint64>>(), first);
  ASSERT_EQ(cut.size(), 1);
  EXPECT_EQ(cut[0][0].value<QList<qint64>>(), first);
  ASSERT_EQ(deleted.size(), 1);
  EXPECT_EQ(deleted[0][0].value<QList<qint64>>(), first);

  // Clicking an empty slot drops the item selection and makes this slot the place to paste, one
  // 30-minute step long.
  Click(InSlot(March(9, 14)));
  QTest::keyClick(&view_, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(pasted.size(), 1);
  EXPECT_EQ(pasted[0][0].toDateTime(), March(9, 14));
  EXPECT_EQ(pasted[0][1].toDateTime(), March(9, 14, 30));
  EXPECT_FALSE(pasted[0][2].toBool());
  // Nothing selected: nothing to cut, copy or delete.
  QTest::keyClick(&view_, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&view_, Qt::Key_Delete);
  EXPECT_EQ(copied.size(), 1);
  EXPECT_EQ(deleted.size(), 1);

  view_.SetReadOnly(true);
  Click(InItem(1));
  // Called directly rather than through keys, so the methods themselves must refuse in read-only
  // mode; the counts stay at 1 from before.
  view_.Cut();
  view_.DeleteSelected();
  view_.Paste();
  EXPECT_EQ(cut.size(), 1);
  EXPECT_EQ(deleted.size(), 1);
  EXPECT_EQ(pasted.size(), 1);
}

// A right click somewhere and the region the planner must report.
struct MenuRow {
  const char* label;
  PlannerViewType view;
  std::function<QPoint()> point;
  PlannerArea area;
  // Zero where no item lies under the pointer.
  qint64 id;
  QDateTime slot;
};

TEST_F(PlannerEditTest, TheContextMenuRequestCarriesTheRegionUnderThePointer) {
  QSignalSpy menus(&view_, &PlannerView::ContextMenuRequested);
  // Outside the time grid the slot is the midnight of the day pointed at. The fair's month bar
  // covers the 10th to the 12th, so its centre gives the 11th, not the day the fair starts.
  const QList<MenuRow> rows = {
      {"day: an item", PlannerViewType::Day, [&] { return InItem(1); }, PlannerArea::Item, 1, March(9, 9)},
      {"day: a slot", PlannerViewType::Day, [&] { return InSlot(March(9, 14)); }, PlannerArea::TimeSlot, 0,
       March(9, 14)},
      {"day: the all-day strip", PlannerViewType::Day, [&] { return InAllDay(9); }, PlannerArea::AllDay, 0, March(9)},
      {"day: the caption", PlannerViewType::Day, [&] { return InHeader(9); }, PlannerArea::Header, 0, March(9)},
      {"day: the time bar", PlannerViewType::Day,
       [&] { return QPoint(Layout().TimeBar().center().x(), InSlot(March(9, 13)).y()); }, PlannerArea::TimeBar, 0,
       March(9, 13)},
      {"work week: the fair's bar", PlannerViewType::WorkWeek, [&] { return BarAt(4, 11); }, PlannerArea::Item, 4,
       March(11)},
      {"week: an empty day", PlannerViewType::Week, [&] { return InDay(15); }, PlannerArea::Day, 0, March(15)},
      {"week: a caption", PlannerViewType::Week, [&] { return InHeader(10); }, PlannerArea::Header, 0, March(10)},
      {"week: an item", PlannerViewType::Week, [&] { return InItem(7); }, PlannerArea::Item, 7, March(13)},
      {"month: an empty day", PlannerViewType::Month, [&] { return InDay(20); }, PlannerArea::Day, 0, March(20)},
      {"month: a bar", PlannerViewType::Month, [&] { return InItem(4); }, PlannerArea::Item, 4, March(11)},
      {"month: a caption", PlannerViewType::Month, [&] { return InHeader(9); }, PlannerArea::Header, 0, March(9)},
  };
  for (const MenuRow& row : rows) {
    Restart(row.view);
    menus.clear();
    const QPoint point = row.point();
    SendContextMenu(point);
    ASSERT_EQ(menus.size(), 1) << row.label;
    const PlannerHit hit = menus[0][0].value<PlannerHit>();
    EXPECT_EQ(hit.area, row.area) << row.label;
    EXPECT_EQ(hit.itemId, row.id) << row.label;
    EXPECT_EQ(hit.slotStart, row.slot) << row.label;
    // The request gives the position in screen coordinates, while the event's own point is
    // relative to the viewport.
    EXPECT_EQ(menus[0][1].toPoint(), Port()->mapToGlobal(point)) << row.label;
    // A right click selects what it was made on.
    if (row.area == PlannerArea::Item) {
      EXPECT_EQ(view_.SelectedItems(), QList<qint64>{row.id}) << row.label;
    } else if (row.area != PlannerArea::TimeBar) {
      // A click off the items selects the slot or day and drops the item selection. The time bar
      // is left out of both checks.
      EXPECT_EQ(view_.SelectionStart(), row.slot) << row.label;
      EXPECT_TRUE(view_.SelectedItems().isEmpty()) << row.label;
    }
  }
}

TEST_F(PlannerEditTest, TheToolTipShowsTheItemsTimesSubjectAndWhatTheSourceAdds) {
  Restart(PlannerViewType::Day);
  const std::optional<PlannerToolTip> standard = view_.ToolTipAt(InItem(1));
  ASSERT_TRUE(standard.has_value());
  EXPECT_EQ(standard->title, "09:00 - 10:00  Interview: Ann Lee");
  EXPECT_EQ(standard->description, "Room 2");
  EXPECT_FALSE(view_.ToolTipAt(InSlot(March(9, 14))).has_value());
  SendToolTip(InItem(1));
  EXPECT_TRUE(QToolTip::text().contains("Interview: Ann Lee"));
  EXPECT_TRUE(QToolTip::text().contains("Room 2"));

  // The source now replaces the description and adds a picture but keeps the standard title.
  source_.customToolTips = true;
  source_.toolTipIcon = Disc(Qt::darkGreen);
  SendToolTip(InItem(1));
  EXPECT_TRUE(QToolTip::text().contains("Bring the printed CV"));
  // The picture is part of the tooltip's rich text, as an image tag.
  EXPECT_TRUE(QToolTip::text().contains("<img"));
  SendToolTip(InItem(2));
  EXPECT_TRUE(QToolTip::text().contains("No description"));

  // Seconds are left out even where the locale's short time has them.
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(view_.ToolTipAt(InItem(2))->title, "09:30 - 11:00  Team meeting");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(view_.ToolTipAt(InItem(2))->title, "9:30 AM - 11:00 AM  Team meeting");

  Restart(PlannerViewType::Month);
  const std::optional<PlannerToolTip> fair = view_.ToolTipAt(InItem(4));
  ASSERT_TRUE(fair.has_value());
  // The fair ends at midnight of the 13th, so the last day shown is the 12th. The locale is still
  // the American one set above.
  EXPECT_EQ(fair->title, "Mar 10 - Mar 12  Job fair");

  QToolTip::hideText();
  // hideText does not take the tooltip away at once; without the wait, the last check could see
  // the old one.
  ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
  view_.SetShowToolTips(false);
  SendToolTip(InItem(4));
  EXPECT_FALSE(QToolTip::isVisible());
}

// A long text wraps at the widest a tooltip may be; without a limit the
// tooltip grows with its text.
TEST_F(PlannerEditTest, TheToolTipWrapsAtItsWidestWidth) {
  Restart(PlannerViewType::Day);
  const QString longText =
      QString("Bring the printed CV, two references and the signed form from the agency's office. ").repeated(6);
  const int limit = 150;
  // Room in pixels for the frame and padding around the text.
  const int margins = 20;
  const struct {
    const char* label;
    // Zero means no limit.
    int maxWidth;
    bool withIcon;
    int widest;     // the tooltip's width is at most this
    // With a picture the bound is 32 + 6 + 150 + 20 = 208 pixels. Without a limit the width must
    // be at least 171, one more than the limited row may reach.
    int narrowest;  // and at least this
  } rows[] = {{"limited", limit, false, limit + margins, 0},
              {"limited, with a picture", limit, true, 32 + 6 + limit + margins, 0},
              {"no limit", 0, false, 10000, limit + margins + 1}};
  // The first item is the interview, whose location the standard tooltip shows as its description.
  // It is changed after Restart, which replaces the list, and Refresh makes the view read it.
  source_.items[0].location = longText;
  view_.Refresh();
  for (const auto& row : rows) {
    PlannerView::SetMaxToolTipWidth(row.maxWidth);
    source_.customToolTips = row.withIcon;
    source_.toolTipIcon = Disc(Qt::darkGreen);
    QToolTip::hideText();
    // The old tooltip must be gone first, or the next lookup could measure the one from the
    // previous row.
    ASSERT_TRUE(QTest::qWaitFor([] { return ShownToolTip() == nullptr; }, 3000));
    SendToolTip(InItem(1));
    QLabel* tip = ShownToolTip();
    ASSERT_NE(tip, nullptr) << row.label;
    EXPECT_LE(tip->sizeHint().width(), row.widest) << row.label;
    EXPECT_GE(tip->sizeHint().width(), row.narrowest) << row.label;
  }
  // The limit is static, shared by all planners, so it is lifted again for the tests that follow.
  PlannerView::SetMaxToolTipWidth(0);
  QToolTip::hideText();
}

}  // namespace
