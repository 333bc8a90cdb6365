/*
 * Implements the parts the icon-list pages share and calls back into the derived page for the
 * records themselves. Links, double click and popup menu end in the same handlers, AddRecord,
 * EditRecord, OnDel and OnRefresh. A refresh empties the list, has LoadRecords fill it, and
 * selects the first row, which in turn calls SetFields. Each row made by AppendRow carries its
 * record's collection index, and SelectedIndex leads from the selection back to that record.
 */
#include "manager/controls/IconListPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "manager/controls/ClientHelpers.h"
#include "manager/controls/RecordPageCommands.h"
#include "ui/LinkButton.h"

namespace {

CLinkButton* MakeLink(QWidget* page, const QString& text, const char* name, const char* icon) {
  auto* link = new CLinkButton(text, page);
  link->setObjectName(name);
  if (icon) link->setIcon(QIcon(icon));
  link->Setup();
  return link;
}

// 32-pixel icons on a fixed grid, wrapped names, one selection, the page's own menu.
void ApplyIconListLook(QListWidget& list, QSize grid) {
  list.setViewMode(QListView::IconMode);
  list.setIconSize(QSize(32, 32));
  list.setGridSize(grid);
  list.setMovement(QListView::Static);
  list.setResizeMode(QListView::Adjust);
  list.setWordWrap(true);
  list.setSelectionMode(QAbstractItemView::SingleSelection);
  list.setContextMenuPolicy(Qt::CustomContextMenu);
}

}  // namespace

// The connected lambdas call virtual methods, so they reach the derived page's versions once it is
// constructed. The popup lambda reads menu_ only when a menu is requested, which is why menu_ can
// be set after it.
CIconListPage::CIconListPage(const IconListPageLook& look, QWidget* parent)
    : CPageView(parent),
      look_(look),
      newLink_(MakeLink(this, look.newText, look.newLinkName, look.newIcon)),
      editLink_(MakeLink(this, look.editText, look.editLinkName, look.editIcon)),
      list_(new QListWidget(this)) {
  connect(newLink_, &QPushButton::clicked, this, [this] { AddRecord(); });
  connect(editLink_, &QPushButton::clicked, this, [this] { EditRecord(); });

  list_->setObjectName(look.listName);
  ApplyIconListLook(*list_, look.grid);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { EditRecord(); });
  connect(list_, &QListWidget::currentRowChanged, this, [this] { SetFields(); });
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& position) { CRecordPageCommands::Popup(*menu_, *list_, position); });
  WatchList(*list_);

  menu_ = CRecordPageCommands::MakeMenu(
      this, [this](int command) { OnCommand(command); }, look.editMenuText);
}

// The list goes with the page's children, after the page's own part: it
// must not call the page's handlers any more.
CIconListPage::~CIconListPage() { list_->disconnect(this); }

// To be called once, after the derived page has made its panel: Qt refuses a second layout on the
// same widget.
void CIconListPage::LayOutColumn(QWidget* panel, int panelHeight) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  const auto note = [](const QString& text) {
    auto* label = new QLabel(text);
    label->setIndent(16);
    return label;
  };
  auto* links = new QGridLayout;
  links->addWidget(newLink_, 0, 0, Qt::AlignLeft);
  links->addWidget(note(look_.newNote), 1, 0);
  links->addWidget(editLink_, 2, 0, Qt::AlignLeft);
  links->addWidget(note(look_.editNote), 3, 0);

  auto* caption = new QLabel(look_.caption);
  caption->setObjectName("listCaption");
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);

  panel->setFixedHeight(panelHeight);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(links);
  layout->addSpacing(12);
  layout->addWidget(caption);
  layout->addWidget(list_, 1);
  layout->addWidget(panel);
}

CommandState CIconListPage::StateOf(int command) const {
  const bool may = MayChangeRecords();
  return CRecordPageCommands::State(command, may, may && HasSelection(*list_));
}

bool CIconListPage::OnCommand(int command) {
  return CRecordPageCommands::Route(
      command, {[this] { AddRecord(); }, [this] { EditRecord(); }, [this] { OnDel(); }, [this] { OnRefresh(); }});
}

void CIconListPage::OnRefresh() {
  list_->clear();
  if (ShowsRecords()) {
    const bool loaded = RunReported(look_.refreshName, [&] { LoadRecords(); });
    // A failed refresh leaves the rows read so far, none selected.
    if (loaded && list_->count() > 0) list_->setCurrentRow(0);
  }
  // Needed besides the call a new selection brings: with no rows, no right to see them or a failed
  // load, the panel still has to follow the empty selection. After a successful load SetFields can
  // thus run twice.
  SetFields();
  EnableEditLink();
}

QListWidgetItem* CIconListPage::AppendRow(const QIcon& icon, const std::string& text, LONG index) {
  auto* row = new QListWidgetItem(icon, QString::fromStdString(text), list_);
  row->setData(Qt::UserRole, int{index});
  return row;
}

std::optional<LONG> CIconListPage::SelectedIndex() const {
  QListWidgetItem* row = list_->currentItem();
  // A row can stay current without being selected, and then counts as no selection.
  if (!row || !row->isSelected()) return std::nullopt;
  // An item without this data would read as index 0, so rows have to come from AppendRow.
  const int index = row->data(Qt::UserRole).toInt();
  if (index < 0) return std::nullopt;
  return LONG{index};
}

// Depends on rows, not on a selection, so EditRecord can run while SelectedIndex gives none, as
// after a failed refresh.
void CIconListPage::EnableEditLink() { editLink_->setEnabled(list_->count() > 0); }
