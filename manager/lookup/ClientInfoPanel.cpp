/*
 * Shows a client's name and date on two captioned lines, which SetFields fills together.
 */
#include "manager/lookup/ClientInfoPanel.h"

CClientInfoPanel::CClientInfoPanel(QWidget* parent)
    : CInfoPanel(parent), name_(AddLine("Name :", "name")), date_(AddLine("Date :", "date")) {}

void CClientInfoPanel::SetFields(const std::string& name, const std::string& date) {
  SetValue(name_, name);
  SetValue(date_, date);
}
