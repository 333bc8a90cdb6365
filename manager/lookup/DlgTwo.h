#pragma once
// CDlgTwo: a state's full and short names and its telephone area codes. The
// area codes are changed in the state's own areas collection, in memory; the
// caller stores them with the state. OK with a blank full or short name
// shows the required-field balloon at that box and keeps the dialog open;
// otherwise both names are kept without the blanks around them.

#include <QDialog>
#include <string>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class CRecordListCtrl;
class QLineEdit;

class CDlgTwo : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kFullNameLimit = 50;
  static constexpr int kShortNameLimit = 2;
  static constexpr int kAreaCodeLimit = 5;

  CDlgTwo(const std::string& caption, const std::string& fullName, const std::string& shortName, ComPtr<IAreas> areas,
          QWidget* owner);
  ~CDlgTwo() override;

  void GetNames(std::string& fullName, std::string& shortName) const;

  void OnButtonAdd();
  void OnButtonEdit();
  // The selected area code, without asking.
  void OnButtonRemove();

  QLineEdit* FullNameEdit() const { return fullName_; }
  QLineEdit* ShortNameEdit() const { return shortName_; }
  CRecordListCtrl* AreaList() const { return areaList_; }
  CBalloonTip& Balloon() { return balloon_; }

 private:
  QWidget* MakeStateGroup();
  QWidget* MakeAreaGroup();
  void FillArea();
  void OnOK();

  ComPtr<IAreas> areas_;
  CBalloonTip balloon_;
  QLineEdit* fullName_;
  QLineEdit* shortName_;
  CRecordListCtrl* areaList_;
};
