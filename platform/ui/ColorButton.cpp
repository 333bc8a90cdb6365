/*
 * Shows the current colour as a swatch on a button whose menu offers a grid of fixed colours and a
 * dialog for others. Both ways end in Choose, which stores the colour and emits ColorChosen;
 * SetColor called from code emits nothing.
 */
#include "ui/ColorButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QWidgetAction>

namespace {

constexpr int kColumns = 10;

QIcon Swatch(const QColor& color, QSize size) {
  QPixmap pixmap(size);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::gray);
  // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, so the
  // rectangle is shrunk to keep it visible.
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

}  // namespace

ColorButton::ColorButton(const QString& text, QWidget* parent) : QToolButton(parent) {
  setText(text);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setPopupMode(QToolButton::InstantPopup);
  setIconSize(QSize(28, 14));
  BuildMenu();
  // Needs the icon size set above, as the swatch is painted at that size.
  SetColor(color_);
}

void ColorButton::SetColor(const QColor& color) {
  color_ = color;
  setIcon(Swatch(color, iconSize()));
}

const QList<QColor>& ColorButton::Palette() {
  static const QList<QColor> palette = [] {
    QList<QColor> colors;
    // Ten hues, matching kColumns, so that each brightness fills one row.
    const QList<int> hues = {0, 30, 60, 90, 120, 180, 210, 240, 270, 300};
    for (int value : {255, 200, 140})
      for (int hue : hues) colors.append(QColor::fromHsv(hue, value == 255 ? 90 : 255, value));
    // A grey row from white to black: step 3 gives 255 - 85 = 170, step 9 gives 0.
    for (int step = 0; step < kColumns; ++step) colors.append(QColor::fromHsv(0, 0, 255 - step * 255 / 9));
    return colors;
  }();
  return palette;
}

void ColorButton::BuildMenu() {
  auto* menu = new QMenu(this);
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  for (int i = 0; i < Palette().size(); ++i) {
    const QColor color = Palette()[i];
    auto* cell = new QPushButton(grid);
    cell->setFixedSize(18, 18);
    cell->setFlat(true);
    cell->setIcon(Swatch(color, QSize(14, 14)));
    cell->setToolTip(color.name());
    connect(cell, &QPushButton::clicked, this, [this, menu, color] {
      menu->close();
      Choose(color);
    });
    // Cell 23 lands in row 2, column 3.
    layout->addWidget(cell, i / kColumns, i % kColumns);
  }
  auto* cells = new QWidgetAction(menu);
  cells->setDefaultWidget(grid);
  menu->addAction(cells);
  menu->addSeparator();
  menu->addAction(tr("More"), this, &ColorButton::ChooseOther);
  setMenu(menu);
}

void ColorButton::Choose(const QColor& color) {
  SetColor(color);
  emit ColorChosen(color);
}

void ColorButton::ChooseOther() {
  const QColor color = QColorDialog::getColor(color_, this);
  // A cancelled dialog returns an invalid colour, which changes nothing and emits nothing.
  if (color.isValid()) Choose(color);
}
