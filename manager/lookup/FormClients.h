#pragma once
// CFormClients: page 10, the agency's clients: a field of icons with the
// client names, the selected client's name and date below, and links to
// create and edit a client. Works on the shared clients collection; every
// change is stored at once. Administrators and managers use it (managers
// run the projects, which name their clients).

#include "flow/NLFlow.h"
#include "manager/controls/IconListPage.h"

class CClientInfoPanel;

class CFormClients : public CIconListPage {
  Q_OBJECT

 public:
  explicit CFormClients(QWidget* parent = nullptr);

  void OnAdd();
  // The selected client; nothing without a selection.
  void OnEdit();
  // The selected client, after the question.
  void OnDel() override;
  // The panel shows the selected client's name and date.
  void SetFields() override;

  CClientInfoPanel* Panel() const { return panel_; }

 protected:
  void AddRecord() override { OnAdd(); }
  void EditRecord() override { OnEdit(); }
  // Barred levels are shown nothing.
  bool ShowsRecords() const override;
  void LoadRecords() override;

 private:
  CClientInfoPanel* panel_;
};
