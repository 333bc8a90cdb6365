#pragma once
// CPageStatus: the "Ownership/Status" tab of the result form: the shown
// candidate's manager, owner and status, with take, free and store.
//
// The page keeps no candidate: its buttons act on the candidate under the
// result list's selection mark at the time of the click. Whether a change is
// allowed is decided again by the database when it is stored; a refused
// change shows the "Attention" balloon and the stored owner and status.

#include <QWidget>
#include <vector>

#include "flow/NLFlow.h"
#include "manager/controls/BalloonTip.h"

class CCbCandStatus;
class CResultSelection;
class CStatusActionsPanel;
class QComboBox;
class QLineEdit;
class QPushButton;

class CPageStatus : public QWidget {
  Q_OBJECT

 public:
  CPageStatus(CResultSelection& selection, QWidget* parent = nullptr);
  ~CPageStatus() override;

  // Refills the status list from the candidate statuses. The page fills it
  // first when it is shown or a candidate's status is selected, so that a
  // main window opened without the data objects asks the database nothing.
  void FillStatus();
  // Shows a candidate's manager and status; then FillRecruter.
  void SetManagerText(const QString& manager);
  void SelectStatus(LONG status);
  // Loads the owners offered for the project and selects the recruiter.
  void FillRecruter(LONG projectId, LONG recruiterId);
  // No candidate shown: empty manager, both lists on their first entry.
  void Reset();

  // "Save new status": stores the chosen status when the chosen owner is the
  // logged-on user.
  void OnSetStatus();
  // "Take this candidate" / "Set this candidate free".
  void OnTakeCandidate();

  QComboBox& OwnerList() const { return *owner_; }
  CCbCandStatus& StatusList() const { return *status_; }
  QLineEdit& ManagerEdit() const { return *manager_; }
  QPushButton* TakeButton() const;
  QPushButton* SaveButton() const;
  const CBalloonTip& Balloon() const { return balloon_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void EnsureStatusList();
  void OnPanelMessage(int message);
  LONG SelectedOwner() const;
  std::vector<LONG> OwnerIds() const;
  void SetTakeCaption(int stringId);
  void SetButtonsEnabled(bool enabled);
  void ShowAttention(const std::string& text);
  // Stores the candidate's status and recruiter for the logged-on user;
  // false when the database refused (the page then shows what it holds).
  bool Store(ICandidate& candidate);
  void ShowStored(ICandidate& candidate);
  // The "You don't have rights ..." text with the project's name; empty when
  // the candidate's project is not found.
  std::string NoRightsText(ICandidate& candidate);

  CResultSelection& selection_;
  bool statusListFilled_ = false;
  ComPtr<ISecLinks> links_;
  CBalloonTip balloon_;
  QLineEdit* manager_ = nullptr;
  QComboBox* owner_ = nullptr;
  CCbCandStatus* status_ = nullptr;
  CStatusActionsPanel* panel_ = nullptr;
};
