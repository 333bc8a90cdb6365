#pragma once
// A planner of 1000 by 700 pixels on screen (offscreen) over the week of
// appointments, with helpers that find points by the planner's own slot, day
// and item rectangles and that press, drag and click there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "PlannerTestSource.h"
#include "ui/PlannerView.h"

class PlannerViewFixture : public ::testing::Test {
 protected:
  static constexpr int kMonday = 9;

  void SetUp() override {
    source_.items = AWeekOfAppointments();
    view_.resize(1000, 700);
    view_.SetImages({Disc(QColor(220, 60, 60)), Disc(QColor(60, 140, 60)), Disc(QColor(60, 90, 200))});
    view_.SetItemSource(&source_);
    view_.SetDate(QDate(2026, 3, kMonday));
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    QObject::connect(&view_, &PlannerView::ItemChanged, [this](const PlannerItemChange& change) {
      changes_.append(change);
      source_.Apply(change);
    });
  }

  void Show(PlannerViewType type, int day = kMonday) {
    view_.SetViewType(type);
    view_.SetDate(QDate(2026, 3, day));
  }

  QWidget* Port() { return view_.viewport(); }
  const PlannerLayout& Layout() { return view_.Layout(); }

  // A point in the slot of `slot`, `across` of the way over the part of its
  // column that items use; the slot scrolled into view first.
  QPoint InSlot(const QDateTime& slot, double across = 0.5) {
    view_.EnsureTimeVisible(slot.time());
    const QRect rect = Layout().SlotRect(slot);
    return QPoint(rect.left() + 2 + int((rect.width() - 20) * across), rect.center().y());
  }
  QPoint InItem(qint64 id, int segment = 0) { return Layout().ItemRects(id).value(segment).center(); }
  QPoint InDay(int day) { return Layout().DayRect(QDate(2026, 3, day)).center(); }
  QPoint InHeader(int day) { return Layout().HeaderRect(QDate(2026, 3, day)).center(); }
  // The free row at the bottom of the all-day strip.
  QPoint InAllDay(int day) {
    const QRect strip = Layout().AllDayRect(QDate(2026, 3, day));
    return QPoint(strip.center().x(), strip.bottom() - 4);
  }

  PlannerHit Hit(const QPoint& point) { return view_.HitTest(point); }

  void Press(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(Port(), Qt::LeftButton, modifiers, point);
  }
  void MoveTo(const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, Port()->mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Port(), &move);
  }
  void Release(const QPoint& point) { QTest::mouseRelease(Port(), Qt::LeftButton, {}, point); }
  void Click(const QPoint& point, Qt::KeyboardModifiers modifiers = {}) {
    Press(point, modifiers);
    Release(point);
  }
  // Presses at `from`, moves in two steps to `to` and lets go there.
  void Drag(const QPoint& from, const QPoint& to) {
    Press(from);
    MoveTo((from + to) / 2 + QPoint(0, 1));
    MoveTo(to);
    Release(to);
  }

  QImage Picture() {
    QImage picture(Port()->size(), QImage::Format_RGB32);
    Port()->render(&picture);
    return picture;
  }

  static QIcon Disc(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return QIcon(pixmap);
  }

  PlannerTestSource source_;
  PlannerView view_;
  QList<PlannerItemChange> changes_;
};
