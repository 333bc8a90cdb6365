#pragma once
// The client's main window: menu bar, toolbars, status bar, caption bar,
// tasks pane and docking bars around the page shown (the view manager's).
// Every command is one action registered under its command id.

#include <QKeySequence>
#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "com/Com.h"
#include "common/RegistrySettings.h"
#include "manager/controls/ClientFrame.h"

class CCommandRegistry;
class CMainTasksPane;
class CViewManager;
class CaptionBar;
class QAction;
class QDockWidget;
class QKeyEvent;
class QStackedWidget;
class QToolBar;
struct MenuEntry;
struct ToolbarSpec;

class CCalendarBar;
class CCalendarView;
class CManagerDoc;
class CPlannerOptionsBar;
class CMainFrame : public QMainWindow, public IClientFrame {
  Q_OBJECT

 public:
  // Visual styles as "Visual Style" stores them.
  enum VisualStyle : DWORD { kOffice2003 = 0, kOfficeXp = 1, kVisualStudio2005 = 2 };

  // Builds the window for the logged-on user (gc_user): commands barred for
  // the user's access level are left out of menus, toolbars and tasks pane.
  explicit CMainFrame(QWidget* parent = nullptr);
  // The same for a given access level (the rights must have been set for it
  // with SetNonPermittedCommands).
  explicit CMainFrame(SHORT accessLevel, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // The action of a command id; null for an id the frame does not know.
  QAction* Command(int id) const;

  void SwitchPage(int page) override;
  CPageView* PageView(int page) const override;
  // The views kept for the whole run, made before the start-up load.
  void CreateStartViews();
  // The calendar page and its two bars; null before CreateStartViews.
  CCalendarView* CalendarView() const;
  CCalendarBar* CalendarBar() const { return calendarBar_; }
  CPlannerOptionsBar* PlannerOptionsBar() const { return optionsBar_; }
  // The window's single document: the calendar's range of days.
  CManagerDoc& Document() const { return *doc_; }
  // The calendar bar's choice of days: the document's new range.
  void SetDateRange(const QDate& from, const QDate& to);
  // The industry chosen on the search form's skills page; -1 when none (or
  // no search form).
  LONG GetSearchIndustryId() const;
  // Fills the shared collections behind the splash, with the loading flag set.
  void RunStartupLoad();
  // While loading, every command is swallowed and closing is ignored.
  void SetLoading(bool loading);
  bool IsLoading() const;

  // Navigation, Standard, Planner toolbars, calendar bar, properties bar,
  // Repair toolbar, tasks pane.
  void ShowBars(bool navigation, bool standard, bool planner, bool calendar, bool properties, bool repair,
                bool tasksPane);
  // After a change of the candidate statuses: the result and search forms
  // that exist refill their status lists, and g_bStatusChanged is cleared.
  void RefreshStatusLists();
  // Shows page 0 (navigation) or 1 (skills) of the tasks pane.
  void ActivateTasksPage(int page);

  CViewManager& ViewManager() const { return *viewManager_; }
  CMainTasksPane& TasksPane() const { return *tasksPane_; }

  // Runs a command as its action would: swallowed while loading, refused
  // with a box when barred, else run by the frame or the shown page when it
  // can run now (StateOf), and else refused without a word.
  void OnCommand(int id) override;
  // What the frame, or else the shown page, can do with a command now.
  CommandState StateOf(int id) override;

  // The user's options sheet ("Setup"): display options into the registry,
  // the mail account and password into the database and gc_user.
  void OnSetup();
  // Marks the searched skill and the key words in the result form's resume
  // text, as the display options say.
  void HighlightResume() override;
  // Menus, toolbars and tasks pane, and the loading flag (set while disabled).
  void EnableWindow(bool enable) override;
  QWidget* SearchedSkillsWindow() const override;
  // Gives every coloured record list of the open pages and the tasks pane
  // the stored colours.
  void ApplyListColors();
  // Whether "Send E-mail" may run: an SMTP server, a port, and a login
  // unless the authentication needs none.
  static bool CanSendEmail();

  // The right-click menu of the bars: the four bar toggles.
  QMenu* createPopupMenu() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Keys bound to commands win over the menu bar's mnemonics (Alt+E is
  // "Edit", not the "&Edit" menu).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenuBar();
  void AddMenuEntries(QMenu& menu, const std::vector<MenuEntry>& entries);
  void CreateToolbars();
  QToolBar* CreateToolbar(const ToolbarSpec& spec);
  void CreateDockingBars();
  void CreateCentralArea();
  // Links the calendar page with its bars and the options record.
  void BindCalendar();
  void RegisterHandlers();
  void RegisterDialogCommands();
  void OnSendEmail();
  void OnImport();
  void SendFeedback(const std::string& format, const std::string& subject);
  void OnInformationRequest();
  void OnBugReport();
  void OnStatistics(bool recruiters);
  void OnHelpTopics();
  // F1: the help of the page shown.
  void OnHelp();
  // Shows a help page in the help window, at once; says where it should be when it is missing.
  void ShowHelp(const std::string& page);
  void RefreshSearchRanges();
  void AddPageCommand(int id, int page, const std::function<void()>& before = {},
                      const std::function<void()>& after = {});

  void ToggleDock(QDockWidget& dock);
  void ToggleCaptionBar();
  void ToggleProperties();
  void ToggleTextLabels();
  void SelectVisualStyle(DWORD style);
  void ApplyVisualStyle(DWORD style);
  void ApplyTextLabels(bool hide);
  void RefreshView(int slot);
  void ForwardEdit(int command);
  CommandState EditStateOf(int command) const;
  std::vector<QWidget*> Panes() const;
  // Moves the focus to the next (1) or previous (-1) pane.
  void FocusPane(int step);
  void UpdateCommandUi();
  CommandState FrameStateOf(int id);
  static DWORD StyleOf(int command);
  // The shown page tells the frame when its commands' states change.
  void WatchActiveView();
  void Inform(const QString& text);
  // The command whose key clashes with a menu mnemonic and is this key; 0 if none.
  int MnemonicClash(const QKeyEvent& key) const;

  SHORT accessLevel_;
  CRegistrySettings options_;
  CCommandRegistry* commands_ = nullptr;
  CaptionBar* captionBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::unique_ptr<CViewManager> viewManager_;
  QToolBar* standard_ = nullptr;
  QToolBar* navigation_ = nullptr;
  QToolBar* repair_ = nullptr;
  QToolBar* planner_ = nullptr;
  QDockWidget* tasksDock_ = nullptr;
  CMainTasksPane* tasksPane_ = nullptr;
  QDockWidget* calendarDock_ = nullptr;
  QDockWidget* propertiesDock_ = nullptr;
  CCalendarBar* calendarBar_ = nullptr;
  CPlannerOptionsBar* optionsBar_ = nullptr;
  CManagerDoc* doc_ = nullptr;
  std::map<int, std::function<void()>> handlers_;
  std::map<int, QKeySequence> mnemonicClashes_;  // command id -> its key
  bool loading_ = false;
  QString addText_;  // Add's text where it makes nothing in particular
};
