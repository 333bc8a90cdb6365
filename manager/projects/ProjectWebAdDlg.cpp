/*
 * Holds the web ad's post text and site list twice, as strings and in two edit boxes. SetValues
 * writes both copies; typing changes only the boxes until TakeControls copies them back. Callers
 * must therefore call TakeControls before they read PostText or SiteList.
 */
#include "manager/projects/ProjectWebAdDlg.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "manager/controls/ClientHelpers.h"

CProjectWebAdDlg::CProjectWebAdDlg(QWidget* parent)
    : QWidget(parent), post_(new QPlainTextEdit(this)), sites_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("ProjectWebAd"));
  auto* title = new QLabel(QStringLiteral("Web Ad information"), this);
  title->setObjectName(QStringLiteral("title"));
  SetTitleLabel(*title, title->text().toStdString());
  auto* rule = new QFrame(this);
  rule->setFrameShape(QFrame::HLine);
  post_->setObjectName(QStringLiteral("postText"));
  sites_->setObjectName(QStringLiteral("siteList"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(rule);
  layout->addWidget(new QLabel(tr("Post Text:"), this));
  // The stretch factors 2 and 1 give the post text about twice the extra height of the site list.
  layout->addWidget(post_, 2);
  layout->addWidget(new QLabel(tr("Site List:"), this));
  layout->addWidget(sites_, 1);
}

void CProjectWebAdDlg::SetValues(const std::string& postText, const std::string& siteList) {
  postText_ = postText;
  siteList_ = siteList;
  post_->setPlainText(QString::fromStdString(postText));
  sites_->setPlainText(QString::fromStdString(siteList));
}

// Replaces both strings even when a box is empty, so clearing a box clears its value.
void CProjectWebAdDlg::TakeControls() {
  postText_ = post_->toPlainText().toStdString();
  siteList_ = sites_->toPlainText().toStdString();
}
