#pragma once
// CSettingsSheet: the "Setup" sheet: seven pages of the server's options in a
// tree. The first page is loaded when the sheet is made, every other page the
// first time it is shown. A page whose fields are wrong keeps the sheet on it
// with its message. OK stores every page that was loaded, in the tree's
// order; Cancel stores nothing. After OK the caller applies a changed
// "Server timeout" to the engine (CServerEngine::ApplyServerTimeout). Help
// (the Help button, F1, or the caption's help button and then a click on a
// field) opens the server's help pages.

#include <QDialog>
#include <string>
#include <vector>

#include "server/gui/SettingsPage.h"

class CEngineContext;
class QStackedWidget;
class QTreeWidget;

class CSettingsSheet : public QDialog {
  Q_OBJECT

 public:
  // The pages, in the tree's order.
  enum Page { kCommon, kReparsing, kEmail, kSmtp, kDatabase, kAntispam, kAutoReply, kPageCount };

  // engine: the settings, folders, filter lists and reply text the pages
  // change; logInUse: the log file the program writes now ("" when none).
  CSettingsSheet(CEngineContext& engine, const std::string& logInUse, QWidget* parent = nullptr);

  // Shows a page, loading it the first time; false when the shown page's
  // fields are wrong (the sheet stays on it, its message shown).
  bool SelectPage(int page);
  int CurrentPage() const;
  CSettingsPage* PageAt(int page) const { return pages_.at(static_cast<std::size_t>(page)); }

  void accept() override;

 protected:
  // A field clicked after the caption's help button asks for the help.
  bool event(QEvent* event) override;

 private:
  // True when the current page's fields can be stored; otherwise says why.
  bool CheckCurrentPage();

  QTreeWidget* tree_;
  QStackedWidget* stack_;
  std::vector<CSettingsPage*> pages_;
  std::vector<bool> loaded_;
};
