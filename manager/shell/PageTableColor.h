#pragma once
// CPageTableColor: the "Table colors" page of the setup sheet: the text and
// back colours of odd and even rows, shown at once on a sample list.

#include <QWidget>

#include "manager/controls/ListColors.h"

class CRecordListCtrl;
class ColorButton;

class CPageTableColor : public QWidget {
  Q_OBJECT

 public:
  explicit CPageTableColor(QWidget* parent = nullptr);

  void SetColors(const ListColors& colors);
  // The chosen colours; a pair whose text equals its back becomes the
  // default pair.
  ListColors Colors() const;
  const CRecordListCtrl& Sample() const { return *sample_; }

  void OnReset();

 private:
  ListColors Chosen() const;
  void ShowOnSample();
  ColorButton* NewColorButton(const QString& text, const char* name);

  ColorButton* oddText_;
  ColorButton* evenText_;
  ColorButton* oddBack_;
  ColorButton* evenBack_;
  CRecordListCtrl* sample_;
};
