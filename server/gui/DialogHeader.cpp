/*
 * Paints a white strip and stacks in it a title label, made even for an empty title so that title_
 * is always set, and a second label when there is a description.
 */
#include "server/gui/DialogHeader.h"

#include <QVBoxLayout>

#include "ui/Label.h"

namespace {

constexpr int kHeaderTextSize = 10;
constexpr int kBold = 0x241;
constexpr int kNormal = 0x240;

CLabel* HeaderLabel(const QString& text, int style, QWidget* parent) {
  auto* label = new CLabel(QString(), parent);
  if (!text.isEmpty()) {
    // Keeps the label's own font family and changes just size and style.
    label->SetFont(label->DrawingFont().family(), kHeaderTextSize, style);
    label->SetBkColor(Qt::white);
    label->setText(text);
  }
  return label;
}

}  // namespace

CDialogHeader::CDialogHeader(const QString& title, const QString& description, QWidget* parent) : QWidget(parent) {
  // Without this, the parent's background would show through and the white palette would have no
  // effect.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  title_ = HeaderLabel(title, kBold, this);
  title_->setObjectName(QStringLiteral("headerTitle"));
  layout->addWidget(title_);
  if (!description.isEmpty()) {
    CLabel* text = HeaderLabel(description, kNormal, this);
    text->setObjectName(QStringLiteral("headerDescription"));
    layout->addWidget(text);
  }
}
