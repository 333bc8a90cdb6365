#pragma once
// The main window's tests: a registry of the test's own, the rights and the
// frame of one access level, and a hand that answers the boxes it opens.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <functional>
#include <memory>

#include "manager/controls/CommandRights.h"
#include "manager/controls/LoginInfo.h"
#include "manager/shell/MainFrame.h"
#include "manager/shell/ViewManager.h"
#include "testing/RegistryScope.h"
#include "testing/gui/ModalScript.h"

class FrameTest : public ::testing::Test {
 protected:
  static constexpr SHORT kAdministrator = 0;
  static constexpr SHORT kManager = 1;
  static constexpr SHORT kRecruiter = 2;

  void TearDown() override { SetNonPermittedCommands(kAdministrator); }

  // The frame as the start-up builds it after the logon of a user of this
  // level: rights set, frame made, start views made.
  std::unique_ptr<CMainFrame> MakeFrame(SHORT level, const char* firstName = "Ann") {
    gc_user.SetFirstName(firstName);
    SetNonPermittedCommands(level);
    g_nCurrentPage = 0;
    auto frame = std::make_unique<CMainFrame>(level);
    frame->CreateStartViews();
    return frame;
  }

  // Runs the action and answers the message box it opens with its default
  // button; the box's text, or empty when none opened within the action.
  static QString AnswerBox(const std::function<void()>& action) {
    QString text;
    AnswerModal(action, [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) return false;
      text = box->text();
      box->accept();
      return true;
    });
    return text;
  }

  // Runs the action and closes the modal window it opens; that window's title.
  static QString CloseModal(const std::function<void()>& action) {
    QString title;
    AnswerModal(action, [&](QWidget* modal) {
      title = modal->windowTitle();
      modal->close();
      return true;
    });
    return title;
  }

  // Runs the action while `answer` is offered every modal window that opens;
  // one it does not take is closed after 5 s, so the test cannot hang.
  static void AnswerModal(const std::function<void()>& action, const std::function<bool(QWidget*)>& answer) {
    ModalScript script([&](QWidget& modal) { answer(&modal); }, 5000, ModalScript::Overdue::Close);
    action();
  }

  RegistryScope registry_;
};
