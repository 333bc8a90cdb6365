#pragma once
// CIconListPage: the base of the pages that show their records as a field of
// large icons (clients, projects, users): a "new" and an "edit" link above
// the list, the selected record's panel below it, the popup menu of Add,
// Edit, Remove and Refresh, double-click to edit, and a refresh that reloads
// the records and selects the first. Each page brings its texts, icons,
// records, commands and rights.

#include <QIcon>
#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "com/Types.h"
#include "manager/controls/PageView.h"

class CLinkButton;
class QListWidget;
class QListWidgetItem;
class QMenu;

// What makes one icon-list page its own.
struct IconListPageLook {
  QString newText;           // the "new" link
  const char* newLinkName;   // its object name
  const char* newIcon;       // its image; none when null
  QString newNote;           // the line under it
  QString editText;          // the "edit" link
  const char* editLinkName;  // its object name
  const char* editIcon;      // its image; none when null
  QString editNote;          // the line under it
  QString caption;           // the bold caption above the list
  const char* listName;      // the list's object name
  QSize grid;                // the list's icon grid
  const char* editMenuText;  // the popup menu's Edit entry
  const char* refreshName;   // the name a failed refresh is reported under
};

class CIconListPage : public CPageView {
  Q_OBJECT

 public:
  // The list tells the page nothing once the page is going.
  ~CIconListPage() override;

  // Empties the list; when the user may see the records, reloads them and
  // selects the first; then shows the selection and sets the "edit" link.
  void OnRefresh() override;
  // Add as the page's rights say; Edit and Remove with a record selected
  // too; Refresh always.
  CommandState StateOf(int command) const override;
  // Add, Edit, Remove and Refresh.
  bool OnCommand(int command) override;

  // The selected record, after the question.
  virtual void OnDel() = 0;
  // The panel shows the selected record.
  virtual void SetFields() = 0;

  QListWidget* List() const { return list_; }
  CLinkButton* NewLink() const { return newLink_; }
  CLinkButton* EditLink() const { return editLink_; }
  QMenu* ContextMenu() const { return menu_; }

 protected:
  CIconListPage(const IconListPageLook& look, QWidget* parent);

  // The new record (the "new" link, Add).
  virtual void AddRecord() = 0;
  // The selected record (the "edit" link, Edit, a double click).
  virtual void EditRecord() = 0;
  // Whether the user may see the records; none are loaded otherwise.
  virtual bool ShowsRecords() const = 0;
  // Reloads the records into the list (AppendRow); a failure is reported
  // under the look's refresh name.
  virtual void LoadRecords() = 0;
  // Whether the user may add and change records here.
  virtual bool MayChangeRecords() const { return true; }

  const IconListPageLook& PageLook() const { return look_; }

  // Lays the page out on white, top to bottom: each link with its indented
  // note, the caption ("listCaption"), the list taking the room left, and
  // `panel`, `panelHeight` pixels high.
  void LayOutColumn(QWidget* panel, int panelHeight);

  // A row at the end of the list; its item data is the record's index in
  // its collection.
  QListWidgetItem* AppendRow(const QIcon& icon, const std::string& text, LONG index);
  // The collection index of the selected row; none without a selection.
  std::optional<LONG> SelectedIndex() const;
  // The "edit" link is there while the list has rows.
  void EnableEditLink();

 private:
  const IconListPageLook look_;
  CLinkButton* newLink_;
  CLinkButton* editLink_;
  QListWidget* list_;
  QMenu* menu_;
};
