/*
 * Frames a single bold, centred label as a panel; the text is kept in that label alone, so SetText
 * and Text have no second copy to keep in step.
 */
#include "ui/CaptionBar.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/PlainText.h"

CaptionBar::CaptionBar(QWidget* parent) : QFrame(parent), label_(new QLabel(this)) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  MakePlain(label_)->setAlignment(Qt::AlignCenter);
  QFont font = label_->font();
  font.setBold(true);
  label_->setFont(font);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(label_);
}

void CaptionBar::SetText(const QString& text) { label_->setText(text); }

QString CaptionBar::Text() const { return label_->text(); }
