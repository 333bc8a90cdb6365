/*
 * Shows the state of a send in two labels and two bars, with a Stop button that passes the request
 * on to a handler given from outside. The caller moves the bars itself; this code places the parts
 * and shortens the window when the second pair is not wanted.
 */
#include "manager/mail/ProgressDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

// Fixed places, as the window is shortened by moving its parts by hand.
constexpr int kWidth = 380;
constexpr int kMargin = 12;
constexpr int kLineHeight = 20;
constexpr int kBarHeight = 20;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 28;

}  // namespace

CProgressDlg::CProgressDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ProgressDlg");
  setWindowTitle("Sending E-mail");
  BuildControls();
}

void CProgressDlg::BuildControls() {
  const int inner = kWidth - 2 * kMargin;
  status_ = new QLabel(this);
  status_->setObjectName("status");
  // Addresses and server names are shown as they are; with Qt's automatic detection, text like <b>
  // could be read as markup.
  status_->setTextFormat(Qt::PlainText);
  status_->setGeometry(kMargin, kMargin, inner, kLineHeight);
  sendingBar_ = new QProgressBar(this);
  sendingBar_->setObjectName("sendingBar");
  sendingBar_->setGeometry(kMargin, kMargin + 24, inner, kBarHeight);
  detail_ = new QLabel(this);
  detail_->setObjectName("detail");
  detail_->setTextFormat(Qt::PlainText);
  detail_->setGeometry(kMargin, kMargin + 54, inner, kLineHeight);
  detailBar_ = new QProgressBar(this);
  detailBar_->setObjectName("detailBar");
  detailBar_->setGeometry(kMargin, kMargin + 78, inner, kBarHeight);
  stop_ = new QPushButton("Stop", this);
  stop_->setObjectName("stop");
  // Centered: (380 - 90) / 2 puts the left edge at 145.
  stop_->setGeometry((kWidth - kButtonWidth) / 2, kMargin + 112, kButtonWidth, kButtonHeight);
  connect(stop_, &QPushButton::clicked, this, &CProgressDlg::OnStop);
  setFixedSize(kWidth, kMargin + 112 + kButtonHeight + kMargin);
}

void CProgressDlg::OnStop() {
  if (!parentWidget()) return;
  // Disabled before the handler runs, so the stop is asked for once.
  stop_->setEnabled(false);
  if (!stopHandler_) return;
  SetStatusText(QString::fromStdString(LoadResString(str::kDisconnecting)));
  stopHandler_();
}

void CProgressDlg::SetCompact(bool compact) {
  detail_->setVisible(!compact);
  detailBar_->setVisible(!compact);
  if (!compact) return;
  if (savedRect_.isNull()) savedRect_ = geometry();
  stop_->move(stop_->x(), stop_->y() - kCompactShrink);
  QRect shortened = savedRect_;
  shortened.setBottom(shortened.bottom() - kCompactShrink);
  // The fixed size has to shrink first, as it limits what setGeometry can do. The window loses the
  // height the button moved up, so the room below it stays the same.
  setFixedSize(shortened.size());
  setGeometry(shortened);
}

void CProgressDlg::SetDetailText(const QString& text) { detail_->setText(text); }

void CProgressDlg::SetStatusText(const QString& text) { status_->setText(text); }
