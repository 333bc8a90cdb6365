#pragma once
// CXPGroupBox: a group box that draws its own rounded frame and caption,
// either as a frame with the caption on its top line (style 0) or as a small
// window with a title strip (any other style). The caption is taken from the
// title at the first paint and kept; SetCaption changes it. The setters
// return the box so that they can be chained.

#include <QColor>
#include <QFont>
#include <QGroupBox>

class CXPGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit CXPGroupBox(const QString& title = {}, QWidget* parent = nullptr);

  virtual CXPGroupBox& SetFrameColor(const QColor& colour);
  virtual CXPGroupBox& SetCaptionColor(const QColor& colour);
  virtual CXPGroupBox& SetBackColors(const QColor& title, const QColor& client);
  virtual CXPGroupBox& SetBackColor(const QColor& colour);
  virtual CXPGroupBox& SetBoxStyle(int style);
  virtual CXPGroupBox& SetCaption(const QString& text);
  virtual CXPGroupBox& SetCaptionBold(bool bold);
  virtual CXPGroupBox& SetCaptionFace(const QString& face);
  virtual CXPGroupBox& SetCaptionUnderline(bool underline);
  virtual CXPGroupBox& SetCaptionItalic(bool italic);
  virtual CXPGroupBox& SetCaptionPointSize(int points);
  virtual CXPGroupBox& SetCaptionFont(const QFont& font);

  // The caption as drawn: the text with a blank on each side; empty until
  // the first paint or SetCaption.
  QString Caption() const { return caption_; }
  int BoxStyle() const { return style_; }
  QColor FrameColor() const { return frameColour_; }
  QColor CaptionColor() const { return captionColour_; }
  QColor TitleBackColor() const { return titleBack_; }
  QColor ClientBackColor() const { return clientBack_; }
  QFont CaptionFont() const { return captionFont_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CXPGroupBox& Changed();
  void KeepChildrenBelowCaption();

  QString caption_;
  QColor frameColour_;
  QColor titleBack_;
  QColor clientBack_;
  QColor captionColour_;
  int style_ = 0;
  QFont captionFont_;
};
