#pragma once
// CFormRepair: the resume repair page (26). On the left the property grid of
// one candidate's parsed values (top) and its skills pane (bottom), on the
// right the resume text. "Resume Repair" repairs the result list's selected
// candidate, "New Resume" a new one. Saving writes the changed values with
// their repair-mask bits, parses the text again for the others and stores
// the candidate through the result screen's collection.

#include <QHash>
#include <QString>

#include "flow/NLFlow.h"
#include "manager/controls/PageView.h"

class CDlgSkills;
class CEduHistoryProp;
class CFlagProp;
class CHighlightRichEdit;
class CJobTitleProp;
class CLocationProp;
class CRepairPropList;
class CFormResult;
class QMenu;

class CFormRepair : public CPageView {
  Q_OBJECT

 public:
  // The "Set resume text as" targets.
  enum class TextTarget { FirstName, LastName, Phone, Email, EducationHistory };

  explicit CFormRepair(QWidget* parent = nullptr);
  ~CFormRepair() override;

  // The repair form the main window shows; null when it shows none.
  static CFormRepair* Shown();
  static QString NormalizeText(QString text);

  // The passage from begin to end, highlighted in the text pane, as one line.
  QString GetEducationText(LONG begin, LONG end);
  // Scrolls the text pane so that the line holding `position` is the first shown.
  void ScrollToChar(int position);
  LONG GetProjectIdByName(const QString& name);
  QString GetProjectNameById(LONG id);
  bool IsModified() const;
  void Reparse();
  void OnSave();
  void OnPrint();
  // Back to the result page; asks to save unsaved changes first.
  void OnResultScreen();
  void FillSkills();
  void OnAddSkill();
  void OnEditSkill();
  void OnRemoveSkill();
  bool CanSetResumeTextAs(TextTarget target) const;
  void SetResumeTextAs(TextTarget target);

  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  CRepairPropList* Grid() const { return grid_; }
  CHighlightRichEdit* TextPane() const { return text_; }
  CDlgSkills* SkillsPane() const { return skills_; }
  ComPtr<ICandidate> Candidate() const { return candidate_; }
  CEduHistoryProp* EducationItem() const { return education_; }
  CLocationProp* LocationItem() const { return location_; }
  // The text pane's context menu, its entries enabled for the present state.
  QMenu* TextMenu();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The candidate's values as the grid shows them.
  struct ShownValues {
    QString first, last, email, phone, state, place, jobTitle, degree, resume, educationType, workStatus;
    double experience = 0, tenure = 0, salary = 0;  // experience and tenure in years.months
    LONG projectId = -1, begin = 0, end = 0, blackList = 0;
  };

  void OnInitialUpdate();
  bool TakeCandidate();
  ShownValues ReadValues();
  void FillGrid();
  // After a save: the rows show what was stored, the parse's values among
  // them, and count as unchanged; the text pane loses its marks.
  void ShowStoredValues();
  // The project row's value: the candidate's project; for a new candidate
  // whose project is none of the user's, the user's first project.
  QString ProjectShown(LONG projectId, const QStringList& projects);
  // The value whose occurrences a row's selection marks: the typed text as
  // its last edit ended, never a text still being typed.
  QString SearchedText(int data) const;
  void RememberSearchedTexts();
  void AddChoices(int data, const QString& name, const QStringList& choices, const QString& value);
  QStringList ProjectNames();
  QStringList EducationLevelNames();
  void OnItemSelected(int data);
  void OnTextChanged();
  QString TakeSelectedText();
  void StoreCandidate();
  // Shows the candidate as the database holds it now, the form's changes
  // dropped (after another user changed it).
  void ReloadCandidate();
  void AddResultRow(LONG index);
  void EditSkill(bool adding);
  // Stores the skills added, changed or removed with the candidate, whose
  // save refuses a form opened before another change of the candidate (a
  // resume received again replaces its parsed skills).
  void StoreSkills();
  void UpdateSkillActions();
  void UpdateSaveAction();
  void BuildTextMenu();
  CFormResult* ResultForm() const;
  LONG CandidateId() const;

  CRepairPropList* grid_ = nullptr;
  bool skillsChanged_ = false;
  bool textChanged_ = false;
  CDlgSkills* skills_ = nullptr;
  ComPtr<ICandidate> candidate_;
  CHighlightRichEdit* text_;
  int mode_ = 0;
  QString lastText_;
  CLocationProp* location_ = nullptr;
  CJobTitleProp* jobTitle_ = nullptr;
  CEduHistoryProp* education_ = nullptr;
  CFlagProp* blackList_ = nullptr;
  QMenu* textMenu_ = nullptr;
  QHash<int, QString> searched_;
};
