/*
 * Cuts single images out of a horizontal strip and sets them, with caption and tooltip, on push
 * buttons; it also gives group boxes their shared colours. Both button functions go through
 * SetImages and differ in where the texts come from.
 */
#include "manager/controls/ControlLooks.h"

#include <QBitmap>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

#include "manager/controls/StringTable.h"
#include "ui/XPGroupBox.h"

namespace {

QPixmap StripImage(const QString& strip, int index, int size) {
  QPixmap all(strip);
  if (all.isNull()) return {};
  // Scaled before the index check, since image offsets are counted in multiples of the final size.
  if (all.height() != size) all = all.scaledToHeight(size, Qt::SmoothTransformation);
  // An index outside the strip falls back to the first image: with size 24 and a width of 72,
  // index 2 ends at 72 and fits, while 3 would end at 96 and becomes 0.
  if (index < 0 || (index + 1) * size > all.width()) index = 0;
  QPixmap image = all.copy(index * size, 0, size, size);
  image.setMask(image.createMaskFromColor(QColor(255, 0, 255)));
  return image;
}

void SetImages(QPushButton& button, const QString& strip, int hot, int normal, bool flat, int size) {
  QIcon icon;
  icon.addPixmap(StripImage(strip, normal, size), QIcon::Normal);
  icon.addPixmap(StripImage(strip, hot, size), QIcon::Active);
  button.setIcon(icon);
  button.setIconSize(QSize(size, size));
  button.setFlat(flat);
  button.setCursor(Qt::PointingHandCursor);
}

}  // namespace

void ApplyGroupBoxStyle(CXPGroupBox& group) {
  group.SetBoxStyle(0)
      .SetBackColors(QColor(41, 100, 190), QColor(214, 223, 247))
      .SetCaptionColor(QColor(255, 255, 255))
      .SetCaptionBold(true);
}

void SetButtonImage(QPushButton& button, const QString& strip, int hot, int normal, const std::string& text, bool flat,
                    int size) {
  SetImages(button, strip, hot, normal, flat, size);
  button.setText(QString::fromStdString(text));
  button.setToolTip(QString::fromStdString(text));
}

void SetButtonImageRes(QPushButton& button, const QString& strip, int hot, int normal, int captionId, int tooltipId,
                       bool flat, int size) {
  SetImages(button, strip, hot, normal, flat, size);
  if (captionId != 0) button.setText(QString::fromStdString(LoadResString(captionId)));
  if (tooltipId != 0) button.setToolTip(QString::fromStdString(LoadResString(tooltipId)));
}
