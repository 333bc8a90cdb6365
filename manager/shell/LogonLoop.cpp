/*
 * Shows a new logon dialog for each attempt and hands what was typed to gc_user.Init. True from
 * Init ends the loop with success, false leads to the next attempt, and a cancelled dialog or an
 * exception ends it at once.
 */
#include "manager/shell/LogonLoop.h"

#include <QMessageBox>

#include "com/Com.h"
#include "common/LogFile.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/LoginInfo.h"
#include "manager/shell/LoginDlg.h"
#include "ui/PlainText.h"

namespace {

void LogError(const std::string& text) {
  if (g_pLogFile) g_pLogFile->WriteError(text);
}

}  // namespace

bool CLogonLoop::Run(QWidget* parent, const std::string& fixedLogin) {
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    CLoginDlg dialog(parent);
    if (!fixedLogin.empty()) dialog.FixLogin(fixedLogin);
    if (dialog.exec() != QDialog::Accepted) return false;
    std::string error;
    try {
      // The closed dialog still lives in this scope, so its fields can be read.
      if (gc_user.Init(Bstr(dialog.GetLogin()), Bstr(dialog.GetPassword()), error)) return true;
    } catch (const TextError& failure) {
      ShowErrorMessage(failure.what());
      LogError(failure.what());
      return false;
    } catch (const ComError& failure) {
      ReportComError(failure);
      return false;
    } catch (...) {
      ShowErrorMessage("Unknown error in gc_user.Init()");
      LogError("Unknown error in gc_user.Init()");
      return false;
    }
    // A text of one character or none is neither shown nor logged, but the attempt still counts.
    if (error.size() > 1) {
      ShowPlainBox(parent, QMessageBox::Information, "Access denied", QString::fromStdString(error));
      LogError(error);
    }
  }
  return false;
}
