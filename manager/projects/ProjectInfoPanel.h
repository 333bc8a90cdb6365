#pragma once
// CProjectInfoPanel: the projects form's caption: name, starting date, status
// (with its picture) and client.

#include "manager/controls/InfoPanel.h"

class CProjectInfoPanel : public CInfoPanel {
  Q_OBJECT

 public:
  explicit CProjectInfoPanel(QWidget* parent = nullptr);

  // Status 0 shows the active picture, 1 the inactive one, others none (and
  // no status name). An empty client or "Non client" shows "n/a".
  void SetFields(const std::string& name, const std::string& startingDate, const int& status,
                 const std::string& client);

 private:
  QLabel* name_;
  QLabel* startingDate_;
  QLabel* status_;
  QLabel* client_;
};
