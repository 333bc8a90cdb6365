#pragma once
// CPageSetupSelection: the "Resume selection" page of the setup sheet: which
// searched words the resume text marks, how they are matched, and the
// colours of the marks, each shown on a sample.

#include <QWidget>

#include "manager/shell/DisplayOptions.h"

class CLabel;
class ColorButton;
class QCheckBox;

class CPageSetupSelection : public QWidget {
  Q_OBJECT

 public:
  explicit CPageSetupSelection(QWidget* parent = nullptr);

  // Takes the highlight flags and colours (a pair whose text equals its
  // back shows red on yellow); the row colours are not this page's.
  void SetValues(const DisplayOptionValues& values);
  // `values` with this page's flags and colours.
  DisplayOptionValues Values(DisplayOptionValues values) const;

  const CLabel& KeySample() const { return *keySample_; }
  const CLabel& SkillSample() const { return *skillSample_; }

 private:
  void OnKeyColor();
  void OnSkillColor();
  ColorButton* NewColorButton(const QString& text, const char* name);
  QCheckBox* NewCheck(const QString& text, const char* name);

  QCheckBox* caseSensitive_;
  QCheckBox* wholeWord_;
  QCheckBox* keywords_;
  QCheckBox* skills_;
  ColorButton* keyText_;
  ColorButton* keyBack_;
  ColorButton* skillText_;
  ColorButton* skillBack_;
  CLabel* keySample_;
  CLabel* skillSample_;
};
