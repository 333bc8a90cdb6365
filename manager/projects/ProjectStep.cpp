/*
 * Wraps a project pane as a wizard page and connects it to the frame through three optional hooks.
 * OnInitDialog lays out the strip and the pane and runs open; OnSetActive sets the frame's title
 * and buttons and asks nextAllowed. Leaving or finishing runs leave, and neither is ever refused
 * here.
 */
#include "manager/projects/ProjectStep.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

#include "manager/projects/MasterProjectDlg.h"

namespace {

// The strip left of every step: the client's blue with the projects' picture.
QLabel* PictureStrip(QWidget* parent) {
  auto* strip = new QLabel(parent);
  strip->setObjectName(QStringLiteral("pictureStrip"));
  strip->setFixedWidth(160);
  strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  strip->setContentsMargins(0, 40, 0, 0);
  strip->setAutoFillBackground(true);
  strip->setStyleSheet(
      QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(41,100,190), "
                     "stop:1 rgb(214,223,247))"));
  strip->setPixmap(QIcon(QStringLiteral(":/icons/briefcase.svg")).pixmap(64, 64));
  return strip;
}

}  // namespace

CProjectStep::CProjectStep(CMasterProjectDlg& frame, QWidget* pane, const QString& caption, bool last, Hooks hooks)
    : CWizardPage(caption), frame_(frame), pane_(pane), caption_(caption), last_(last), hooks_(std::move(hooks)) {
  // The step becomes the pane's Qt parent and so deletes it.
  pane_->setParent(this);
}

bool CProjectStep::OnInitDialog() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PictureStrip(this));
  layout->addWidget(pane_, 1);
  if (hooks_.open) hooks_.open();
  return CWizardPage::OnInitDialog();
}

void CProjectStep::OnSetActive() {
  frame_.SetTitle(caption_);
  frame_.ShowNext(!last_);
  frame_.ShowFinish(last_);
  // Comes after the buttons are chosen, so that Next gets its enabled state for this step.
  RefreshNext();
}

void CProjectStep::RefreshNext() {
  // A step without this hook leaves the enabled state of Next as it finds it.
  if (hooks_.nextAllowed) frame_.EnableNext(hooks_.nextAllowed());
}

bool CProjectStep::OnKillActive() {
  if (hooks_.leave) hooks_.leave();
  return true;
}

bool CProjectStep::OnWizardFinish() {
  // Finishing runs leave here too, so the last step's input is collected as on Next or Back.
  if (hooks_.leave) hooks_.leave();
  return true;
}

void CProjectStep::keyPressEvent(QKeyEvent* event) {
  if (!last_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // Accepting the event stops Qt from passing it to the parent dialog, where Enter would press
    // the default button.
    event->accept();
    return;
  }
  CWizardPage::keyPressEvent(event);
}
