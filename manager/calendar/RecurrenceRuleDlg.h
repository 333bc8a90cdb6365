#pragma once
// Base of the recurrence dialog's pattern pages: a page shows one kind of
// rule and writes the user's entries back into it. The base lays a page out
// as rows of a grid, each row a lead (a radio button) followed by its line of
// fields, and keeps the line of each choice enabled only while its radio is
// checked.

#include <QDate>
#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

#include "manager/calendar/RecurrenceRule.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

class CRecurrenceRuleDlg : public QWidget {
  Q_OBJECT

 public:
  explicit CRecurrenceRuleDlg(QWidget* parent = nullptr);

  // Remembers `rule` (not owned), shows its values and enables the line of
  // the checked choice.
  virtual void SetRule(CRecurrenceRule* rule);
  // Reads and checks the entries and writes them into the rule; false when
  // the pattern is not valid. `start` is the series' first day, or an
  // invalid date when the entries are only being kept (a page switch).
  virtual bool UpdateRule(const QDate& start) = 0;

  // A field for a whole number (digits only, so that 0 or 1001 can be typed
  // and refused with a message). The recurrence dialog's count is one too.
  static QLineEdit* NumberField(QWidget* parent, const char* name);
  // The field's number when it lies in [low, high].
  static std::optional<int> ReadNumber(const QLineEdit* field, int low, int high);

 protected:
  // Writes the rule's values into the page's fields and checks its choice.
  virtual void ShowRule(const CRecurrenceRule& rule) = 0;

  // The page's own widgets, with their object names. The user tabs through
  // them in the order they are made.
  QRadioButton* Radio(const char* text, const char* name);
  QLineEdit* Number(const char* name) { return NumberField(this, name); }
  QComboBox* List(const char* name, const QStringList& entries);
  QLabel* Caption(const char* text);

  // A row of `lead` then `line`, left-aligned. A lead without a line reaches
  // as far as the longest line; a line without a lead takes the whole row.
  void AddRow(QWidget* lead, const QList<QWidget*>& line);
  // A row whose line is enabled only while `radio` is checked.
  void AddChoice(QRadioButton* radio, const QList<QWidget*>& line);
  // `cells` in rows of `columns`, left to right.
  void AddCells(const QList<QWidget*>& cells, int columns);

  // An "every N days, weeks or months" field: 1 to the longest span.
  static std::optional<unsigned> ReadSpan(const QLineEdit* field);
  static void ShowNumber(QLineEdit* field, qint64 number);

  CRecurrenceRule* rule_ = nullptr;

 private:
  struct Choice {
    QRadioButton* radio;
    QList<QWidget*> line;
  };

  // The grid row for the next row; the rows stand at the top of the page.
  int NextRow();
  void EnableByChoice();

  QGridLayout* grid_;
  int rows_ = 0;
  std::vector<Choice> choices_;
};
