/*
 * Keeps a bar of icons and a stack of pages in step by index. Both the bar's row signal and
 * callers go through SetActivePage, which marks the page as shown, brings it up and moves the
 * bar's selection. AddPage extends bar, stack and shown flags together, since one index serves all
 * three.
 */
#include "ui/NavigationSheet.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

NavigationSheet::NavigationSheet(const QString& caption, QWidget* parent, int barWidth)
    : QDialog(parent), bar_(new QListWidget), pages_(new QStackedWidget) {
  setWindowTitle(caption);
  bar_->setObjectName("navigation");
  bar_->setFixedWidth(barWidth);
  bar_->setViewMode(QListView::IconMode);
  bar_->setIconSize(QSize(32, 32));
  bar_->setMovement(QListView::Static);
  bar_->setFlow(QListView::TopToBottom);
  bar_->setWrapping(false);
  bar_->setWordWrap(true);
  bar_->setGridSize(QSize(barWidth - 8, 64));
  connect(bar_, &QListWidget::currentRowChanged, this, &NavigationSheet::SetActivePage);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* body = new QHBoxLayout;
  body->addWidget(bar_);
  body->addWidget(pages_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(buttons);
}

void NavigationSheet::AddPage(QWidget* page, const QIcon& icon, const QString& title) {
  pages_->addWidget(page);
  bar_->addItem(new QListWidgetItem(icon, title));
  shown_.push_back(false);
  // The first page becomes active at once; its flag must already be in shown_, which SetActivePage
  // writes without growing it.
  if (pages_->count() == 1) SetActivePage(0);
}

int NavigationSheet::PageCount() const { return pages_->count(); }

QWidget* NavigationSheet::Page(int index) const { return pages_->widget(index); }

void NavigationSheet::SetActivePage(int index) {
  if (index < 0 || index >= pages_->count()) return;
  shown_[static_cast<std::size_t>(index)] = true;
  pages_->setCurrentIndex(index);
  // Moving the row sends currentRowChanged, which calls SetActivePage again; that inner call finds
  // the row equal and stops here. An override therefore runs twice when the change comes from
  // code.
  if (bar_->currentRow() != index) bar_->setCurrentRow(index);
}

int NavigationSheet::ActivePage() const { return pages_->currentIndex(); }

bool NavigationSheet::WasShown(int index) const {
  return index >= 0 && index < static_cast<int>(shown_.size()) && shown_[static_cast<std::size_t>(index)];
}
