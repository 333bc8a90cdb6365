#pragma once
// CProjectWebAdDlg: a project's web advertisement (post text and site list),
// the last step of the new-project wizard and the "Web Ad" page of the
// project sheet. Enter starts a new line in both boxes.

#include <QWidget>
#include <string>

class QPlainTextEdit;

class CProjectWebAdDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CProjectWebAdDlg(QWidget* parent = nullptr);

  void SetValues(const std::string& postText, const std::string& siteList);
  void TakeControls();
  const std::string& PostText() const { return postText_; }
  const std::string& SiteList() const { return siteList_; }
  QPlainTextEdit* PostTextEdit() const { return post_; }
  QPlainTextEdit* SiteListEdit() const { return sites_; }

 private:
  std::string postText_;
  std::string siteList_;
  QPlainTextEdit* post_;
  QPlainTextEdit* sites_;
};
