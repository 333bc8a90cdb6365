/*
 * Fills the caption lines for one user and picks the picture; the lines are made once and only
 * their values change.
 */
#include "manager/users/UserInfoPanel.h"

#include "manager/controls/AccessLevelList.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

std::string Caption(int id) { return LoadResString(id) + " :"; }

}  // namespace

// The AddLine calls run in the order the members are declared in the class.
CUserInfoPanel::CUserInfoPanel(QWidget* parent)
    : CInfoPanel(parent),
      firstName_(AddLine(Caption(str::kFirstName), "firstName")),
      lastName_(AddLine(Caption(str::kLastName), "lastName")),
      login_(AddLine(Caption(str::kLogin), "login")),
      status_(AddLine(Caption(str::kStatus), "status")),
      level_(AddLine(Caption(str::kLevel), "level")) {
  AddPictures();
}

void CUserInfoPanel::SetFields(const std::string& firstName, const std::string& lastName, const std::string& login,
                               const int& active, const int& accessLevel) {
  SetValue(firstName_, firstName);
  SetValue(lastName_, lastName);
  SetValue(login_, login);
  SetValue(status_, LoadResString(active != 0 ? str::kActive : str::kDisabled));
  // A negative level is mapped to 3 first, since -1 cast to unsigned would become 4294967295.
  const unsigned level = accessLevel < 0 ? 3u : static_cast<unsigned>(accessLevel);
  SetValue(level_, CAccessLevelList().GetName(level));
  // At most one flag is true: login "ann" gives true, false when active and false, true when not.
  ShowPictures(!login.empty() && active != 0, !login.empty() && active == 0);
}
