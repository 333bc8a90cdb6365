#pragma once
// CLabel: a static text that paints itself, as plain text, on one line with
// its own font face, size (points), style word (see LabelStyle.h), text
// colour and, optionally, background colour. It reports clicks to whoever
// listens.

#include <QColor>
#include <QLabel>

class CLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CLabel(const QString& text = {}, QWidget* parent = nullptr);

  void SetTextColor(const QColor& colour);
  void SetBkColor(const QColor& colour);
  void SetFontStyle(const int& style);
  void SetFontSize(const int& size);
  void SetFontName(const QString& face);
  void SetFont(const QString& face, const int& size, const int& style);
  // Draws the text without filling its background; no repaint of its own.
  CLabel& SetTransparent(bool transparent);

  int FontStyle() const { return style_; }
  QColor TextColor() const { return textColour_; }
  // The font the text is drawn with.
  QFont DrawingFont() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Repaint();

  bool transparent_ = true;
  bool useBackColour_ = false;
  int fontSize_ = 8;
  QString fontName_;
  int style_ = 0x240;
  QColor textColour_ = Qt::black;
  QColor backColour_;
};
