#pragma once
// CPageProfileScreen: the "Profile Screen" tab of the result form: the shown
// candidate's fields, manual-edit colours and employment history.

#include <QString>
#include <QWidget>

#include "flow/NLFlow.h"

class CResultSelection;

class CPageProfileScreen : public QWidget {
  Q_OBJECT

 public:
  explicit CPageProfileScreen(CResultSelection& selection, QWidget* parent = nullptr);
  ~CPageProfileScreen() override;

  // Shows a candidate: the manual colours, the fields, the education text
  // and the employment history.
  void ShowCandidate(ICandidate& candidate);
  void Clear();

  // The shown name and address, for the form's title line.
  QString FirstName() const;
  QString LastName() const;
  QString Email() const;

  // The text between two offsets of a source text (empty when they do not
  // fit it).
  static QString GetTextRange(const QString& source, LONG begin, LONG end);

 private:
  CResultSelection& selection_;
};
