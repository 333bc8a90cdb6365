#pragma once
// CDlgEduHistory: "Education History". Shows the resume text with the present
// education passage highlighted; the recruiter selects another passage with
// the mouse and OK returns its offsets. OK without a selection shows a
// balloon and stays open; "Clear Selection" takes the marks off, selects the
// whole text and sets both offsets to 0.

#include <QDialog>
#include <QString>

#include "manager/controls/BalloonTip.h"

class CHighlightRichEdit;
class CTipButton;

class CDlgEduHistory : public QDialog {
  Q_OBJECT

 public:
  CDlgEduHistory(long beginOffset, long endOffset, const QString& resumeText, QWidget* parent = nullptr);
  ~CDlgEduHistory() override;

  long GetBeginOffset() const { return beginOffset_; }
  long GetEndOffset() const { return endOffset_; }

  CHighlightRichEdit* ResumeView() const { return view_; }
  CTipButton* ClearButton() const { return clear_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 private slots:
  void OnOK();
  void OnClearSelection();

 private:
  void BuildControls();
  void ShowPassage();

  long beginOffset_;
  long endOffset_;
  QString resumeText_;
  CBalloonTip balloon_;
  CHighlightRichEdit* view_ = nullptr;
  CTipButton* clear_ = nullptr;
};
