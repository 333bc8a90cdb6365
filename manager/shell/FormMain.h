#pragma once
// CFormMain: the home page (page 0). It fills the home page template with
// the user's summary, internal messages and the database's statistics,
// writes it to temp.htm and shows that file. The page's links carry tags
// that run the client's commands; only links of the page's own scheme, on
// the page the client made, do anything.

#include <string>

#include "com/Com.h"
#include "flow/NLFlow.h"
#include "manager/controls/AccessLevelList.h"
#include "manager/controls/PageView.h"
#include "manager/shell/HomePageText.h"

class CMainFrame;
class QTextBrowser;
class QUrl;

class CFormMain : public CPageView {
  Q_OBJECT

 public:
  explicit CFormMain(QWidget* parent = nullptr);
  ~CFormMain() override;

  // Builds the page again and shows it.
  void Refresh();
  void OnRefresh() override;
  // Refresh and "Create new project".
  CommandState StateOf(int command) const override;
  // The program's caption alone, as at start.
  std::optional<std::string> OwnSubtitle() const override { return std::string(); }
  bool OnCommand(int command) override;

  // The project wizard, for administrators and managers; the projects page
  // after a project was stored.
  void OnNewProject();
  // The message with that Item on the result form's messages tab.
  void SwitchToInternalMessages(long item);
  // Removes the message with that Item after the confirmation.
  void OnDel(long item);
  // What a link of the page asks for (the address after the scheme).
  void Navigate(const std::string& address);

  QTextBrowser& Browser() const { return *browser_; }
  int ArchiveFlag() const { return archive_; }
  // The page as written to temp.htm last.
  const std::string& PageText() const { return pageText_; }

 private:
  void OnLinkClicked(const QUrl& url);
  void RunAction(int action);
  void ShowContextMenu(const QPoint& at);
  HomePageData CollectData();
  void LoadMessages(HomePageData& data);
  void LoadStatistics(HomePageData& data);
  // The first database error of one refresh is shown, later ones logged.
  void ReportReadError(const ComError& error);
  void ShowPage(const std::string& path);
  ComPtr<IMessage> MessageAt(long item);
  CMainFrame* Frame() const;

  QTextBrowser* browser_;
  CAccessLevelList levels_;
  ComPtr<IMessages> messages_;
  int archive_ = 0;
  bool comErrorShown_ = false;
  std::string pageText_;
};
