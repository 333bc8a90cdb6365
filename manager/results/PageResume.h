#pragma once
// CPageResume: the "Resume" tab of the result form: subject, resume text,
// attachment text and the link to the candidate's stored file.

#include <QString>
#include <QWidget>

#include "flow/NLFlow.h"

class CPageResume : public QWidget {
  Q_OBJECT

 public:
  explicit CPageResume(QWidget* parent = nullptr);
  ~CPageResume() override;

  // Shows a candidate's subject and texts; the file link is hidden.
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

  void OnUndo();
  void OnCut();
  void OnPaste();
  void OnCopy();
  void OnSelectAll();
};
