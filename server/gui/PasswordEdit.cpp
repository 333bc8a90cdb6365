#include "server/gui/PasswordEdit.h"

namespace {

// Stands for a stored password; its length says nothing about the password's.
const QString kMask(8, QLatin1Char(' '));

}  // namespace

CPasswordEdit::CPasswordEdit(QWidget* parent) : QLineEdit(parent) { setEchoMode(QLineEdit::Password); }

void CPasswordEdit::ShowStored(bool isStored) {
  stored_ = isStored;
  setText(isStored ? kMask : QString());
  setModified(false);
}

void CPasswordEdit::focusInEvent(QFocusEvent* event) {
  if (stored_ && !isModified()) clear();
  QLineEdit::focusInEvent(event);
}

void CPasswordEdit::focusOutEvent(QFocusEvent* event) {
  if (stored_ && !isModified()) setText(kMask);
  QLineEdit::focusOutEvent(event);
}
