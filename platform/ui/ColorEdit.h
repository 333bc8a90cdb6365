#pragma once
// CColorEdit: an edit box with its own text colour and, once one is set, its
// own background colour. Until then its background is the plain edit box's.

#include <QColor>
#include <QLineEdit>

class CColorEdit : public QLineEdit {
  Q_OBJECT

 public:
  CColorEdit(const QColor& text, const QColor& background, QWidget* parent = nullptr);

  void SetTextColor(const QColor& colour);
  void SetBkColor(const QColor& colour);
  // Black text on white.
  void ResetColors();

  bool HasOwnBackground() const { return ownBackground_; }

 private:
  bool ownBackground_ = false;
  QColor background_;
};
