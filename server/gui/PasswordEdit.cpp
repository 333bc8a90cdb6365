#include "server/gui/PasswordEdit.h"

namespace {

// Stands for a stored password; its length says nothing about the password's.
constexpr int kMaskLength = 8;

}  // namespace

CPasswordEdit::CPasswordEdit(QWidget* parent) : QLineEdit(parent) { setEchoMode(QLineEdit::Password); }

void CPasswordEdit::ShowStored(bool isStored) {
  setText(isStored ? QString(kMaskLength, QLatin1Char(' ')) : QString());
  setModified(false);
}
