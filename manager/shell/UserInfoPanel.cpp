/*
 * Shows a user's names, login, status and access level as captioned lines, with a picture for the
 * active or the disabled state.
 */
#include "manager/shell/UserInfoPanel.h"

#include "manager/shell/AccessLevelList.h"
#include "manager/shell/StringTable.h"

namespace {

enum StringId {
  kFirstName = 61510,
  kLastName = 61511,
  kLogin = 61512,
  kStatus = 103,
  kLevel = 61513,
  kActive = 61516,
  kDisabled = 61732,
};

// The colon is added here, so the string resources hold the bare caption.
std::string Caption(int id) { return LoadResString(id) + " :"; }

}  // namespace

CUserInfoPanel::CUserInfoPanel(QWidget* parent)
    : CInfoPanel(parent),
      firstName_(AddLine(Caption(kFirstName), "firstName")),
      lastName_(AddLine(Caption(kLastName), "lastName")),
      login_(AddLine(Caption(kLogin), "login")),
      status_(AddLine(Caption(kStatus), "status")),
      level_(AddLine(Caption(kLevel), "level")) {
  AddPictures();
}

void CUserInfoPanel::SetFields(const std::string& firstName, const std::string& lastName, const std::string& login,
                               const int& active, const int& accessLevel) {
  SetValue(firstName_, firstName);
  SetValue(lastName_, lastName);
  SetValue(login_, login);
  SetValue(status_, LoadResString(active != 0 ? kActive : kDisabled));
  // A negative level is looked up as 3, because a plain cast to unsigned would turn -1 into a huge
  // index.
  const unsigned level = accessLevel < 0 ? 3u : static_cast<unsigned>(accessLevel);
  SetValue(level_, CAccessLevelList().GetName(level));
  // With an empty login both flags are false, so neither picture is asked for; otherwise exactly
  // one is.
  ShowPictures(!login.empty() && active != 0, !login.empty() && active == 0);
}
