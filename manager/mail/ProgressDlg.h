#pragma once
// "Sending E-mail": the progress window the Send E-mail dialog shows while it
// sends. A status line and the sending bar, a detail line and its bar (hidden
// when one recipient makes them pointless), and Stop. The owner moves the
// bars and texts from the GUI thread (its sender posts them there).

#include <QDialog>
#include <QRect>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class CProgressDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kCompactShrink = 50;

  explicit CProgressDlg(QWidget* parent = nullptr);

  // What Stop does once the button is off: abort the sending and raise the
  // owner's stop flag. Without one (no sending object), Stop only disables itself.
  void SetStopHandler(std::function<void()> handler) { stopHandler_ = std::move(handler); }

  // TRUE hides the detail line and its bar and shortens the window by 50
  // pixels (from the size it had before the first compaction); FALSE shows
  // them again and leaves the size alone.
  void SetCompact(bool compact);
  void SetDetailText(const QString& text);
  void SetStatusText(const QString& text);
  QProgressBar* SendingBar() const { return sendingBar_; }
  QProgressBar* DetailBar() const { return detailBar_; }

 private slots:
  void OnStop();

 private:
  void BuildControls();

  std::function<void()> stopHandler_;
  QRect savedRect_;
  QLabel* status_ = nullptr;
  QProgressBar* sendingBar_ = nullptr;
  QLabel* detail_ = nullptr;
  QProgressBar* detailBar_ = nullptr;
  QPushButton* stop_ = nullptr;
};
