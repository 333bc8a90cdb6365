/*
 * Page numbers tie the sheet together: one index picks the entry in pages_, the widget in stack_,
 * the row in tree_ and the flag in loaded_. Clicks in the tree and calls from outside both go
 * through SelectPage, which checks the page being left, loads the new one if needed, then moves
 * stack and tree together. Since a loaded page can't be left while its check fails, accept has
 * only the current page to check before it stores.
 */
#include "server/gui/SettingsSheet.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "server/gui/AntispamSettings.h"
#include "server/gui/AutoreplySettings.h"
#include "server/gui/CommonSettings.h"
#include "server/gui/DBSettings.h"
#include "server/gui/EmailSettings.h"
#include "server/gui/ReparsingSettings.h"
#include "server/gui/SMTPSettings.h"
#include "server/gui/ServerHelp.h"
#include "ui/PlainText.h"

namespace {

constexpr int kTreeWidth = 120;

}  // namespace

CSettingsSheet::CSettingsSheet(CEngineContext& engine, const std::string& logInUse, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)), stack_(new QStackedWidget(this)) {
  setObjectName(QStringLiteral("SettingsSheet"));
  setWindowTitle(QStringLiteral("Setup"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, true);
  // The order must match enum Page, whose values are used as indexes here. The stack owns the
  // pages; pages_ only points to them.
  pages_ = {new CCommonSettings(engine, logInUse, stack_),
            new CReparsingSettings(engine, stack_),
            new CEmailSettings(engine, stack_),
            new CSMTPSettings(engine, stack_),
            new CDBSettings(engine, stack_),
            new CAntispamSettings(engine, stack_),
            new CAutoreplySettings(engine, stack_)};
  loaded_.assign(pages_.size(), false);

  tree_->setObjectName(QStringLiteral("pageTree"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setFixedWidth(kTreeWidth);
  for (CSettingsPage* page : pages_) {
    stack_->addWidget(page);
    tree_->addTopLevelItem(new QTreeWidgetItem(QStringList{page->Caption()}));
  }
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The item is null when the tree has no current row any more.
    if (item) SelectPage(tree_->indexOfTopLevelItem(item));
  });

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsSheet::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSettingsSheet::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OpenServerHelp(*this); });
  auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
  connect(helpKey, &QShortcut::activated, this, [this] { OpenServerHelp(*this); });
  auto* pagesRow = new QHBoxLayout;
  pagesRow->addWidget(tree_);
  pagesRow->addWidget(stack_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(pagesRow, 1);
  layout->addWidget(buttons);
  resize(560, 420);

  // Comes last because it needs the pages, their flags and the tree's rows in place.
  SelectPage(kCommon);
}

int CSettingsSheet::CurrentPage() const { return stack_->currentIndex(); }

bool CSettingsSheet::CheckCurrentPage() {
  CSettingsPage* page = PageAt(CurrentPage());
  QWidget* field = nullptr;
  // An empty message means the fields pass; field may stay null when no single widget is to blame.
  const QString message = page->Check(&field);
  if (message.isEmpty()) return true;
  ShowPlainBox(this, QMessageBox::Warning, QStringLiteral("KVServer"), message);
  if (field) field->setFocus();
  return false;
}

bool CSettingsSheet::SelectPage(int page) {
  const std::size_t index = static_cast<std::size_t>(page);
  // Rejects -1 or kPageCount (7) before either can index a vector.
  if (page < 0 || index >= pages_.size()) return false;
  // The stack already shows page 0 when the constructor selects it, but that page isn't loaded
  // yet, so its unfilled fields aren't checked. Selecting the shown page again skips the check
  // too.
  const bool leaving = loaded_[static_cast<std::size_t>(CurrentPage())] && page != CurrentPage();
  if (leaving && !CheckCurrentPage()) {
    // A click has already moved the tree's highlight, so it is put back on the page still shown;
    // blocked signals keep this from calling SelectPage again.
    const QSignalBlocker quiet(tree_);
    tree_->setCurrentItem(tree_->topLevelItem(CurrentPage()));
    return false;
  }
  if (!loaded_[index]) {
    pages_[index]->Load();
    loaded_[index] = true;
  }
  stack_->setCurrentIndex(page);
  const QSignalBlocker quiet(tree_);
  tree_->setCurrentItem(tree_->topLevelItem(page));
  return true;
}

// The fields carry no help texts of their own, so the question of any of
// them reaches the sheet, which answers with the help pages.
bool CSettingsSheet::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::QueryWhatsThis:
      // Accepting the query tells Qt that help exists here, so that the click is sent on as
      // WhatsThis.
      event->accept();
      return true;
    case QEvent::WhatsThis:
      QWhatsThis::leaveWhatsThisMode();
      OpenServerHelp(*this);
      event->accept();
      return true;
    default:
      return QDialog::event(event);
  }
}

void CSettingsSheet::accept() {
  if (!CheckCurrentPage()) return;
  // A page never shown holds no loaded values, and storing it could overwrite settings with them.
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (loaded_[i]) pages_[i]->Store();
  QDialog::accept();
}
