/*
 * Fills the project caption: the constructor adds the four lines and the status pictures once, and
 * SetFields then overwrites the values on each call.
 */
#include "manager/projects/ProjectInfoPanel.h"

#include "manager/controls/ProjectStatusList.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

CProjectInfoPanel::CProjectInfoPanel(QWidget* parent)
    : CInfoPanel(parent),
      name_(AddLine("Name :", "name")),
      startingDate_(AddLine("Starting Date :", "startingDate")),
      status_(AddLine("Status :", "status")),
      client_(AddLine("Client :", "client")) {
  AddPictures();
}

void CProjectInfoPanel::SetFields(const std::string& name, const std::string& startingDate, const int& status,
                                  const std::string& client) {
  // A negative status would wrap to a huge unsigned number, so it is looked up as 2 instead: -1
  // gives code 2. The pictures are chosen from the unchanged status.
  const unsigned code = status < 0 ? 2u : static_cast<unsigned>(status);
  ShowPictures(status == 0, status == 1);
  SetValue(name_, name);
  SetValue(startingDate_, startingDate);
  SetValue(status_, CProjectStatusList().GetName(code));
  SetValue(client_, client.empty() || client == "Non client" ? LoadResString(str::kNotApplicable) : client);
}
