#pragma once
// CDlgMasterSkill: the name of a skill group and its members. The skills in
// no group on the left, the group's skills on the right; Add and Remove (or
// a double click) move the selected skill across. The moves only change the
// two collections the caller gave, in memory: a moved-in skill is appended
// to the members with New set, a moved-out one is marked Del there and
// appended to the available skills. The caller stores the group after OK.

#include <QDialog>
#include <string>

#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class CRecordListCtrl;
class QLineEdit;
class QPushButton;

class CDlgMasterSkill : public QDialog {
  Q_OBJECT

 public:
  // Group names take up to this many characters.
  static constexpr int kNameLimit = 70;

  // groupFlag 0 leaves the members as they are (Add and Remove disabled).
  CDlgMasterSkill(const std::string& caption, IMasterSkills& skills, ILookSkills& available, ICurrentSkills& current,
                  int groupFlag, QWidget* owner);
  ~CDlgMasterSkill() override;

  void SetName(const std::string& name);
  // The name without the blanks around it, after OK.
  std::string Name() const { return name_; }

  void OnAdd();
  void OnRemove();

  QLineEdit* NameEdit() const { return edit_; }
  CRecordListCtrl* AvailableList() const { return availableList_; }
  CRecordListCtrl* CurrentList() const { return currentList_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  CBalloonTip& Balloon() { return balloon_; }

 private:
  void BuildControls(const std::string& caption);
  void FillAvailable();
  void FillCurrent();
  void OnOK();
  // Appends an entry for the master skill at `position` to `to`; false when
  // the entry object cannot be made (reported with `failure` and `logLine`).
  template <class Entry>
  bool MoveEntry(ICollectionShape& to, const CLSID& entryClass, LONG position, const char* failure, const char* logLine,
                 std::string& name, LONG& id);

  IMasterSkills& skills_;
  ILookSkills& available_;
  ICurrentSkills& current_;
  CBalloonTip balloon_;
  QLineEdit* edit_;
  CRecordListCtrl* availableList_;
  CRecordListCtrl* currentList_;
  QPushButton* add_;
  QPushButton* remove_;
  std::string name_;
};
