#pragma once
// CPasswordEdit: a masked password field that never holds a stored password.
// While one is stored it shows a row of mask characters only, cleared while
// the field has the focus so that typing starts a new password; the stored
// password is replaced only when the user types in the field.

#include <QLineEdit>

class CPasswordEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CPasswordEdit(QWidget* parent = nullptr);

  // Shows the field for a stored password (mask characters) or for none (empty).
  void ShowStored(bool isStored);
  // The user typed in the field since ShowStored: text() is the new password.
  bool IsReplaced() const { return isModified(); }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool stored_ = false;
};
