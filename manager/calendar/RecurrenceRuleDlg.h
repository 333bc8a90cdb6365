#pragma once
// Base of the recurrence dialog's pattern pages: a page shows one kind of
// rule and writes the user's entries back into it.

#include <QDate>
#include <QWidget>
#include <optional>

#include "manager/calendar/RecurrenceRule.h"

class QLineEdit;

class CRecurrenceRuleDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleDlg(QWidget* parent = nullptr) : QWidget(parent) {}

  // Remembers `rule` (not owned) and shows its values.
  virtual void SetRule(CRecurrenceRule* rule) = 0;
  // Reads and checks the entries and writes them into the rule; false when
  // the pattern is not valid. `start` is the series' first day, or an
  // invalid date when the entries are only being kept (a page switch).
  virtual bool UpdateRule(const QDate& start) = 0;

 protected:
  // A field for a whole number (digits only, so that 0 or 1001 can be typed
  // and refused with the pattern's message).
  static QLineEdit* NumberField(QWidget* parent, const char* name);
  // The field's number when it lies in [low, high].
  static std::optional<int> ReadNumber(const QLineEdit* field, int low, int high);
  static void ShowNumber(QLineEdit* field, qint64 number);

  CRecurrenceRule* rule_ = nullptr;
};
