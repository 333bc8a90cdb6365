/*
 * Draws small clock faces for the five-minute steps of a day, singly or as one strip. An icon's
 * index alone decides its face colour and both hands, and the strip is put together from the
 * single icons.
 */
#include "manager/calendar/PlannerClockIcons.h"

#include <QPainter>
#include <QtMath>

namespace {

constexpr qreal kCentre = CPlannerClockIcons::kSize / 2.0;

QPointF HandEnd(qreal degrees, qreal length) {
  // Clock angles start at twelve, painter coordinates at three o'clock with y downwards; taking
  // off 90 joins them, so 90 degrees points right.
  const qreal radians = qDegreesToRadians(degrees - 90.0);
  return {kCentre + length * qCos(radians), kCentre + length * qSin(radians)};
}

void DrawIcon(QPainter& painter, int index) {
  const int hour = index / 12;
  const int step = index % 12;  // five-minute step
  const bool afternoon = hour >= 12;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(70, 70, 70), 1.0));
  painter.setBrush(afternoon ? QColor(200, 210, 235) : QColor(255, 255, 255));
  // The half-pixel inset keeps the one-pixel outline within the icon.
  painter.drawEllipse(QRectF(0.5, 0.5, CPlannerClockIcons::kSize - 1.0, CPlannerClockIcons::kSize - 1.0));
  // Half-hour positions lie 15 degrees apart. Index 173 (14:25) has hour 14 and step 5, so the
  // hand stands at (2 * 2 + 1) * 15 = 75 degrees.
  const qreal hourAngle = ((hour % 12) * 2 + (step >= 5 ? 1 : 0)) * 15.0;
  painter.setPen(QPen(QColor(20, 20, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kCentre, kCentre), HandEnd(hourAngle, 3.5));
  painter.setPen(QPen(QColor(180, 30, 30), 1.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(kCentre, kCentre), HandEnd(step * 30.0, 5.5));
}

}  // namespace

QImage CPlannerClockIcons::Icon(int index) {
  QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  // Indexes from 288 up start again at midnight.
  DrawIcon(painter, index % kCount);
  return icon;
}

QImage CPlannerClockIcons::Strip() {
  QImage strip(kSize * kCount, kSize, QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  // Each icon is drawn on its own, so that no stroke reaches a neighbour.
  QPainter painter(&strip);
  for (int index = 0; index < kCount; ++index) painter.drawImage(index * kSize, 0, Icon(index));
  return strip;
}
