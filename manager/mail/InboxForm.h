#pragma once
// CInboxForm: page 21, the inbox: the received mail that the server filed as
// no resume, of the user's projects or of one sender. It shows the letter of
// the selected entry, opens the entry's stored file, answers the sender with
// the Send E-mail dialog and deletes entries. The rows are in date order,
// oldest first; each carries its entry's index in the loaded collection.
//
// A stored file is written under a sanitised unique name into a private
// folder of this run, and opened only when it is a document.

#include <memory>
#include <string>

#include "flow/NLFlow.h"
#include "manager/controls/PageView.h"

class CRecordListCtrl;
class CResumeFileStore;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class CInboxForm : public CPageView {
  Q_OBJECT

 public:
  explicit CInboxForm(QWidget* parent = nullptr);
  ~CInboxForm() override;

  // The main window's Inbox command: RefreshProject.
  void OnRefresh() override;
  // Remove (Delete), Refresh and Reply.
  CommandState StateOf(int command) const override;
  bool OnCommand(int command) override;

  // The entries of every project the logged-on user belongs to.
  void RefreshProject();
  // The entries whose sender is `sender`; Refresh keeps to that sender.
  void Refresh(const std::string& sender);
  // Loads the entries of the sender given to Refresh.
  void Init();
  // Refresh (Shift+F5): the sender's entries again after Refresh, else RefreshProject.
  void OnRefreshCommand();
  // Shows the selected entry's letter; empties the box without a selection.
  void Step();
  // After the question: the selected entry, then the whole list.
  void OnDelete();
  void OnDeleteAll();
  // The Send E-mail dialog to the selected entry's sender.
  void OnReply();
  // Writes the selected entry's file and opens it; true when it was handed on.
  bool OnButtonViewFile();

  CRecordListCtrl& List() const { return *list_; }
  QPlainTextEdit& Letter() const { return *letter_; }
  QToolButton& ViewButton() const { return *viewButton_; }
  // "Open", "Reply to Sender", "Delete", "Delete All" and "Refresh", enabled as now.
  std::unique_ptr<QMenu> CreateContextMenu();
  // The private folder the files are written to; empty before the first.
  std::string FileFolder() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  QAction* AddAction(const QString& text, const QString& key, void (CInboxForm::*handler)());
  template <class LoadEntries>
  void Load(const char* function, LoadEntries&& loadEntries);
  void FillList();
  void UpdateCommands();
  // The entry of a row's item data; null when it is outside the collection.
  ComPtr<IInbox> EntryAt(DWORD item) const;
  ComPtr<IInbox> SelectedEntry() const;
  void DeleteEntry(IInbox& entry, LONG item);
  void ShowContextMenu(const QPoint& position);

  ComPtr<IInboxs> inbox_;
  std::string sender_;
  bool senderMode_ = false;
  bool loading_ = false;
  std::unique_ptr<CResumeFileStore> files_;

  QLabel* header_ = nullptr;
  CRecordListCtrl* list_ = nullptr;
  QLabel* letterLabel_ = nullptr;
  QToolButton* viewButton_ = nullptr;
  QPlainTextEdit* letter_ = nullptr;
  QAction* open_ = nullptr;
  QAction* reply_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* deleteAll_ = nullptr;
  QAction* refresh_ = nullptr;
};
