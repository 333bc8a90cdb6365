#pragma once
// Records the reports the client shows while a test runs, one line each:
// "box: <text>" (a message box), "message: <text>" (the error message
// dialog), "report: <first line>" (the error report dialog); each is closed.

#include <QMessageBox>
#include <string>
#include <vector>

#include "manager/controls/ErrorMessageDlg.h"
#include "manager/controls/ErrorReportDlg.h"
#include "testing/gui/ModalScript.h"

class ClientReportsRecorder {
 public:
  ClientReportsRecorder()
      : script_([this](QWidget& modal) {
          if (auto* box = qobject_cast<QMessageBox*>(&modal))
            seen_.push_back("box: " + box->text().toStdString());
          else if (auto* message = qobject_cast<CErrorMessageDlg*>(&modal))
            seen_.push_back("message: " + message->GetText());
          else if (auto* report = qobject_cast<CErrorReportDlg*>(&modal))
            seen_.push_back("report: " + report->GetErrorText().substr(0, report->GetErrorText().find('\r')));
          else
            seen_.push_back(std::string("other: ") + modal.metaObject()->className());
          modal.close();
        }) {}

  const std::vector<std::string>& Seen() const { return seen_; }

 private:
  std::vector<std::string> seen_;
  ModalScript script_;
};
