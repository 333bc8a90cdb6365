/*
 * Shows a text with a running clock beside a Stop button and passes a wish to stop on to the owner
 * as a signal. StartTimer puts up the text without a clock, and each timeout then rewrites the
 * label with the time since start_. That moment is set by the constructor and by ResetStartTime,
 * not by StartTimer, so an owner that reuses the strip resets it first to count from zero.
 */
#include "manager/controls/WaitResponseDlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/Label.h"

namespace {

constexpr int kTickMs = 1000;
constexpr int kBoldBottomLeft = 577;  // 0x241

}  // namespace

CWaitResponseDlg::CWaitResponseDlg(const std::string& text, const QColor& textColour, const QColor& backColour,
                                   QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      label_(new CLabel("Waiting for response", this)),
      stop_(new QToolButton(this)),
      text_(text),
      start_(QDateTime::currentDateTime()) {
  setObjectName("waitResponse");
  label_->setObjectName("waitText");
  label_->SetFontStyle(kBoldBottomLeft);
  label_->SetTextColor(textColour);
  label_->SetTransparent(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, backColour);
  setPalette(colours);
  setAutoFillBackground(true);
  stop_->setObjectName("stop");
  stop_->setText("Stop");
  stop_->setToolTip("Stop");
  stop_->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  stop_->setAutoRaise(true);
  stop_->setIconSize(QSize(14, 14));
  stop_->setFixedSize(20, 20);
  connect(stop_, &QToolButton::clicked, this, &CWaitResponseDlg::AskStop);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 8, 12, 8);
  layout->addWidget(label_, 1);
  layout->addWidget(stop_);
  setMinimumWidth(260);
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &CWaitResponseDlg::Tick);
}

void CWaitResponseDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Rearms Stop, which AskStop disabled during the previous showing.
  stop_->setEnabled(true);
}

// QDialog::reject is not called, so Escape leaves the strip on screen until the owner hides it.
void CWaitResponseDlg::reject() { AskStop(); }

void CWaitResponseDlg::AskStop() {
  // The disabled button doubles as the mark that a stop was already asked, so Escape after a click
  // emits no second signal.
  if (!isVisible() || !stop_->isEnabled()) return;
  stop_->setEnabled(false);
  emit StopAsked();
}

void CWaitResponseDlg::StartTimer() {
  label_->setText(QString::fromStdString(text_.empty() ? LoadResString(str::kWaiting) : text_));
  timer_.start();
}

void CWaitResponseDlg::StopTimer() { timer_.stop(); }

void CWaitResponseDlg::ResetStartTime() { start_ = QDateTime::currentDateTime(); }

void CWaitResponseDlg::SetText(const std::string& text) { text_ = text; }

QString CWaitResponseDlg::LabelText() const { return label_->text(); }

std::string CWaitResponseDlg::ElapsedText(const std::string& text, qint64 seconds) {
  char clock[16];
  // Hours wrap after a day, which keeps the clock at eight characters: 90061 seconds is 25 h 1 min
  // 1 s and shows as 01:01:01.
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text + " " + clock;
}

int CWaitResponseDlg::WidthFor(int least) const {
  // Zero seconds can stand in for any elapsed time, because the clock's length does not change.
  const QString longest = QString::fromStdString(ElapsedText(text_.empty() ? LoadResString(str::kWaiting) : text_, 0));
  const QMargins margins = layout()->contentsMargins();
  // Adds up what lies side by side in the row: the text in the label's drawing font, the gap, the
  // button and both margins.
  const int needed = QFontMetrics(label_->DrawingFont()).horizontalAdvance(longest) + 2 + layout()->spacing() +
                     stop_->width() + margins.left() + margins.right();
  return std::max(least, needed);
}

void CWaitResponseDlg::Tick() {
  label_->setText(QString::fromStdString(ElapsedText(text_, start_.secsTo(QDateTime::currentDateTime()))));
}
