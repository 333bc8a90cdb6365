/*
 * Fills a combo box with bordered colour squares and remembers each item's colour by its index, so
 * that colour and index can be looked up both ways.
 */
#include "manager/calendar/LabelComboBox.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap Swatch(const QColor& colour, int size) {
  QPixmap swatch(size, size);
  swatch.fill(colour);
  QPainter painter(&swatch);
  painter.setPen(Qt::black);
  // The one-pixel outline reaches one pixel past the given width and height, hence size - 1 to
  // keep it inside.
  painter.drawRect(0, 0, size - 1, size - 1);
  return swatch;
}

}  // namespace

CLabelComboBox::CLabelComboBox(QWidget* parent) : QComboBox(parent) {}

int CLabelComboBox::AddColor(const QColor& colour, const QString& name) {
  const int size = fontMetrics().height() - 2;
  addItem(QIcon(Swatch(colour, size)), name);
  const int index = count() - 1;
  // The key is the item's position when added, so lookups hold only while items keep their places.
  colours_[index] = colour;
  return index;
}

QColor CLabelComboBox::GetColor(int index) const {
  const auto found = colours_.find(index);
  return found == colours_.end() ? QColor(Qt::white) : found->second;
}

int CLabelComboBox::FindColor(const QColor& colour) const {
  // Compares without alpha; among equal colours the lowest index wins, as the map is walked in key
  // order.
  for (const auto& [index, kept] : colours_)
    if (kept.rgb() == colour.rgb()) return index;
  return -1;
}
