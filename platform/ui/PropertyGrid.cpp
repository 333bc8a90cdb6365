/*
 * Builds each property as a tree row whose item carries the id, with an editor widget in the
 * second column, and finds both again through hashes keyed by that id. The Add methods create the
 * editor, pass it to AddRow, store the starting value and only then connect the editor's signals.
 * User edits end in ReportChange, which renews the mark and emits PropertyChanged, while the
 * setters block signals and renew the mark alone. Typed texts and numbers first pass ReportEdit,
 * which compares them with reportedValues_, so whatever sets such a value must keep that hash in
 * step.
 */
#include "ui/PropertyGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <limits>
#include <memory>

#include "ui/PropertyGridTree.h"

namespace {

// Group rows carry none of these roles, which is how they are told from property rows. Plain
// Qt::UserRole holds the last known check state of a flag row.
constexpr int kDescriptionRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole + 2;
constexpr int kFlagRole = Qt::UserRole + 3;

// The frame is drawn one pixel short because a one-pixel pen paints the right and bottom edges at
// x + width and y + height: a 27 by 11 rectangle ends on pixels 27 and 11, the last of the 28 by
// 12 pixmap.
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
    : QWidget(parent), tree_(new PropertyGridTree(this)), description_(new QLabel(this)) {
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({tr("Property"), tr("Value")});
  tree_->header()->hide();
  tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  tree_->header()->setStretchLastSection(true);
  tree_->setRootIsDecorated(true);
  tree_->setIndentation(12);
  // Double clicks toggle flags; nothing is edited in the tree's own editor.
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  description_->setWordWrap(true);
  description_->setFrameShape(QFrame::StyledPanel);
  description_->setMinimumHeight(3 * fontMetrics().height());
  description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(tree_, 1);
  layout->addWidget(description_);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    ShowDescription(item);
    if (item && item->data(0, kIdRole).isValid()) emit CurrentChanged(IdOf(item));
  });
  // itemChanged fires for fonts and other data as well as for the check box. Comparing the box
  // with the state kept in Qt::UserRole leaves only real toggles.
  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column != 0 || !item->data(0, kFlagRole).toBool()) return;
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->data(0, Qt::UserRole).toBool() == checked) return;
    // Stored before the report: this call and the font change in RefreshMark both emit itemChanged
    // again, and those nested calls must find the two states equal and return.
    item->setData(0, Qt::UserRole, checked);
    ReportChange(IdOf(item));
  });
  // A double click on a flag's box has toggled it with its first click;
  // elsewhere on the row the double click toggles.
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (!tree_->IsDoubleClickOnCheckBox()) ToggleFlag(item);
  });
}

// The editors die with the tree after this object's members; an edit they
// end on their way out must not reach the grid any more.
PropertyGrid::~PropertyGrid() {
  disconnect(tree_, nullptr, this, nullptr);
  // The search is recursive, so it also reaches the line edit inside an editable combo box and the
  // button inside a button row's cell.
  for (QObject* child : tree_->findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

QTreeWidget* PropertyGrid::Tree() const { return tree_; }

QTreeWidgetItem* PropertyGrid::AddGroup(const QString& name, QTreeWidgetItem* parent) {
  // The item is created inside the tree because spanning and expanding are kept by the view and
  // have no effect on an item outside one.
  auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
  item->setText(0, name);
  item->setFirstColumnSpanned(true);
  QFont bold = item->font(0);
  bold.setBold(true);
  item->setFont(0, bold);
  item->setExpanded(true);
  return item;
}

// `editor` is the widget that lookups by id return; `shown` is what fills the cell when the editor
// sits inside a container. The tree takes ownership of the cell widget. Ids must be unique: a
// repeated one would replace the hash entries yet stand twice in order_.
QTreeWidgetItem* PropertyGrid::AddRow(int id, const QString& name, const QString& description, QTreeWidgetItem* group,
                                      QWidget* editor, QWidget* shown) {
  auto* item = group ? new QTreeWidgetItem(group) : new QTreeWidgetItem(tree_);
  item->setText(0, name);
  item->setData(0, kDescriptionRole, description);
  item->setData(0, kIdRole, id);
  if (shown || editor) tree_->setItemWidget(item, 1, shown ? shown : editor);
  if (editor) editors_.insert(id, editor);
  rows_.insert(id, item);
  order_.append(id);
  if (group) group->setExpanded(true);
  // The first row becomes current at once, which emits CurrentChanged before the calling Add
  // method has stored the row's original value. The hashes above are filled first so that a
  // handler can already read the row.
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
  // Read back from the combo box, which selects its first entry when filled; with no values the
  // original is an empty text.
  originals_.insert(id, Value(id));
  // textActivated comes only from the user's choice, so SetText and SetIndex do not arrive here.
  connect(combo, &QComboBox::textActivated, this, [this, id, row] {
    tree_->setCurrentItem(row);
    ReportChange(id);
  });
  if (editable) ReportTypedText(id, *combo);
}

void PropertyGrid::ReportTypedText(int id, QComboBox& combo) {
  // A typed text that is no entry is reported too, so that the owner can
  // refuse it; once per edit, as Return and leaving the field both end it.
  auto reported = std::make_shared<bool>(false);
  // Both lambdas share the flag. Typing "abc" and pressing Return reports once; leaving the field
  // then finds the flag set, and the next keystroke clears it.
  connect(combo.lineEdit(), &QLineEdit::textEdited, this, [reported] { *reported = false; });
  connect(combo.lineEdit(), &QLineEdit::editingFinished, this, [this, &combo, id, reported] {
    if (*reported || combo.findText(combo.currentText()) >= 0) return;
    *reported = true;
    // The flag is already set here, so a handler that takes the focus away, ending the edit again,
    // causes no second report.
    ReportChange(id);
  });
}

void PropertyGrid::AddCheck(int id, const QString& name, const QString& description, QTreeWidgetItem* group) {
  auto* check = new QCheckBox;
  QTreeWidgetItem* row = AddRow(id, name, description, group, check);
  originals_.insert(id, false);
  connect(check, &QCheckBox::clicked, this, [this, id, row] {
    tree_->setCurrentItem(row);
    ReportChange(id);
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
      // The invalid colour is still stored as a QColor, so Value recognises this entry as a colour
      // and does not return its text.
      combo->addItem(defaultText, QColor());
    }
  }
  QTreeWidgetItem* row = AddRow(id, name, description, group, combo);
  originals_.insert(id, Value(id));
  connect(combo, &QComboBox::activated, this, [this, id, row] {
    tree_->setCurrentItem(row);
    ReportChange(id);
  });
}

void PropertyGrid::AddText(int id, const QString& name, const QString& description, const QString& text,
                           QTreeWidgetItem* group) {
  auto* line = new QLineEdit(text);
  line->setFrame(false);
  QTreeWidgetItem* row = AddRow(id, name, description, group, line);
  originals_.insert(id, text);
  reportedValues_.insert(id, text);
  connect(line, &QLineEdit::editingFinished, this, [this, id, line] { FinishTypedText(id, *line); });
  // Typing in an editor does not move the tree's current row by itself, so the description below
  // would otherwise stay with another row.
  connect(line, &QLineEdit::textEdited, this, [this, row] { tree_->setCurrentItem(row); });
}

// The finisher runs before the comparison in ReportEdit. If it trims spaces and "a" was last
// reported, typing " a " puts "a" back and reports nothing.
void PropertyGrid::FinishTypedText(int id, QLineEdit& line) {
  if (const TextFinisher finish = finishers_.value(id)) {
    const QString finished = finish(line.text());
    if (finished != line.text()) {
      const QSignalBlocker quiet(&line);
      line.setText(finished);
    }
  }
  ReportEdit(id);
}

// Return and leaving the field both end an edit: one report per change.
void PropertyGrid::ReportEdit(int id) {
  const QVariant value = Value(id);
  if (value == reportedValues_.value(id)) return;
  // Stored before the report, so that an edit ended again by a handler is not reported twice and a
  // value the handler sets is not overwritten afterwards.
  reportedValues_.insert(id, value);
  ReportChange(id);
}

void PropertyGrid::AddNumber(int id, const QString& name, const QString& description, double value, int decimals,
                             QTreeWidgetItem* group) {
  auto* spin = new QDoubleSpinBox;
  spin->setFrame(false);
  spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
  spin->setDecimals(decimals);
  // Decimals and range come before the value, because the spin box rounds and clamps what it is
  // given and its default range ends at 99.99.
  spin->setRange(-std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
  spin->setValue(value);
  QTreeWidgetItem* row = AddRow(id, name, description, group, spin);
  // The value is read back after rounding: 1.237 with two decimals is held as 1.24, and keeping
  // 1.237 would make an untouched row count as changed.
  originals_.insert(id, spin->value());
  reportedValues_.insert(id, spin->value());
  connect(spin, &QDoubleSpinBox::editingFinished, this, [this, id] { ReportEdit(id); });
  connect(spin, &QDoubleSpinBox::valueChanged, this, [this, row] { tree_->setCurrentItem(row); });
}

void PropertyGrid::AddButton(int id, const QString& name, const QString& description, const QString& text,
                             QTreeWidgetItem* group) {
  auto* cell = new QWidget;
  auto* line = new QLineEdit(text, cell);
  line->setReadOnly(true);
  line->setFrame(false);
  auto* button = new QToolButton(cell);
  button->setText(QStringLiteral("..."));
  button->setAccessibleName(name);
  auto* layout = new QHBoxLayout(cell);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(line, 1);
  layout->addWidget(button);
  // The read-only line is registered as the editor, so Text, SetText and Value work as on a text
  // row, while the tree shows the whole cell.
  QTreeWidgetItem* row = AddRow(id, name, description, group, line, cell);
  originals_.insert(id, text);
  connect(button, &QToolButton::clicked, this, [this, id, row] {
    tree_->setCurrentItem(row);
    emit ButtonClicked(id);
  });
}

void PropertyGrid::AddFlag(int id, const QString& name, const QString& description, bool checked,
                           QTreeWidgetItem* group) {
  QTreeWidgetItem* row = AddRow(id, name, description, group, nullptr);
  // Without the blocker, storing a true state before the box is checked would look like a toggle
  // to the itemChanged handler, which would report it.
  const QSignalBlocker quiet(tree_);
  row->setData(0, kFlagRole, true);
  row->setData(0, Qt::UserRole, checked);
  row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  originals_.insert(id, checked);
}

// Only flips the box; the itemChanged handler then stores the new state and reports it. Groups,
// rows without a flag and disabled rows are left alone.
void PropertyGrid::ToggleFlag(QTreeWidgetItem* item) {
  if (!item || !item->data(0, kFlagRole).toBool() || item->isDisabled()) return;
  item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void PropertyGrid::SetTextFinisher(int id, TextFinisher finisher) { finishers_.insert(id, std::move(finisher)); }

// These three give null for an unknown id or an editor of another kind, and the getters and
// setters rely on that to fall back or do nothing.
QComboBox* PropertyGrid::Combo(int id) const { return qobject_cast<QComboBox*>(editors_.value(id)); }
QLineEdit* PropertyGrid::Line(int id) const { return qobject_cast<QLineEdit*>(editors_.value(id)); }
QDoubleSpinBox* PropertyGrid::Spin(int id) const { return qobject_cast<QDoubleSpinBox*>(editors_.value(id)); }

QString PropertyGrid::Text(int id) const {
  if (QComboBox* combo = Combo(id)) return combo->currentText();
  if (QLineEdit* line = Line(id)) return line->text();
  return QString();
}

void PropertyGrid::SetText(int id, const QString& text) {
  if (QLineEdit* line = Line(id)) {
    const QSignalBlocker quiet(line);
    line->setText(text);
    line->setCursorPosition(0);
    // Keeps the next editingFinished from reporting the caller's own text as an edit.
    reportedValues_.insert(id, text);
    RefreshMark(id);
    return;
  }
  QComboBox* combo = Combo(id);
  if (!combo) return;
  const QSignalBlocker quiet(combo);
  // A text that is no entry is taken only by an editable list; any other list keeps its present
  // choice.
  const int index = combo->findText(text);
  if (index >= 0) {
    combo->setCurrentIndex(index);
  } else if (combo->isEditable()) {
    combo->setEditText(text);
  }
  RefreshMark(id);
}

int PropertyGrid::Index(int id) const {
  QComboBox* combo = Combo(id);
  if (!combo) return -1;
  // Looks up the shown text because currentIndex may still name the earlier entry after a text is
  // typed by hand.
  return combo->findText(combo->currentText());
}

void PropertyGrid::SetIndex(int id, int index) {
  if (QComboBox* combo = Combo(id)) {
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
    RefreshMark(id);
  }
}

bool PropertyGrid::Checked(int id) const {
  if (QTreeWidgetItem* row = rows_.value(id); row && row->data(0, kFlagRole).toBool())
    return row->checkState(0) == Qt::Checked;
  auto* check = qobject_cast<QCheckBox*>(editors_.value(id));
  return check && check->isChecked();
}

void PropertyGrid::SetChecked(int id, bool checked) {
  if (QTreeWidgetItem* row = rows_.value(id); row && row->data(0, kFlagRole).toBool()) {
    const QSignalBlocker quiet(tree_);
    // The stored state must follow the box: RefreshMark below changes the font with signals on
    // again, and a difference would then be reported as the user's toggle.
    row->setData(0, Qt::UserRole, checked);
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  } else if (auto* check = qobject_cast<QCheckBox*>(editors_.value(id))) {
    const QSignalBlocker quiet(check);
    check->setChecked(checked);
  }
  RefreshMark(id);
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
    // Any invalid colour matches the default entry. A colour that is not in the list leaves the
    // row as it was.
    if (entry == colour || (!entry.isValid() && !colour.isValid())) {
      SetIndex(id, index);
      return;
    }
  }
}

double PropertyGrid::Number(int id) const {
  QDoubleSpinBox* spin = Spin(id);
  return spin ? spin->value() : 0.0;
}

void PropertyGrid::SetNumber(int id, double value) {
  if (QDoubleSpinBox* spin = Spin(id)) {
    const QSignalBlocker quiet(spin);
    spin->setValue(value);
    // The rounded value is kept, since that is what ReportEdit will compare with.
    reportedValues_.insert(id, spin->value());
    RefreshMark(id);
  }
}

QVariant PropertyGrid::Value(int id) const {
  QTreeWidgetItem* row = rows_.value(id);
  if (!row) return QVariant();
  if (row->data(0, kFlagRole).toBool() || qobject_cast<QCheckBox*>(editors_.value(id))) return Checked(id);
  if (QDoubleSpinBox* spin = Spin(id)) return spin->value();
  // Colour rows are told from plain lists by the data of the current entry, so this test must come
  // before the fallback to text.
  if (QComboBox* combo = Combo(id); combo && combo->currentData().canConvert<QColor>()) return Colour(id);
  return Text(id);
}

bool PropertyGrid::IsValueChanged(int id) const { return rows_.contains(id) && Value(id) != originals_.value(id); }

bool PropertyGrid::IsModified() const {
  for (int id : order_)
    if (IsValueChanged(id)) return true;
  return false;
}

void PropertyGrid::SetOriginalValues() {
  for (int id : order_) {
    originals_.insert(id, Value(id));
    RefreshMark(id);
  }
}

void PropertyGrid::MarkChanged(int id) {
  // Only typed text and number rows have an entry here; renewing it keeps the end of a later edit
  // from reporting the same value again.
  if (reportedValues_.contains(id)) reportedValues_.insert(id, Value(id));
  ReportChange(id);
}

void PropertyGrid::ReportChange(int id) {
  // The mark is renewed first, so a handler that calls SetOriginalValues or a setter has the last
  // word on it.
  RefreshMark(id);
  emit PropertyChanged(id);
}

void PropertyGrid::RefreshMark(int id) {
  QTreeWidgetItem* row = rows_.value(id);
  if (!row || !markModified_) return;
  QFont font = row->font(0);
  font.setBold(IsValueChanged(id));
  row->setFont(0, font);
}

void PropertyGrid::SetModifiedMarked(bool marked) {
  markModified_ = marked;
  for (int id : order_) RefreshMark(id);
}

QList<int> PropertyGrid::Ids() const { return order_; }

// Since -1 stands for no property, it cannot serve as an id.
int PropertyGrid::IdOf(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  const QVariant id = item->data(0, kIdRole);
  return id.isValid() ? id.toInt() : -1;
}

int PropertyGrid::CurrentId() const { return IdOf(tree_->currentItem()); }

void PropertyGrid::SetCurrent(int id) {
  if (QTreeWidgetItem* row = rows_.value(id)) tree_->setCurrentItem(row);
}

void PropertyGrid::ShowHeader(bool shown) { tree_->header()->setVisible(shown); }

QString PropertyGrid::ShownDescription() const { return description_->text(); }

void PropertyGrid::ShowDescription(QTreeWidgetItem* item) {
  if (!item || item->data(0, kDescriptionRole).isNull()) {
    description_->clear();
    return;
  }
  // Name and description are escaped because the label reads the text as HTML. Passing both to one
  // arg call keeps a "%2" within the name from being replaced.
  description_->setText(
      QStringLiteral("<b>%1</b><br>%2")
          .arg(item->text(0).toHtmlEscaped(), item->data(0, kDescriptionRole).toString().toHtmlEscaped()));
}
