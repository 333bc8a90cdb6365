/*
 * Paints a single line of text from its own font, style and colour fields instead of the widget's
 * font. The style word stays packed and is decoded by LabelStyle on each use, in DrawingFont for
 * the font and in paintEvent for the alignment. Size hints and painting share DrawingFont, so the
 * space asked for matches the text drawn.
 */
#include "ui/Label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "ui/LabelStyle.h"
#include "ui/PlainText.h"

CLabel::CLabel(const QString& text, QWidget* parent) : QLabel(text, parent), fontName_(QApplication::font().family()) {
  // Painted as it is written; Qt must not lay it out as rich text either.
  MakePlain(this);
}

void CLabel::SetTextColor(const QColor& colour) {
  textColour_ = colour;
  Repaint();
}

void CLabel::SetBkColor(const QColor& colour) {
  backColour_ = colour;
  useBackColour_ = true;
  Repaint();
}

void CLabel::SetFontStyle(const int& style) {
  style_ = style;
  Repaint();
}

void CLabel::SetFontSize(const int& size) {
  fontSize_ = size;
  Repaint();
}

void CLabel::SetFontName(const QString& face) {
  fontName_ = face;
  Repaint();
}

void CLabel::SetFont(const QString& face, const int& size, const int& style) {
  fontName_ = face;
  fontSize_ = size;
  style_ = style;
  Repaint();
}

CLabel& CLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  return *this;
}

QFont CLabel::DrawingFont() const {
  LabelStyle look = LabelStyle::FromBits(style_);
  QFont font(fontName_);
  // QFont accepts only sizes above zero, so anything else falls back to 8 points.
  font.setPointSize(fontSize_ > 0 ? fontSize_ : 8);
  font.setWeight(static_cast<QFont::Weight>(look.weight));
  font.setItalic(look.italic);
  font.setUnderline(look.underline);
  font.setStrikeOut(look.strikeOut);
  font.setStyleStrategy(look.antialiased ? QFont::PreferAntialias : QFont::PreferDefault);
  return font;
}

QSize CLabel::sizeHint() const {
  QFontMetrics metrics(DrawingFont());
  return QSize(metrics.horizontalAdvance(text()) + 2, metrics.height() + 2);
}

QSize CLabel::minimumSizeHint() const { return sizeHint(); }

void CLabel::Repaint() {
  // Font changes alter sizeHint, so the layout must ask again before the repaint.
  updateGeometry();
  update();
}

void CLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A background colour, once set, is filled even when transparent_ is true; the palette's window
  // colour serves only an opaque label without one.
  if (useBackColour_) painter.fillRect(rect(), backColour_);
  if (!transparent_ && !useBackColour_) painter.fillRect(rect(), palette().window());
  painter.setFont(DrawingFont());
  painter.setPen(textColour_);
  painter.drawText(rect(), static_cast<int>(LabelStyle::FromBits(style_).alignment) | Qt::TextSingleLine, text());
}

void CLabel::mousePressEvent(QMouseEvent* event) {
  // Emitted on the press, not the release.
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}
