#pragma once
// ColorButton: a button that shows a colour and offers a palette of 40
// colours in 10 columns, and "More" for any other colour (the colour dialog).
// Picking a colour sets it and emits ColorChosen.

#include <QColor>
#include <QToolButton>

class ColorButton : public QToolButton {
  Q_OBJECT

 public:
  explicit ColorButton(const QString& text, QWidget* parent = nullptr);

  QColor Color() const { return color_; }
  void SetColor(const QColor& color);
  // Takes the colour as a pick from the menu does: sets it and emits
  // ColorChosen.
  void Choose(const QColor& color);

  static const QList<QColor>& Palette();

 signals:
  void ColorChosen(const QColor& color);

 private:
  void ChooseOther();
  void BuildMenu();

  QColor color_ = Qt::black;
};
