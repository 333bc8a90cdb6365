#pragma once
// A length of time in days, hours and minutes, each with its spin box.

#include <QWidget>

class QSpinBox;

class CDurationEdit : public QWidget {
  Q_OBJECT

 public:
  explicit CDurationEdit(QWidget* parent = nullptr);

  int Minutes() const;
  void SetMinutes(int minutes);

 signals:
  void MinutesChanged(int minutes);

 private:
  QSpinBox* days_;
  QSpinBox* hours_;
  QSpinBox* minutes_;
};
