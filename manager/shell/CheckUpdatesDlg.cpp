/*
 * Runs the update check as a chain of up to two fetches through one transfer object. The
 * constructor starts the first, for the version number; its handler either ends the check or
 * starts the second, for the describing text, whose handler fills the page. Start sets up each
 * fetch and binds its handler, and received_ holds that binding so that it can be cut before the
 * next fetch or on closing.
 */
#include "manager/shell/CheckUpdatesDlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "manager/shell/UpdateCheck.h"
#include "ui/PlainText.h"

namespace {
QString ToQt(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

std::string CCheckUpdatesDlg::DefaultFolder() { return CUpdateCheck::kUpdateFolder; }

CCheckUpdatesDlg::CCheckUpdatesDlg(QWidget* parent, std::string folder) : QDialog(parent), folder_(std::move(folder)) {
  setObjectName("CheckUpdatesDlg");
  setWindowTitle("Check for updates ");
  auto* icon = new QLabel;
  icon->setPixmap(QIcon(":/icons/globe.svg").pixmap(32, 32));
  status_ = MakePlain(new QLabel);
  status_->setObjectName("status");
  status_->setWordWrap(true);
  page_ = new QTextBrowser;
  page_->setObjectName("page");
  page_->setOpenLinks(false);
  close_ = new QPushButton("Cancel");
  close_->setObjectName("close");
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(status_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(page_, 1);
  layout->addLayout(bottom);
  resize(520, 380);

  status_->setText(ToQt("Connecting to " + CUpdateCheck::HostOf(folder_) + " ..."));
  // Comes last in the constructor, because the handlers write to the widgets made above.
  Start(CUpdateCheck::VersionAddress(folder_), kVersionLimit, &CCheckUpdatesDlg::OnVersionReceived);
}

CCheckUpdatesDlg::~CCheckUpdatesDlg() {
  // Covers a dialog destroyed without passing through done; after done this only repeats the stop.
  disconnect(received_);
  transfer_.Abort();
  transfer_.Close();
}

void CCheckUpdatesDlg::done(int result) {
  // Every way of closing comes here: the fetch stops before the window goes.
  disconnect(received_);
  transfer_.Abort();
  transfer_.Close();
  QDialog::done(result);
}

void CCheckUpdatesDlg::Start(const std::string& address, std::size_t limit, void (CCheckUpdatesDlg::*received)()) {
  transfer_.Close();
  // The transfer is reused, so the handler of the earlier fetch is cut first; otherwise the second
  // answer would reach OnVersionReceived as well.
  disconnect(received_);
  transfer_.SetAddresses({address});
  transfer_.SetMemoryMode(true);
  transfer_.SetMemoryLimit(limit);
  // Queued, so that the handler runs from the event loop after the transfer has emitted its
  // signal, and can itself call Start on the same transfer.
  received_ = connect(&transfer_, &CHttpTransfer::Completed, this, received, Qt::QueuedConnection);
  transfer_.Get(false);
}

void CCheckUpdatesDlg::OnVersionReceived() {
  if (transfer_.Failed()) {
    status_->setText(ToQt(transfer_.ErrorText()));
    return;
  }
  const int latest = CUpdateCheck::LatestVersion(transfer_.Text());
  if (CUpdateCheck::IsUpdateAvailable(CUpdateCheck::InstalledVersion(), latest)) {
    status_->setText("Please wait...Searching for updates for your application.");
    Start(CUpdateCheck::PageAddress(folder_, latest), kPageLimit, &CCheckUpdatesDlg::OnPageReceived);
  } else {
    status_->setText("No updates are available");
    SetFinished();
  }
}

void CCheckUpdatesDlg::OnPageReceived() {
  if (transfer_.Failed()) {
    status_->setText(ToQt(transfer_.ErrorText()));
    return;
  }
  // What the server sent is shown as text, never interpreted as a page.
  page_->setPlainText(ToQt(transfer_.Text()));
  status_->setText("Updates are available");
  SetFinished();
}

void CCheckUpdatesDlg::SetFinished() { close_->setText("Close"); }
