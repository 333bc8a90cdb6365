#pragma once
// The balloon a dialog shows at a field it refuses: caption and text beside
// the field, until the next balloon or Hide.

#include <QPointer>
#include <QString>
#include <QWidget>

class CFieldBalloon {
 public:
  CFieldBalloon() = default;
  ~CFieldBalloon() { Hide(); }
  CFieldBalloon(const CFieldBalloon&) = delete;
  CFieldBalloon& operator=(const CFieldBalloon&) = delete;

  void ShowAtControl(QWidget* control, const QString& caption, const QString& text);
  void Hide();
  // The text shown now ("caption\ntext"); empty when hidden.
  const QString& ShownText() const { return shown_; }

 private:
  QPointer<QWidget> control_;
  QString shown_;
};
