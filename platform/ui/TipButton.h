#pragma once
// CTipButton: a push button with a hand cursor whose tooltip is its own tip
// text, or its caption while it has none.

#include <QPushButton>

class CTipButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CTipButton(const QString& text = {}, QWidget* parent = nullptr);

  void SetTooltip(const QString& tip);
  QString Tooltip() const { return tip_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString tip_;
};
