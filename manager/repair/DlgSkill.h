#pragma once
// CDlgSkill: adds a skill to a candidate or edits one: the name, the years of
// use, how often it is used and the last year of use. OK refuses an empty
// name (balloon at the box) and the name of another skill of the candidate
// (box "Skill for <name> exists in database"); the numbers are taken as
// typed. The caller reads the four texts after OK and converts them.

#include <QDialog>
#include <QString>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class CLabel;
class CTipButton;
class CXPGroupBox;
class QLineEdit;

class CDlgSkill : public QDialog {
  Q_OBJECT

 public:
  // skillId is the edited skill's Id, -1 when adding.
  CDlgSkill(const QString& caption, ICandidateSkills* skills, long skillId, const QString& skill, double years,
            long lastYear, long used, QWidget* parent = nullptr);
  ~CDlgSkill() override;

  QString Skill() const { return skill_; }
  QString YearsText() const { return yearsText_; }
  QString UsedText() const { return usedText_; }
  QString LastYearText() const { return lastYearText_; }

  // The boxes and the balloon, for tests.
  QLineEdit* SkillEdit() const { return skillEdit_; }
  QLineEdit* YearsEdit() const { return yearsEdit_; }
  QLineEdit* UsedEdit() const { return usedEdit_; }
  QLineEdit* LastYearEdit() const { return lastYearEdit_; }
  const CBalloonTip& Balloon() const { return balloon_; }

 private slots:
  void OnOK();

 private:
  void BuildControls();
  QLineEdit* AddNumberRow(CXPGroupBox& group, const char* label, const char* name, const QString& text);

  ComPtr<ICandidateSkills> skills_;
  long skillId_;
  QString skill_;
  QString yearsText_;
  QString usedText_;
  QString lastYearText_;
  CBalloonTip balloon_;
  QLineEdit* skillEdit_ = nullptr;
  QLineEdit* yearsEdit_ = nullptr;
  QLineEdit* usedEdit_ = nullptr;
  QLineEdit* lastYearEdit_ = nullptr;
};
