#pragma once
// A flat bar across the top of a window that shows one line of text, centred:
// the greeting of a main window, say.

#include <QFrame>

class QLabel;

class CaptionBar : public QFrame {
  Q_OBJECT

 public:
  explicit CaptionBar(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const;

 private:
  QLabel* label_;
};
