/*
 * Supplies the layout, number fields and enabling logic that the pattern pages build on. A page's
 * constructor makes its widgets and adds them in rows; AddChoice also records each radio with its
 * line in choices_. SetRule then fills the page through the derived ShowRule, and EnableByChoice
 * brings the lines into step with the radios.
 */
#include "manager/calendar/RecurrenceRuleDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

// `fields` side by side from the left.
QHBoxLayout* Line(const QList<QWidget*>& fields) {
  auto* line = new QHBoxLayout;
  for (QWidget* field : fields) line->addWidget(field);
  line->addStretch(1);
  return line;
}

}  // namespace

CRecurrenceRuleDlg::CRecurrenceRuleDlg(QWidget* parent) : QWidget(parent), grid_(new QGridLayout(this)) {}

void CRecurrenceRuleDlg::SetRule(CRecurrenceRule* rule) {
  rule_ = rule;
  ShowRule(*rule);
  // Has to follow ShowRule, which sets the radios: setChecked does not emit clicked, the signal
  // that otherwise triggers this.
  EnableByChoice();
}

QLineEdit* CRecurrenceRuleDlg::NumberField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  // Limits typing to at most five digits, which always fit an int; the range is left to
  // ReadNumber.
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), field));
  field->setMaximumWidth(field->fontMetrics().horizontalAdvance("00000") + 12);
  field->setAlignment(Qt::AlignRight);
  return field;
}

std::optional<int> CRecurrenceRuleDlg::ReadNumber(const QLineEdit* field, int low, int high) {
  bool ok = false;
  const int number = field->text().trimmed().toInt(&ok);
  // An empty field fails the conversion and so counts as no number.
  if (!ok || number < low || number > high) return std::nullopt;
  return number;
}

std::optional<unsigned> CRecurrenceRuleDlg::ReadSpan(const QLineEdit* field) {
  const std::optional<int> span = ReadNumber(field, 1, CRecurrenceRule::kMaxSpan);
  if (!span) return std::nullopt;
  return unsigned(*span);
}

void CRecurrenceRuleDlg::ShowNumber(QLineEdit* field, qint64 number) { field->setText(QString::number(number)); }

QRadioButton* CRecurrenceRuleDlg::Radio(const char* text, const char* name) {
  auto* radio = new QRadioButton(text, this);
  radio->setObjectName(name);
  return radio;
}

QComboBox* CRecurrenceRuleDlg::List(const char* name, const QStringList& entries) {
  auto* list = new QComboBox(this);
  list->setObjectName(name);
  list->addItems(entries);
  return list;
}

QLabel* CRecurrenceRuleDlg::Caption(const char* text) { return new QLabel(text, this); }

int CRecurrenceRuleDlg::NextRow() {
  // Moves the stretch to the row below the new one, so spare height gathers under the last row.
  // For the third row, row 2 gets stretch 0 and row 3 gets 1.
  grid_->setRowStretch(rows_, 0);
  grid_->setRowStretch(rows_ + 1, 1);
  return rows_++;
}

void CRecurrenceRuleDlg::AddRow(QWidget* lead, const QList<QWidget*>& line) {
  const int row = NextRow();
  if (!lead) return grid_->addLayout(Line(line), row, 0, 1, -1);
  // Leads in the first column, lines in the second, the room left in a third:
  // a lead without a line reaches no further than the longest line.
  grid_->setColumnStretch(2, 1);
  if (line.isEmpty()) return grid_->addWidget(lead, row, 0, 1, 2);
  grid_->addWidget(lead, row, 0);
  grid_->addLayout(Line(line), row, 1);
}

void CRecurrenceRuleDlg::AddChoice(QRadioButton* radio, const QList<QWidget*>& line) {
  AddRow(radio, line);
  choices_.push_back({radio, line});
  connect(radio, &QRadioButton::clicked, this, &CRecurrenceRuleDlg::EnableByChoice);
}

void CRecurrenceRuleDlg::AddCells(const QList<QWidget*>& cells, int columns) {
  int row = 0;
  for (int index = 0; index < cells.size(); ++index) {
    // Seven cells in four columns fill one row of four and one of three; `columns` must not be 0.
    if (index % columns == 0) row = NextRow();
    grid_->addWidget(cells[index], row, index % columns);
  }
}

void CRecurrenceRuleDlg::EnableByChoice() {
  // Goes through every choice, since checking one radio unchecks another whose line must then be
  // disabled.
  for (const Choice& choice : choices_)
    for (QWidget* field : choice.line) field->setEnabled(choice.radio->isChecked());
}
