#pragma once
// CPageResume: the "Resume" tab of the result form: subject, resume text,
// attachment text and the link to the candidate's stored file.

#include <QString>
#include <QWidget>

#include "flow/NLFlow.h"

class CHighlightRichEdit;
class CLinkButton;
class QLabel;
class QLineEdit;
class QToolButton;

class CPageResume : public QWidget {
  Q_OBJECT

 public:
  explicit CPageResume(QWidget* parent = nullptr);
  ~CPageResume() override;

  // Shows a candidate's subject and texts; the file link is hidden.
  // Throws ComError when a text cannot be read.
  void ShowCandidate(ICandidate& candidate);
  // The stored file's name (shown by the link) and where it was written;
  // an empty name hides the link.
  void SetResumeFile(const QString& name, const QString& path);
  void ArrangeTexts();
  void PrintText();
  void Clear();

  // The texts as the user left them, for the form's Save.
  QString ResumeText() const;
  QString AttachText() const;
  // What Print Resume prints: the resume text, a line break, the attachment text.
  QString PrintableText() const;

  // The edit operations act on whichever of the two texts has the focus.
  void OnUndo();
  void OnCut();
  void OnPaste();
  void OnCopy();
  void OnSelectAll();

  // Opens the stored file with the desktop's program for documents; a file
  // of any other type is not opened. False when nothing was opened.
  bool OnResumeFileLink();

  // The page's controls, for the form's highlighting and the tests.
  QLineEdit& Subject() const { return *subject_; }
  CHighlightRichEdit& AttachEdit() const { return *attach_; }
  CHighlightRichEdit& ResumeEdit() const { return *resume_; }
  CLinkButton& FileLink() const { return *fileLink_; }
  QToolButton& FileButton() const { return *fileButton_; }
  QString FilePath() const { return filePath_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void ArrangeFileRow();
  // The rich edit that has the focus; null when neither has it.
  CHighlightRichEdit* FocusedText() const;
  void ShowTextMenu(CHighlightRichEdit& text, const QPoint& position);

  QString fileName_;
  QString filePath_;
  QToolButton* fileButton_;
  CLinkButton* fileLink_;
  QLabel* fileCaption_;
  CHighlightRichEdit* attach_;
  CHighlightRichEdit* resume_;
  QLineEdit* subject_;
};
