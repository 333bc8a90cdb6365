#pragma once
// CPageStatus: the "Ownership/Status" tab of the result form: the shown
// candidate's manager, owner and status, with take, free and store.

#include <QWidget>

#include "flow/NLFlow.h"

class CResultSelection;

class CPageStatus : public QWidget {
  Q_OBJECT

 public:
  CPageStatus(CResultSelection& selection, QWidget* parent = nullptr);
  ~CPageStatus() override;

  // Refills the status list from the candidate statuses.
  void FillStatus();
  // Shows a candidate's manager and status; then FillRecruter.
  void SetManagerText(const QString& manager);
  void SelectStatus(LONG status);
  // Loads the owners offered for the project and selects the recruiter.
  void FillRecruter(LONG projectId, LONG recruiterId);
  // No candidate shown: empty manager, both lists on their first entry.
  void Reset();

 private:
  CResultSelection& selection_;
};
