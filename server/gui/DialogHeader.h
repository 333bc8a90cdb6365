#pragma once
// CDialogHeader: the white strip across the top of the server's small
// dialogs, holding a bold title and, below it, an optional description.

#include <QWidget>

class CLabel;

class CDialogHeader : public QWidget {
  Q_OBJECT

 public:
  // An empty text leaves its label empty (and the description hidden).
  CDialogHeader(const QString& title, const QString& description, QWidget* parent = nullptr);

  CLabel* TitleLabel() const { return title_; }

 private:
  CLabel* title_;
};
