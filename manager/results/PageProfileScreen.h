#pragma once
// CPageProfileScreen: the "Profile Screen" tab of the result form: the shown
// candidate's fields, manual-edit colours and employment history.

#include <QString>
#include <QWidget>
#include <map>

#include "flow/NLFlow.h"
#include "manager/results/ProfileFormats.h"

class CColorEdit;
class CGapListCtrl;
class CResultSelection;
class QCheckBox;
class QLabel;
class QPlainTextEdit;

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
  // The resume segment of an employment period (ProfileFormats' PeriodText).
  static QString GetPeriodText(const QString& resume, const QString& attach, LONG begin, LONG end);

  // Colours the fields the mask marks blue on light yellow, the others black on white.
  void MarkManualFields(LONG manualMask);
  // Lists the candidate's stored employment periods and shows the first one's segment.
  void FillEmpHistory(ICandidate& candidate);
  // Shows the resume segment of the selected period.
  void ChangeTextHistory();

  // What the page shows, for the reports and the tests.
  QString FieldText(ProfileField field) const;
  QWidget& Field(ProfileField field) const;
  bool Blacklisted() const;
  CGapListCtrl& History() const { return *history_; }
  // The shown candidate's stored employment periods; null before the first is shown.
  IEmployments* Employments() const { return employments_.Get(); }
  QString PeriodSegment() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void AddField(ProfileField field, const char* label, int row, int column);
  void SetField(ProfileField field, const QString& text);
  void ShowFields(ICandidate& candidate);
  void ShowEducationSegment(ICandidate& candidate);
  void AddEmploymentRow(IEmployment& employment, LONG position);
  void ArrangeLowerPart();

  CResultSelection& selection_;
  QWidget* fieldsArea_;
  std::map<ProfileField, QWidget*> fields_;
  QCheckBox* blacklist_;
  QPlainTextEdit* educationSegment_;
  CGapListCtrl* history_;
  QPlainTextEdit* periodSegment_;
  ComPtr<IEmployments> employments_;
  // Off while the history list is filled, so that its selection changes load no segment.
  bool historyFilled_ = false;
};
