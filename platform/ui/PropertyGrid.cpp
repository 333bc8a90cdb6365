#include "ui/PropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kDescriptionRole = Qt::UserRole + 1;

QIcon Swatch(const QColor& colour) {
  QPixmap pixmap(28, 12);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
  return QIcon(pixmap);
}

}  // namespace

PropertyGrid::PropertyGrid(QWidget* parent)
    : QWidget(parent), tree_(new QTreeWidget(this)), description_(new QLabel(this)) {
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({tr("Property"), tr("Value")});
  tree_->header()->hide();
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(true);
  tree_->setRootIsDecorated(true);
  tree_->setIndentation(12);
  description_->setWordWrap(true);
  description_->setFrameShape(QFrame::StyledPanel);
  description_->setMinimumHeight(3 * fontMetrics().height());
  description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(tree_, 1);
  layout->addWidget(description_);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowDescription(item); });
}

QTreeWidgetItem* PropertyGrid::AddGroup(const QString& name, QTreeWidgetItem* parent) {
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  item->setText(0, name);
  item->setFirstColumnSpanned(true);
  QFont bold = item->font(0);
  bold.setBold(true);
  item->setFont(0, bold);
  item->setExpanded(true);
  return item;
}

QTreeWidgetItem* PropertyGrid::AddRow(int id, const QString& name, const QString& description, QTreeWidgetItem* group,
                                      QWidget* editor) {
  auto* item = group ? new QTreeWidgetItem(group) : new QTreeWidgetItem(tree_);
  item->setText(0, name);
  item->setData(0, kDescriptionRole, description);
  tree_->setItemWidget(item, 1, editor);
  editors_.insert(id, editor);
  if (group) group->setExpanded(true);
  if (!tree_->currentItem()) tree_->setCurrentItem(item);
  return item;
}

void PropertyGrid::AddList(int id, const QString& name, const QString& description, const QStringList& values,
                           bool editable, QTreeWidgetItem* group) {
  auto* combo = new QComboBox;
  combo->addItems(values);
  combo->setEditable(editable);
  if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
  QTreeWidgetItem* row = AddRow(id, name, description, group, combo);
  connect(combo, &QComboBox::textActivated, this, [this, id, row] {
    tree_->setCurrentItem(row);
    emit PropertyChanged(id);
  });
  if (editable) ReportTypedText(id, *combo);
}

void PropertyGrid::ReportTypedText(int id, QComboBox& combo) {
  // A typed text that is no entry is reported too, so that the owner can
  // refuse it; once per edit, as Return and leaving the field both end it.
  auto reported = std::make_shared<bool>(false);
  connect(combo.lineEdit(), &QLineEdit::textEdited, this, [reported] { *reported = false; });
  connect(combo.lineEdit(), &QLineEdit::editingFinished, this, [this, &combo, id, reported] {
    if (*reported || combo.findText(combo.currentText()) >= 0) return;
    *reported = true;
    emit PropertyChanged(id);
  });
}

void PropertyGrid::AddCheck(int id, const QString& name, const QString& description, QTreeWidgetItem* group) {
  auto* check = new QCheckBox;
  QTreeWidgetItem* row = AddRow(id, name, description, group, check);
  connect(check, &QCheckBox::clicked, this, [this, id, row] {
    tree_->setCurrentItem(row);
    emit PropertyChanged(id);
  });
}

void PropertyGrid::AddColours(int id, const QString& name, const QString& description, const QList<QColor>& colours,
                              const QString& defaultText, QTreeWidgetItem* group) {
  auto* combo = new QComboBox;
  combo->setMaxVisibleItems(colours.size());
  for (const QColor& colour : colours) {
    if (colour.isValid()) {
      combo->addItem(Swatch(colour), QString(), colour);
    } else {
      combo->addItem(defaultText, QColor());
    }
  }
  QTreeWidgetItem* row = AddRow(id, name, description, group, combo);
  connect(combo, &QComboBox::activated, this, [this, id, row] {
    tree_->setCurrentItem(row);
    emit PropertyChanged(id);
  });
}

QComboBox* PropertyGrid::Combo(int id) const { return qobject_cast<QComboBox*>(editors_.value(id)); }

QString PropertyGrid::Text(int id) const {
  QComboBox* combo = Combo(id);
  return combo ? combo->currentText() : QString();
}

void PropertyGrid::SetText(int id, const QString& text) {
  QComboBox* combo = Combo(id);
  if (!combo) return;
  const QSignalBlocker quiet(combo);
  const int index = combo->findText(text);
  if (index >= 0) {
    combo->setCurrentIndex(index);
  } else if (combo->isEditable()) {
    combo->setEditText(text);
  }
}

int PropertyGrid::Index(int id) const {
  QComboBox* combo = Combo(id);
  if (!combo) return -1;
  return combo->findText(combo->currentText());
}

void PropertyGrid::SetIndex(int id, int index) {
  if (QComboBox* combo = Combo(id)) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
  }
}

bool PropertyGrid::Checked(int id) const {
  auto* check = qobject_cast<QCheckBox*>(editors_.value(id));
  return check && check->isChecked();
}

void PropertyGrid::SetChecked(int id, bool checked) {
  if (auto* check = qobject_cast<QCheckBox*>(editors_.value(id))) {
    const QSignalBlocker quiet(check);
    check->setChecked(checked);
  }
}

QColor PropertyGrid::Colour(int id) const {
  QComboBox* combo = Combo(id);
  return combo ? combo->currentData().value<QColor>() : QColor();
}

void PropertyGrid::SetColour(int id, const QColor& colour) {
  QComboBox* combo = Combo(id);
  if (!combo) return;
  for (int index = 0; index < combo->count(); ++index) {
    const QColor entry = combo->itemData(index).value<QColor>();
    if (entry == colour || (!entry.isValid() && !colour.isValid())) {
      SetIndex(id, index);
      return;
    }
  }
}

QString PropertyGrid::ShownDescription() const { return description_->text(); }

void PropertyGrid::ShowDescription(QTreeWidgetItem* item) {
  if (!item || item->data(0, kDescriptionRole).isNull()) {
    description_->clear();
    return;
  }
  description_->setText(
      QStringLiteral("<b>%1</b><br>%2")
          .arg(item->text(0).toHtmlEscaped(), item->data(0, kDescriptionRole).toString().toHtmlEscaped()));
}
