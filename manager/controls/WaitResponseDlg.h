#pragma once
// CWaitResponseDlg: the small modeless strip shown during long work: a text
// and, once a second while its timer runs, the time elapsed since its start
// ("<text> HH:MM:SS"), and a Stop button. Stop, like closing the strip, asks
// its owner to cancel the work; the strip stays until the owner hides it.

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <string>

class CLabel;
class QToolButton;

class CWaitResponseDlg : public QDialog {
  Q_OBJECT

 public:
  CWaitResponseDlg(const std::string& text, const QColor& textColour, const QColor& backColour,
                   QWidget* parent = nullptr);

  // Shows the text ("Waiting.... " without one) and starts the one-second timer.
  void StartTimer();
  void StopTimer();
  void ResetStartTime();
  void SetText(const std::string& text);

  QString LabelText() const;
  bool TimerRunning() const { return timer_.isActive(); }

  // "<text> HH:MM:SS" for the seconds elapsed (hours of the day).
  static std::string ElapsedText(const std::string& text, qint64 seconds);

  QToolButton& StopButton() const { return *stop_; }

  // The width that shows the text with its clock whole, at least `least`.
  int WidthFor(int least) const;

  // Escape and the close box stop the work too.
  void reject() override;

 signals:
  // Stop was pressed or the strip closed; asked once per showing.
  void StopAsked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Tick();
  void AskStop();

  CLabel* label_;
  QToolButton* stop_;
  std::string text_;
  QDateTime start_;
  QTimer timer_;
};
