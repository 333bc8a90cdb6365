/*
 * Keeps both colours in the widget's own palette, text under the Text role and background under
 * Base, so QLineEdit does the painting.
 */
#include "ui/ColorEdit.h"

CColorEdit::CColorEdit(const QColor& text, const QColor& background, QWidget* parent)
    : QLineEdit(parent), background_(background) {
  SetTextColor(text);
}

void CColorEdit::SetTextColor(const QColor& colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Text, colour);
  setPalette(colours);
}

void CColorEdit::SetBkColor(const QColor& colour) {
  background_ = colour;
  ownBackground_ = true;
  QPalette colours = palette();
  colours.setColor(QPalette::Base, colour);
  setPalette(colours);
}

// The white goes through SetBkColor, so HasOwnBackground is true afterwards.
void CColorEdit::ResetColors() {
  SetTextColor(Qt::black);
  SetBkColor(Qt::white);
}
