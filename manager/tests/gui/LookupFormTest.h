#pragma once
// The base of the lookup form tests: an administrator logged on with the
// shared collections loaded and the remove question on; answers the dialog
// a form opens and the boxes it shows.

#include <QAbstractButton>
#include <QMessageBox>
#include <functional>
#include <string>
#include <vector>

#include "flow/testing/LoggedOnTest.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/ProfileOptions.h"
#include "manager/controls/SharedCollections.h"
#include "testing/gui/ModalScript.h"

class LookupFormTest : public LoggedOnTest {
 protected:
  static constexpr const char* kRefusal = "Hirobe 3.4: Your access level does not permit this command.";

  void SetUp() override {
    LoggedOnTest::SetUp();
    std::string error;
    ASSERT_TRUE(gc_user.Init(Bstr(kLogin), Bstr(kPassword), error)) << error;
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
    CProfileOptions().SetConfirmRemove(1);
    ASSERT_FALSE(CreateSharedCollections().has_value());
  }
  void TearDown() override {
    SetNonPermittedCommands(CLoginInfo::kAdministrator);
    ReleaseSharedCollections();
  }

  // Runs the action while `answer` handles the Dialog it opens; boxes get
  // `boxButton`; any other window fails the test. Gives the boxes shown.
  template <class Dialog>
  std::vector<std::string> WithDialog(const std::function<void()>& action, const std::function<void(Dialog&)>& answer,
                                      QMessageBox::StandardButton boxButton = QMessageBox::Yes) {
    ModalScript script([&](QWidget& modal) {
      if (auto* dialog = qobject_cast<Dialog*>(&modal); dialog && answer) return answer(*dialog);
      if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
        if (QAbstractButton* button = box->button(boxButton)) return button->click();
        return ModalScript::Click(*box);
      }
      ADD_FAILURE() << "opened " << modal.metaObject()->className();
      modal.close();
    });
    action();
    return script.Boxes();
  }

  // The boxes the action shows, each answered with its first button.
  std::vector<std::string> BoxesOf(const std::function<void()>& action) {
    return WithDialog<QMessageBox>(action, {}, QMessageBox::NoButton);
  }

  std::string Sql(const std::string& query) { return world_.Scalar(query); }
};
