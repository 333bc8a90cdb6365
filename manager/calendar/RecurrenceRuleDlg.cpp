#include "manager/calendar/RecurrenceRuleDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* CRecurrenceRuleDlg::NumberField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), field));
  field->setMaximumWidth(field->fontMetrics().horizontalAdvance("00000") + 12);
  field->setAlignment(Qt::AlignRight);
  return field;
}

std::optional<int> CRecurrenceRuleDlg::ReadNumber(const QLineEdit* field, int low, int high) {
  bool ok = false;
  const int number = field->text().trimmed().toInt(&ok);
  if (!ok || number < low || number > high) return std::nullopt;
  return number;
}

void CRecurrenceRuleDlg::ShowNumber(QLineEdit* field, qint64 number) { field->setText(QString::number(number)); }
