#pragma once
// CProject1: the general data of a project (name, start, status, client),
// the first step of the new-project wizard and the "General Setup" page of
// the project sheet. Its values live in members: the caller sets them before
// the page opens, TakeControls copies the controls into them.

#include <QWidget>
#include <string>

#include "com/ComPtr.h"
#include "flow/NLFlow.h"

class CBalloonTip;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;

class CProject1 : public QWidget {
  Q_OBJECT

 public:
  explicit CProject1(QWidget* parent = nullptr);

  // Before Open: the values the page starts from.
  void SetValues(const std::string& name, DATE start, SHORT status, LONG clientId);
  // Fills the lists and shows the members.
  void Open();
  void FillClients();
  void OnSelchangeComboClient();
  // The controls into the members: name trimmed, client choice and name, status.
  void TakeControls();
  // The sheet's check at OK: a name and a status; false shows why at the control.
  bool CheckForOk(CBalloonTip& balloon);

  const std::string& Name() const { return name_; }
  DATE Start() const { return start_; }
  SHORT Status() const { return status_; }
  int ClientChoice() const { return clientChoice_; }
  const std::string& ClientName() const { return clientName_; }
  // The chosen client of the page's collection; null for none.
  ComPtr<IClient> ChosenClient() const;
  QLineEdit* NameEdit() const { return nameEdit_; }
  QComboBox* ClientList() const { return clientList_; }
  QComboBox* StatusList() const { return statusList_; }
  QDateTimeEdit* DateEdit() const { return dateEdit_; }

 signals:
  void NameChanged();

 private:
  void BuildControls();
  void FillStatuses();
  void ShowMembers();

  ComPtr<IClients> clients_;
  std::string name_;
  DATE start_;
  SHORT status_ = 0;
  int clientChoice_ = -1;
  LONG clientId_ = 0;
  std::string clientName_;
  QLineEdit* nameEdit_;
  QDateTimeEdit* dateEdit_;
  QComboBox* statusList_;
  QComboBox* clientList_;
};
