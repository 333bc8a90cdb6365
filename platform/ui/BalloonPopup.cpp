/*
 * Paints a balloon shape behind two labels in a frameless window. ShowAt fills the labels, fits
 * and places the window and starts the timer; the timer or a click only hides it, so the same
 * object can be shown again.
 */
#include "ui/BalloonPopup.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

const QColor kFill(255, 255, 225);
const QColor kBorder(118, 118, 118);
constexpr int kTailInset = 20;  // from the balloon's left edge to the tail's tip

}  // namespace

BalloonPopup::BalloonPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), caption_(new QLabel(this)), text_(new QLabel(this)) {
  setObjectName("balloon");
  // Lets the screen show through beside the tail and around the rounded corners.
  setAttribute(Qt::WA_TranslucentBackground);
  caption_->setObjectName("balloonCaption");
  text_->setObjectName("balloonText");
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  caption_->setTextFormat(Qt::PlainText);
  text_->setTextFormat(Qt::PlainText);
  // The fill is a fixed light colour, so the text colour must not follow the palette.
  for (QLabel* label : {caption_, text_}) label->setStyleSheet("color: black;");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, kTail + 8, 10, 8);
  layout->addWidget(caption_);
  layout->addWidget(text_);
  closeTimer_.setSingleShot(true);
  closeTimer_.setInterval(kVisibleMs);
  connect(&closeTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonPopup::ShowAt(const QPoint& anchor, const QString& caption, const QString& text) {
  anchor_ = anchor;
  caption_->setText(caption);
  text_->setText(text);
  adjustSize();
  // An anchor at x = 300 puts the window at 280, and the tail's tip 20 pixels further right.
  move(anchor.x() - kTailInset, anchor.y());
  show();
  // Starting a running timer restarts it, so a new message gets its full time.
  closeTimer_.start();
}

QString BalloonPopup::Caption() const { return caption_->text(); }
QString BalloonPopup::Text() const { return text_->text(); }

void BalloonPopup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF body = QRectF(rect()).adjusted(0.5, kTail + 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(body, 6, 6);
  QPainterPath tail;
  tail.moveTo(kTailInset, 0.5);
  // Reaches one pixel into the body so that the union has no line between the two.
  tail.lineTo(kTailInset, body.top() + 1);
  tail.lineTo(kTailInset + kTail, body.top() + 1);
  tail.closeSubpath();
  shape = shape.united(tail);
  painter.setPen(kBorder);
  painter.setBrush(kFill);
  painter.drawPath(shape);
}

void BalloonPopup::mousePressEvent(QMouseEvent*) { hide(); }
