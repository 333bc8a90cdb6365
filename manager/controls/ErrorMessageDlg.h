#pragma once
// CErrorMessageDlg: the modal dialog in which the client shows a raised error
// text, under the header "Manager has encountered an error.".

#include <QDialog>
#include <string>

class CErrorMessageDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CErrorMessageDlg(const std::string& text, QWidget* parent = nullptr);

  const std::string& GetText() const { return text_; }

 private:
  std::string text_;
};
