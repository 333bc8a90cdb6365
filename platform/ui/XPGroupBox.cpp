/*
 * Paints a group box from its own colours, caption font and style number. The setters store their
 * value and end in Changed, which derives the margins from the caption font, asks for a repaint
 * and returns the box. At paint time GroupBoxFrame supplies the rectangles for the frame, caption
 * and client area from the box and the caption's size.
 */
#include "ui/XPGroupBox.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/GroupBoxFrame.h"

namespace {

// Empty text stays empty, so that isEmpty still tells the painting code there is no caption.
QString Padded(const QString& text) { return text.isEmpty() ? text : " " + text + " "; }

}  // namespace

// Colours and font are copied from the palette and widget here; later changes to those do not
// reach the copies.
CXPGroupBox::CXPGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent),
      frameColour_(palette().color(QPalette::Dark)),
      titleBack_(palette().color(QPalette::Button)),
      clientBack_(palette().color(QPalette::Button)),
      captionColour_(palette().color(QPalette::WindowText)),
      captionFont_(font()) {
  KeepChildrenBelowCaption();
}

CXPGroupBox& CXPGroupBox::SetFrameColor(const QColor& colour) {
  frameColour_ = colour;
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionColor(const QColor& colour) {
  captionColour_ = colour;
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetBackColors(const QColor& title, const QColor& client) {
  titleBack_ = title;
  clientBack_ = client;
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetBackColor(const QColor& colour) { return SetBackColors(colour, colour); }

CXPGroupBox& CXPGroupBox::SetBoxStyle(int style) {
  style_ = style;
  return Changed();
}

// After an empty text the next paint takes the title again, since it fills any empty caption.
CXPGroupBox& CXPGroupBox::SetCaption(const QString& text) {
  caption_ = Padded(text);
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionBold(bool bold) {
  captionFont_.setWeight(bold ? QFont::Bold : QFont::Normal);
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionFace(const QString& face) {
  captionFont_.setFamily(face);
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionUnderline(bool underline) {
  captionFont_.setUnderline(underline);
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionItalic(bool italic) {
  captionFont_.setItalic(italic);
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionPointSize(int points) {
  captionFont_.setPointSize(points);
  return Changed();
}

CXPGroupBox& CXPGroupBox::SetCaptionFont(const QFont& font) {
  captionFont_ = font;
  return Changed();
}

CXPGroupBox& CXPGroupBox::Changed() {
  KeepChildrenBelowCaption();
  update();
  return *this;
}

// A caption font 15 pixels high gives a top margin of 21.
void CXPGroupBox::KeepChildrenBelowCaption() {
  int captionHeight = QFontMetrics(captionFont_).height();
  setContentsMargins(6, captionHeight + 6, 6, 6);
}

void CXPGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (caption_.isEmpty()) caption_ = Padded(title());
  QFontMetrics metrics(captionFont_);
  QSize extent = caption_.isEmpty() ? QSize() : QSize(metrics.horizontalAdvance(caption_), metrics.height());
  // One pixel is left free on each side so that the outline is not cut off: a 100 by 50 widget
  // gives a box of 98 by 48.
  QRect box = rect().adjusted(1, 1, -1, -1);
  GroupBoxFrame frame = style_ == 0 ? GroupBoxFrame::Frame(box, extent) : GroupBoxFrame::Window(box, extent);

  painter.setPen(QPen(frameColour_, 1));
  if (style_ == 0) {
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.frame, 5, 5);
    // Filled after the frame is drawn, so that the frame's line does not run through the caption.
    painter.fillRect(frame.caption, titleBack_);
  } else {
    painter.setBrush(titleBack_);
    painter.drawRoundedRect(frame.frame, 5, 5);
    // The client area comes second, so its colour wins where it overlaps the title fill.
    painter.setBrush(clientBack_);
    painter.drawRect(frame.client);
  }
  painter.setFont(captionFont_);
  painter.setPen(captionColour_);
  painter.drawText(frame.caption, Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, caption_);
}
