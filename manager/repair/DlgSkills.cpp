/*
 * Lays out the skills pane and offers its actions, without acting on a skill itself. The
 * constructor creates the widgets and actions, BuildToolBar puts the same action objects into the
 * tool bar and the context menu, so enabling or disabling one shows in both, and BuildList sets up
 * the columns and mouse handling. CFormRepair connects the actions, fills the list and listens to
 * SkillActivated. Child widgets are placed by hand in resizeEvent, as there is no layout.
 */
#include "manager/repair/DlgSkills.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "manager/controls/ListColors.h"
#include "manager/controls/SkillListCtrl.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"

namespace {

// The list starts at this height; title and tool bar share the space above it.
constexpr int kListTop = 90;
constexpr int kTitleHeight = 30;

QAction* MakeAction(const QString& icon, const QString& text, const QString& tip, const char* name, QObject* owner) {
  // An empty path gives an action without an icon, as for Refresh, which appears in the menu
  // alone.
  auto* action = new QAction(icon.isEmpty() ? QIcon() : QIcon(icon), text, owner);
  action->setObjectName(name);
  action->setToolTip(tip);
  action->setStatusTip(tip);
  return action;
}

}  // namespace

CDlgSkills::CDlgSkills(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      toolBar_(new QToolBar(this)),
      list_(new CSkillListCtrl(this)),
      add_(MakeAction(":/icons/file-plus.svg", "Add", "Add a new record", "add", this)),
      edit_(MakeAction(":/icons/wrench.svg", "Edit", "Edit selected record", "edit", this)),
      remove_(MakeAction(":/icons/trash-2.svg", "Remove", "Remove selected record", "remove", this)),
      refresh_(MakeAction({}, "Refresh", "Refresh", "refresh", this)),
      menu_(new QMenu(this)) {
  setObjectName("DlgSkills");
  title_->setObjectName("title");
  title_->setText(QString::fromStdString(LoadResString(str::kAvailableSkills)));
  title_->setFont(QFont("MS Sans Serif", 14));
  BuildToolBar();
  BuildList();
}

void CDlgSkills::BuildToolBar() {
  toolBar_->setObjectName("skillsToolBar");
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setStyleSheet("QToolBar { border: none; }");
  toolBar_->addAction(add_);
  toolBar_->addAction(edit_);
  toolBar_->addAction(remove_);
  refresh_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
  // Some platforms leave shortcuts out of context menus; this keeps Shift+F5 visible there.
  refresh_->setShortcutVisibleInContextMenu(true);
  menu_->addAction(add_);
  menu_->addAction(edit_);
  menu_->addAction(remove_);
  menu_->addSeparator();
  menu_->addAction(refresh_);
}

void CDlgSkills::BuildList() {
  list_->setObjectName("skillList");
  list_->InsertColumn(0, "Skill", Qt::AlignLeft, 140);
  list_->InsertColumn(1, "YY.MM", Qt::AlignLeft, 70);
  list_->InsertColumn(2, "Used", Qt::AlignLeft, 70);
  list_->InsertColumn(3, "Last Year", Qt::AlignLeft, 70);
  list_->m_bSortable = false;
  list_->m_bColorRows = true;
  LoadListColors(*list_);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &CDlgSkills::ShowContextMenu);
  // The clicked index is dropped: the receiver works with the list's selection.
  connect(list_, &QAbstractItemView::doubleClicked, this, [this] { emit SkillActivated(); });
}

// The position comes in viewport coordinates, hence the mapping through the viewport. popup
// returns at once, which suits a menu that lives as long as the pane.
void CDlgSkills::ShowContextMenu(const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); }

void CDlgSkills::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  title_->setGeometry(4, 4, width() - 8, kTitleHeight);
  const QSize bar = toolBar_->sizeHint();
  // The bar begins at 34 and may be at most 90 - 30 - 4 = 56 high, so it ends at 90 where the list
  // starts.
  toolBar_->setGeometry(0, kTitleHeight + 4, bar.width(), std::min(bar.height(), kListTop - kTitleHeight - 4));
  // A pane lower than 90 would give a negative height, which is cut to 0.
  list_->setGeometry(0, kListTop, std::max(0, width() - 2), std::max(0, height() - kListTop));
}

// The pane lives inside a form: Enter and Escape must not reach a dialog
// above it and close it.
void CDlgSkills::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      event->accept();
      return;
    default:
      // The base class ignores keys it has no use for, and they travel on to the parent widget.
      QWidget::keyPressEvent(event);
  }
}
