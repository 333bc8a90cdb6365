#pragma once
// CWaitResponseDlg: the small modeless strip shown during long work: a text
// and, once a second while its timer runs, the time elapsed since its start
// ("<text> HH:MM:SS").

#include <QDateTime>
#include <QDialog>
#include <QTimer>
#include <string>

class CLabel;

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

 private:
  void Tick();

  CLabel* label_;
  std::string text_;
  QDateTime start_;
  QTimer timer_;
};
