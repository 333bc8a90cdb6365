/*
 * Shows the client's messages in one balloon that is made on first need and then reused. The
 * public Show methods choose the target, and ShowAt turns it into a screen position. Show and
 * ShowRequired fall back to a message box, which holds the caller until it is closed;
 * ShowAtControl ignores a null control.
 */
#include "manager/controls/BalloonTip.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "ui/BalloonPopup.h"

CBalloonTip* g_pBalloonTip = nullptr;

namespace {

QString ToQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CBalloonTip::CBalloonTip() = default;

// The popup is made without a parent, so it is deleted here; the guarded pointer is null if it is
// already gone.
CBalloonTip::~CBalloonTip() { delete popup_.data(); }

bool CBalloonTip::EnsureCreated() {
  // Widgets need a QApplication, so with none, or only a QCoreApplication, no popup is made. A
  // popup destroyed meanwhile is made anew.
  if (!popup_ && qobject_cast<QApplication*>(QCoreApplication::instance())) popup_ = new BalloonPopup;
  return popup_ != nullptr;
}

void CBalloonTip::ShowAtControl(QWidget* control, const std::string& caption, const std::string& text) {
  if (control) ShowAt(control, false, caption, text);
}

void CBalloonTip::Show(QWidget* window, const std::string& caption, const std::string& text) {
  // A hidden window gives the balloon nothing to point at, so it is treated like a missing one.
  if (window && window->isVisible())
    ShowAt(window, true, caption, text);
  else
    ShowBox(window, caption, text);
}

void CBalloonTip::ShowRequired(QWidget* control, const std::string& fieldName) {
  if (control)
    ShowAtControl(control, RequiredCaption(), RequiredText(fieldName));
  else
    ShowBox(nullptr, RequiredCaption(), RequiredText(fieldName));
}

void CBalloonTip::Hide() {
  if (IsVisible()) popup_->hide();
}

bool CBalloonTip::IsVisible() const { return popup_ && popup_->isVisible(); }

std::string CBalloonTip::RequiredText(const std::string& fieldName) {
  return "You should specify " + fieldName + " field";
}

std::string CBalloonTip::RequiredCaption() { return LoadResString(str::kRequiredFieldEmpty); }

void CBalloonTip::ShowAt(QWidget* widget, bool atCentre, const std::string& caption, const std::string& text) {
  if (!EnsureCreated()) return;
  // The tail points at the middle of the control's lower edge, or at the window's centre.
  QRect area = widget->rect();
  // Still in the widget's own coordinates: a control 100 wide and 20 high gives (49, 19), which
  // mapToGlobal then moves to the screen.
  QPoint spot = atCentre ? area.center() : QPoint(area.center().x(), area.bottom());
  popup_->ShowAt(widget->mapToGlobal(spot), ToQt(caption), ToQt(text));
}

void CBalloonTip::ShowBox(QWidget* owner, const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQt(caption), ToQt(text), QMessageBox::Ok, owner);
  // By default the box guesses the format, and a text that looks like HTML would lose its tags.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
