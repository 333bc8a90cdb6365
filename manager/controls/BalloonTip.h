#pragma once
// CBalloonTip: the client's one balloon. It points at a control (mostly to
// say that a required field is empty) or shows near a window; without a
// window to point at, the text goes to a message box instead.

#include <QPointer>
#include <string>

#include "ui/BalloonPopup.h"

class QWidget;

class CBalloonTip {
 public:
  CBalloonTip();
  ~CBalloonTip();
  CBalloonTip(const CBalloonTip&) = delete;
  CBalloonTip& operator=(const CBalloonTip&) = delete;

  // True when the balloon window exists or could be made (a GUI application runs).
  bool EnsureCreated();
  // The balloon pointing at the control; nothing when it cannot be made.
  void ShowAtControl(QWidget* control, const std::string& caption, const std::string& text);
  // The balloon near the window's centre; a message box when there is no window.
  void Show(QWidget* window, const std::string& caption, const std::string& text);
  // "You should specify <field> field" under "Required field is empty!" at the control.
  void ShowRequired(QWidget* control, const std::string& fieldName);
  void Hide();

  bool IsVisible() const;
  // The balloon window while it exists (tests look at it).
  BalloonPopup* Popup() const { return popup_; }

  static std::string RequiredText(const std::string& fieldName);
  static std::string RequiredCaption();

 private:
  void ShowAt(QWidget* widget, bool atCentre, const std::string& caption, const std::string& text);
  static void ShowBox(QWidget* owner, const std::string& caption, const std::string& text);

  QPointer<BalloonPopup> popup_;
};

// The balloon of the running client; null before start-up and after exit.
extern CBalloonTip* g_pBalloonTip;
