#pragma once
// Asks, when one occurrence of a series is opened or deleted, whether the
// occurrence or the whole series is meant.

#include <QDialog>

class QRadioButton;

class CRecurrenceConfirmDlg : public QDialog {
  Q_OBJECT

 public:
  // `openForm`: the "Open Recurring Item" form; else "Confirm Delete".
  CRecurrenceConfirmDlg(const QString& description, bool openForm, QWidget* parent = nullptr);

  // After OK: true when the occurrence was chosen, false for the series.
  bool IsOccurrence() const { return occurrence_; }

 public slots:
  void accept() override;

 private:
  bool occurrence_ = true;
  QRadioButton* occurrenceChoice_;
};
