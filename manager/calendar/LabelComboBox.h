#pragma once
// A drop-down list of named colours, each item with its swatch.

#include <QColor>
#include <QComboBox>
#include <map>

class CLabelComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CLabelComboBox(QWidget* parent = nullptr);

  // Adds `name` with its swatch; returns its index.
  int AddColor(const QColor& colour, const QString& name);
  // The colour of item `index`; white when the index has none.
  QColor GetColor(int index) const;
  // The index of an item with `colour`; -1 when none.
  int FindColor(const QColor& colour) const;

 private:
  std::map<int, QColor> colours_;
};
