/*
 * Shows the four pages of an existing project in a stack steered by a navigation list. Both the
 * list and showEvent go through SetActivePage, which opens a page on its first visit and records
 * that in opened_. OnOk reads the same flags, so it checks or collects only pages that were
 * opened. The caller therefore has to supply its values before the sheet is shown.
 */
#include "manager/projects/ProjectSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

#include "manager/projects/Project1.h"
#include "manager/projects/Project2.h"
#include "manager/projects/Project3.h"
#include "manager/projects/ProjectRules.h"
#include "manager/projects/ProjectWebAdDlg.h"

namespace {

// These values index kPages, the stacked widget and opened_ alike, so a new or moved page must
// change in the same order in all of them.
enum Page { kGeneral = 0, kOwners = 1, kMailboxes = 2, kWebAd = 3 };

struct PageLook {
  const char* caption;
  const char* icon;
};
constexpr PageLook kPages[] = {{"General Setup", ":/icons/briefcase.svg"},
                               {"Owners", ":/icons/users.svg"},
                               {"Emails", ":/icons/mail.svg"},
                               {"Web Ad", ":/icons/globe.svg"}};

}  // namespace

CProjectSheet::CProjectSheet(IProject& project, const QString& caption, QWidget* parent, int firstPage)
    : QDialog(parent),
      general_(new CProject1),
      owners_(new CProject2(project)),
      mailboxes_(new CProject3(project)),
      webAd_(new CProjectWebAdDlg),
      navigation_(new QListWidget(this)),
      pages_(new QStackedWidget(this)) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("ProjectSheet"));
  navigation_->setObjectName(QStringLiteral("navigation"));
  navigation_->setFixedWidth(120);
  navigation_->setViewMode(QListView::IconMode);
  navigation_->setFlow(QListView::TopToBottom);
  navigation_->setMovement(QListView::Static);
  navigation_->setIconSize(QSize(32, 32));
  navigation_->setGridSize(QSize(110, 70));
  for (const PageLook& look : kPages)
    navigation_->addItem(new QListWidgetItem(QIcon(look.icon), QString::fromUtf8(look.caption)));
  // The pages were created without a parent; addWidget hands them to the stack, which then owns
  // them. The order here fixes the index of each page.
  for (QWidget* page : {static_cast<QWidget*>(general_), static_cast<QWidget*>(owners_),
                        static_cast<QWidget*>(mailboxes_), static_cast<QWidget*>(webAd_)}) {
    page->setAutoFillBackground(true);
    pages_->addWidget(page);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CProjectSheet::OnOk);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Qt reports row -1 when the list has no current item, which is no page to show.
  connect(navigation_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SetActivePage(row);
  });
  auto* row = new QHBoxLayout;
  row->addWidget(navigation_);
  row->addWidget(pages_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row, 1);
  layout->addWidget(buttons);
  resize(820, 460);
  // The first page is only remembered here and opened by showEvent, so the caller can still fill
  // the pages after construction.
  pendingFirst_ = firstPage;
}

CProjectSheet::~CProjectSheet() { balloon_.Hide(); }

void CProjectSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The exchange leaves -1 behind, so hiding and showing the sheet again keeps the page the user
  // was on.
  if (pendingFirst_ >= 0) SetActivePage(std::exchange(pendingFirst_, -1));
}

void CProjectSheet::SetActivePage(int index) {
  if (index < 0 || index > kWebAd) return;
  // The balloon points at a control of the general page and would be left hanging over another
  // page.
  if (pages_->currentIndex() == kGeneral && index != kGeneral) balloon_.Hide();
  // The stack reports page 0 as current as soon as it has a page, so the current index cannot tell
  // whether a page was opened; this flag does. The web ad page needs no Open call.
  if (!opened_[index]) {
    opened_[index] = true;
    if (index == kGeneral) general_->Open();
    if (index == kOwners) owners_->Open();
    if (index == kMailboxes) mailboxes_->Open();
  }
  pages_->setCurrentIndex(index);
  // Without the blocker, moving the row from code would emit currentRowChanged and enter
  // SetActivePage a second time.
  QSignalBlocker quiet(navigation_);
  navigation_->setCurrentRow(index);
}

int CProjectSheet::ActivePage() const { return pages_->currentIndex(); }

void CProjectSheet::OnOk() {
  if (opened_[kGeneral]) {
    // The general page is brought forward before CheckForOk runs, so that a balloon about a blank
    // name has a visible control to point at.
    if (!CProjectRules::HasName(general_->NameEdit()->text().toStdString())) SetActivePage(kGeneral);
    if (!general_->CheckForOk(balloon_)) return;
  }
  if (opened_[kWebAd]) webAd_->TakeControls();
  accept();
}
