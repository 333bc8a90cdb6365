#pragma once
// A property grid: named values in groups, a list, a check, a colour, a typed
// text, a number or a text with a "..." button per row, and below the rows
// the name and description of the current one. Each property is known by a
// number of the caller's; a change the user makes is reported with that
// number. Values set by the caller are not reported. The grid remembers the
// value each row had when it was filled and marks (in bold) a row whose
// value differs from it.

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class PropertyGridTree;
class QTreeWidget;
class QTreeWidgetItem;

class PropertyGrid : public QWidget {
  Q_OBJECT

 public:
  // Turns a typed text into the one the row keeps when an edit ends.
  using TextFinisher = std::function<QString(const QString&)>;

  explicit PropertyGrid(QWidget* parent = nullptr);
  ~PropertyGrid() override;

  // A group row; under `parent` for a subgroup, at the top otherwise.
  QTreeWidgetItem* AddGroup(const QString& name, QTreeWidgetItem* parent = nullptr);
  // A list of values; `editable` also takes text typed by hand.
  void AddList(int id, const QString& name, const QString& description, const QStringList& values,
               bool editable = false, QTreeWidgetItem* group = nullptr);
  void AddCheck(int id, const QString& name, const QString& description, QTreeWidgetItem* group = nullptr);
  // A list of colour swatches; an invalid colour shows as `defaultText`.
  void AddColours(int id, const QString& name, const QString& description, const QList<QColor>& colours,
                  const QString& defaultText, QTreeWidgetItem* group = nullptr);
  // A text typed in place; an edit ends with Return or when the field loses
  // the focus, and is reported when it changed the text.
  void AddText(int id, const QString& name, const QString& description, const QString& text,
               QTreeWidgetItem* group = nullptr);
  // A number typed in place, shown with `decimals` decimals.
  void AddNumber(int id, const QString& name, const QString& description, double value, int decimals = 2,
                 QTreeWidgetItem* group = nullptr);
  // A text that is not typed: its "..." button reports ButtonClicked(id).
  void AddButton(int id, const QString& name, const QString& description, const QString& text,
                 QTreeWidgetItem* group = nullptr);
  // A check box in front of the name, the value column empty. A click on the
  // box, a double click elsewhere on the row or the space key toggle it.
  void AddFlag(int id, const QString& name, const QString& description, bool checked, QTreeWidgetItem* group = nullptr);

  // The finisher of a typed text row; its result replaces the typed text.
  void SetTextFinisher(int id, TextFinisher finisher);

  QString Text(int id) const;
  void SetText(int id, const QString& text);
  int Index(int id) const;  // -1 for a typed text that is no entry
  void SetIndex(int id, int index);
  bool Checked(int id) const;
  void SetChecked(int id, bool checked);
  QColor Colour(int id) const;
  void SetColour(int id, const QColor& colour);
  double Number(int id) const;
  void SetNumber(int id, double value);
  // The value of any row: a text, a number, a check state or a colour.
  QVariant Value(int id) const;

  // Whether the row's value differs from the value it had when filled.
  bool IsValueChanged(int id) const;
  // Whether any row's value changed since it was filled.
  bool IsModified() const;
  // The present values become the filled ones; no row counts as changed.
  void SetOriginalValues();
  // For a value the caller changed as the user's change: renews the row's
  // mark and reports PropertyChanged(id).
  void MarkChanged(int id);

  // The property numbers in row order.
  QList<int> Ids() const;
  // The number of the current row; -1 for none or a group.
  int CurrentId() const;
  void SetCurrent(int id);
  void ShowHeader(bool shown);
  // Whether a changed row's name is drawn in bold (off at first).
  void SetModifiedMarked(bool marked);

  QTreeWidget* Tree() const;
  // The editor widget of a property (a QComboBox, QCheckBox, QLineEdit,
  // QDoubleSpinBox, or for a button row its QLineEdit); null for a flag.
  QWidget* Editor(int id) const { return editors_.value(id); }
  QTreeWidgetItem* Row(int id) const { return rows_.value(id); }
  // The name and description of the current row.
  QString ShownDescription() const;

 signals:
  void PropertyChanged(int id);
  // A property row became current (not sent when no row or a group is).
  void CurrentChanged(int id);
  void ButtonClicked(int id);

 private:
  QTreeWidgetItem* AddRow(int id, const QString& name, const QString& description, QTreeWidgetItem* group,
                          QWidget* editor, QWidget* shown = nullptr);
  QComboBox* Combo(int id) const;
  QLineEdit* Line(int id) const;
  QDoubleSpinBox* Spin(int id) const;
  void ReportTypedText(int id, QComboBox& combo);
  void FinishTypedText(int id, QLineEdit& line);
  // Reports the row unless its value is the one last reported.
  void ReportEdit(int id);
  void ShowDescription(QTreeWidgetItem* item);
  void ReportChange(int id);
  void RefreshMark(int id);
  void ToggleFlag(QTreeWidgetItem* item);
  int IdOf(const QTreeWidgetItem* item) const;

  PropertyGridTree* tree_;
  QLabel* description_;
  QHash<int, QWidget*> editors_;
  QHash<int, QTreeWidgetItem*> rows_;
  QHash<int, QVariant> originals_;
  QHash<int, TextFinisher> finishers_;
  // The last reported value of a typed text or number row.
  QHash<int, QVariant> reportedValues_;
  QList<int> order_;
  bool markModified_ = false;
};
