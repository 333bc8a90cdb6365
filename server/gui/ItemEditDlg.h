#pragma once
// CItemEditDlg: edits one entry of a filter list. OK takes the text only
// when it is not empty (as typed, not trimmed) and gives it to the caller's
// string; Cancel leaves that string alone.

#include <QDialog>

class QLineEdit;

class CItemEditDlg : public QDialog {
  Q_OBJECT

 public:
  // label: "Add Item" or "Edit Item"; text: the entry to start from and, on OK, the result.
  CItemEditDlg(const QString& label, QString& text, QWidget* parent = nullptr);

  void accept() override;

 private:
  QString& text_;
  QLineEdit* edit_;
};
