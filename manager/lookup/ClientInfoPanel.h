#pragma once
// CClientInfoPanel: the clients form's caption: the client's name and date.

#include "manager/controls/InfoPanel.h"

class CClientInfoPanel : public CInfoPanel {
  Q_OBJECT

 public:
  explicit CClientInfoPanel(QWidget* parent = nullptr);

  void SetFields(const std::string& name, const std::string& date);

 private:
  QLabel* name_;
  QLabel* date_;
};
