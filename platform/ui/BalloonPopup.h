#pragma once
// A balloon: a small yellow window with a bold caption and a text whose tail
// points at a spot on the screen. It closes when clicked, or by itself after
// a while.

#include <QTimer>
#include <QWidget>

class QLabel;

class BalloonPopup : public QWidget {
  Q_OBJECT

 public:
  explicit BalloonPopup(QWidget* parent = nullptr);

  // Shows the balloon with its tail's tip at `anchor` (global coordinates).
  void ShowAt(const QPoint& anchor, const QString& caption, const QString& text);

  QString Caption() const;
  QString Text() const;
  // The spot the tail points at, in global coordinates.
  QPoint Anchor() const { return anchor_; }

  static constexpr int kTail = 14;
  static constexpr int kVisibleMs = 10000;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* caption_;
  QLabel* text_;
  QPoint anchor_;
  QTimer closeTimer_;
};
