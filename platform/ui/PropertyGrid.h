#pragma once
// A property grid: named values in groups, a list, a check or a colour per
// row, and below the rows the name and description of the current one. Each
// property is known by a number of the caller's; a change the user makes is
// reported with that number. Values set by the caller are not reported.

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class PropertyGrid : public QWidget {
  Q_OBJECT

 public:
  explicit PropertyGrid(QWidget* parent = nullptr);

  // A group row; under `parent` for a subgroup, at the top otherwise.
  QTreeWidgetItem* AddGroup(const QString& name, QTreeWidgetItem* parent = nullptr);
  // A list of values; `editable` also takes text typed by hand.
  void AddList(int id, const QString& name, const QString& description, const QStringList& values,
               bool editable = false, QTreeWidgetItem* group = nullptr);
  void AddCheck(int id, const QString& name, const QString& description, QTreeWidgetItem* group = nullptr);
  // A list of colour swatches; an invalid colour shows as `defaultText`.
  void AddColours(int id, const QString& name, const QString& description, const QList<QColor>& colours,
                  const QString& defaultText, QTreeWidgetItem* group = nullptr);

  QString Text(int id) const;
  void SetText(int id, const QString& text);
  int Index(int id) const;  // -1 for a typed text that is no entry
  void SetIndex(int id, int index);
  bool Checked(int id) const;
  void SetChecked(int id, bool checked);
  QColor Colour(int id) const;
  void SetColour(int id, const QColor& colour);

  QTreeWidget* Tree() const { return tree_; }
  // The editor widget of a property (a QComboBox or a QCheckBox).
  QWidget* Editor(int id) const { return editors_.value(id); }
  // The name and description of the current row.
  QString ShownDescription() const;

 signals:
  void PropertyChanged(int id);

 private:
  QTreeWidgetItem* AddRow(int id, const QString& name, const QString& description, QTreeWidgetItem* group,
                          QWidget* editor);
  QComboBox* Combo(int id) const;
  void ReportTypedText(int id, QComboBox& combo);
  void ShowDescription(QTreeWidgetItem* item);

  QTreeWidget* tree_;
  QLabel* description_;
  QHash<int, QWidget*> editors_;
};
