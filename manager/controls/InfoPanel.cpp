/*
 * Shows captioned values in a grid, one line per AddLine call, with two pictures sharing one place
 * in a third column, shown or hidden by ShowPictures. Values are found again by their object name.
 * AddPictures has to run before ShowPictures, and after the lines the pictures should span.
 */
#include "manager/controls/InfoPanel.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>

#include "manager/controls/IconResources.h"
#include "ui/Label.h"

namespace {

constexpr int kBoldBottomLeft = 0x241;
constexpr int kPictureSize = 32;

QLabel* MakePicture(QWidget* parent, const char* name, QIcon::Mode mode) {
  RegisterIconResources();
  auto* picture = new QLabel(parent);
  picture->setObjectName(name);
  picture->setPixmap(QIcon(":/icons/badge-check.svg").pixmap(QSize(kPictureSize, kPictureSize), mode));
  picture->hide();
  return picture;
}

}  // namespace

CInfoPanel::CInfoPanel(QWidget* parent) : QWidget(parent), lines_(new QGridLayout(this)) {
  lines_->setColumnStretch(1, 1);
  lines_->setHorizontalSpacing(10);
}

// A name that is not there gives the same empty text as an empty value.
QString CInfoPanel::Value(const QString& name) const {
  auto* value = findChild<QLabel*>(name);
  return value ? value->text() : QString();
}

// isHidden tells what was set on the picture itself, so the answer holds even while the panel's
// window is not shown.
bool CInfoPanel::ActivePictureShown() const { return activePicture_ && !activePicture_->isHidden(); }
bool CInfoPanel::InactivePictureShown() const { return inactivePicture_ && !inactivePicture_->isHidden(); }

QLabel* CInfoPanel::AddLine(const std::string& caption, const QString& valueName) {
  // A new grid layout already counts one row, so the first line goes to row 1 and row 0 stays
  // empty.
  int row = lines_->rowCount();
  auto* label = new CLabel(QString::fromStdString(caption), this);
  label->SetFontStyle(kBoldBottomLeft);
  label->SetTransparent(true);
  auto* value = new QLabel(this);
  value->setObjectName(valueName);
  value->setTextFormat(Qt::PlainText);
  lines_->addWidget(label, row, 0);
  lines_->addWidget(value, row, 1);
  return value;
}

void CInfoPanel::AddPictures() {
  activePicture_ = MakePicture(this, "activePicture", QIcon::Normal);
  inactivePicture_ = MakePicture(this, "inactivePicture", QIcon::Disabled);
  // The span is fixed here: after two lines the count is 3 and the pictures cover rows 0 to 2.
  int rows = std::max(1, lines_->rowCount());
  lines_->addWidget(activePicture_, 0, 2, rows, 1, Qt::AlignTop);
  lines_->addWidget(inactivePicture_, 0, 2, rows, 1, Qt::AlignTop);
}

void CInfoPanel::ShowPictures(bool active, bool inactive) {
  activePicture_->setVisible(active);
  inactivePicture_->setVisible(inactive);
}

void CInfoPanel::SetValue(QLabel* value, const std::string& text) { value->setText(QString::fromStdString(text)); }
