/*
 * Builds the main window and routes the commands of its menus, toolbars and tasks pane through
 * OnCommand. A command with an entry in handlers_ belongs to the frame; any other goes to the
 * active view, and StateOf divides them the same way, so that what is enabled matches what runs.
 * UpdateCommandUi puts those states on the shared actions after commands, page switches, focus
 * moves and dock changes. The constructor's order matters: the actions exist before menus and
 * toolbars use them, and the bars and handlers before ShowBars and the first full update.
 */
#include "manager/shell/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/SettingsNames.h"
#include "manager/calendar/CalendarBar.h"
#include "manager/calendar/CalendarView.h"
#include "manager/calendar/ManagerDoc.h"
#include "manager/calendar/PlannerOptions.h"
#include "manager/calendar/PlannerOptionsBar.h"
#include "manager/controls/CbCandStatus.h"
#include "manager/controls/ClientHelpers.h"
#include "manager/controls/CommandIds.h"
#include "manager/controls/CommandRights.h"
#include "manager/controls/CommandTable.h"
#include "manager/controls/LoginInfo.h"
#include "manager/controls/PageIds.h"
#include "manager/controls/PageView.h"
#include "manager/controls/StringIds.h"
#include "manager/controls/StringTable.h"
#include "manager/results/FormResult.h"
#include "manager/results/PageStatus.h"
#include "manager/search/DlgSearchedSkills.h"
#include "manager/search/PageOther.h"
#include "manager/search/PageSkills.h"
#include "manager/search/UdfForm.h"
#include "manager/shell/AboutDlg.h"
#include "manager/shell/CommandRegistry.h"
#include "manager/shell/FocusEditCommands.h"
#include "manager/shell/MainMenuTable.h"
#include "manager/shell/MainTasksPane.h"
#include "manager/shell/PageTable.h"
#include "manager/shell/PageViewFactory.h"
#include "manager/shell/ToolbarTable.h"
#include "manager/shell/ViewManager.h"
#include "ui/CaptionBar.h"

namespace {

// These are view slots, not page numbers: the inbox command switches to page 21 but refreshes slot
// 13.
constexpr int kCompanySlot = 7;
constexpr int kSearchSlot = 9;
constexpr int kInboxSlot = 13;
constexpr int kEditCommands[] = {cmd::kCopy, cmd::kCut, cmd::kPaste, cmd::kUndo, cmd::kRedo};

QString Text(int stringId) { return QString::fromStdString(LoadResString(stringId)); }

// Add's text: the pages of clients, projects and users name what it makes.
QString AddText(const QString& standard) {
  // The answer follows g_nCurrentPage, so it is right only once a page switch has set it;
  // SwitchPage therefore updates the commands last.
  switch (g_nCurrentPage) {
    case page::kClients:
      return Text(str::kCreateClient);
    case page::kProjects:
      return QStringLiteral("Create a new project ...");
    case page::kUsers:
      return QStringLiteral("Create a new user ...");
    default:
      return standard;
  }
}

}  // namespace

// The access level is read once, at construction, so the user has to be logged on before the
// window is made.
CMainFrame::CMainFrame(QWidget* parent) : CMainFrame(gc_user.GetAccessLevel(), parent) {}

CMainFrame::CMainFrame(SHORT accessLevel, QWidget* parent)
    : QMainWindow(parent), accessLevel_(accessLevel), options_(settings::kKeyOptions) {
  setObjectName(QStringLiteral("MainFrame"));
  // Set before the parts are built, so that MainWindow() already gives this window while they are
  // made. The destructor takes it back.
  SetMainWindow(this);
  DWORD style = options_.GetDword(settings::kVisualStyle);
  // A stored number above the last known style becomes Office 2003 and is written back.
  // FrameStateOf compares the stored number, so without the write none of the three style items
  // would be ticked.
  if (style > kVisualStudio2005) {
    style = kOffice2003;
    options_.SetDword(style, settings::kVisualStyle);
  }
  ApplyVisualStyle(style);

  doc_ = new CManagerDoc(this);
  doc_->OnNewDocument();
  commands_ = new CCommandRegistry(*this);
  connect(commands_, &CCommandRegistry::Invoked, this, &CMainFrame::OnCommand);
  // Taken before UpdateCommandUi first replaces the text; AddText gives it back on pages that have
  // no wording of their own.
  addText_ = Command(cmd::kAdd)->text();
  // Some pages' commands act on the list with the focus.
  connect(qApp, &QApplication::focusChanged, this, &CMainFrame::UpdateCommandUi);
  CreateCentralArea();
  CreateMenuBar();
  CreateToolbars();
  statusBar();  // made on first use: the message pane
  CreateDockingBars();
  RegisterHandlers();
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &CMainFrame::OnHelp);

  // Needs the four toolbars from CreateToolbars, which it uses without a null check.
  ApplyTextLabels(options_.GetDword(settings::kHideToolbarText) != 0);
  // The window starts with the standard toolbar and the tasks pane; the other five bars are
  // hidden.
  ShowBars(false, true, false, false, false, false, true);
  SetMainWindowTitle("");
  resize(1100, 720);
  UpdateCommandUi();
}

CMainFrame::~CMainFrame() {
  disconnect(qApp, nullptr, this, nullptr);  // focus moves while the window goes
  // The bars report their hiding while the window goes; nobody listens then.
  propertiesDock_->installEventFilter(this);
  for (QDockWidget* dock : {tasksDock_, calendarDock_, propertiesDock_}) dock->disconnect(this);
  // If another window has registered itself in the meantime, its registration is left alone.
  if (MainWindow() == this) SetMainWindow(nullptr);
}

QAction* CMainFrame::Command(int id) const { return commands_->Action(id); }

void CMainFrame::SwitchPage(int page) {
  viewManager_->SwitchPage(page);
  // Must follow the switch, because only then is ActiveView the new page's view.
  WatchActiveView();
  UpdateCommandUi();
}

CPageView* CMainFrame::PageView(int page) const {
  // Gives null for a page that has no row in the table. Pages that share a slot get the same view.
  const PageRow* row = CPageTable::Find(page);
  return row ? viewManager_->View(row->slot) : nullptr;
}

// Greying the bars is not enough: a shortcut or the window's close button would still get through.
// The loading flag set at the end makes OnCommand and closeEvent refuse those too. Only direct
// children are searched, so toolbars inside a page keep their state.
void CMainFrame::EnableWindow(bool enable) {
  menuBar()->setEnabled(enable);
  tasksPane_->setEnabled(enable);
  // Every toolbar of the window: which ones the user sees depends on the page.
  for (QToolBar* toolbar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) toolbar->setEnabled(enable);
  SetLoading(!enable);
}

QWidget* CMainFrame::SearchedSkillsWindow() const { return tasksPane_->SearchedSkillsWindow(); }

void CMainFrame::CreateStartViews() {
  // The planner's view has to exist before BindCalendar looks for it; without one, the calendar
  // bars stay unbound.
  for (int page : CPageTable::StartPages()) viewManager_->ShowPage(page);
  BindCalendar();
}

CCalendarView* CMainFrame::CalendarView() const {
  const PageRow* row = CPageTable::Find(page::kPlanner);
  // Null as well when the slot is empty or holds a view of another type.
  return row ? qobject_cast<CCalendarView*>(viewManager_->View(row->slot)) : nullptr;
}

void CMainFrame::BindCalendar() {
  CCalendarView* view = CalendarView();
  if (!view) return;
  // Meant to run once for a view: these connections are not unique, so a second run would handle
  // each signal twice.
  CCalendarView::BindBars(*doc_, *view, *calendarBar_, *optionsBar_);
  connect(calendarBar_, &CCalendarBar::DateRangeSelected, this, &CMainFrame::SetDateRange);
  connect(view, &CCalendarView::OptionsChanged, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::SetDateRange(const QDate& from, const QDate& to) {
  // Both dates are passed as the first moment of their day: a choice of 3 to 5 May arrives as the
  // start of the 3rd and the start of the 5th.
  doc_->SetDateRange(from.startOfDay(), to.startOfDay());
}

LONG CMainFrame::GetSearchIndustryId() const {
  auto* search = qobject_cast<CUdfForm*>(viewManager_->View(kSearchSlot));
  // -1 means that there is no search view to ask.
  return search ? search->SkillsPage().GetSelIndustry() : -1;
}

void CMainFrame::SetLoading(bool loading) { loading_ = loading; }
bool CMainFrame::IsLoading() const { return loading_; }

void CMainFrame::ShowBars(bool navigation, bool standard, bool planner, bool calendar, bool properties, bool repair,
                          bool tasksPane) {
  // Painting is held back until the seven bars are set, so the window changes in one step instead
  // of bar by bar.
  setUpdatesEnabled(false);
  navigation_->setVisible(navigation);
  standard_->setVisible(standard);
  planner_->setVisible(planner);
  calendarDock_->setVisible(calendar);
  propertiesDock_->setVisible(properties);
  repair_->setVisible(repair);
  tasksDock_->setVisible(tasksPane);
  setUpdatesEnabled(true);
}

void CMainFrame::RefreshStatusLists() {
  // The flag is shared by the result and search lists, so it is cleared only after both have had
  // their turn. A view that does not exist is passed over.
  if (!g_bStatusChanged) return;
  if (CFormResult* result = CFormResult::Of(*this)) result->StatusPage().StatusList().Refill();
  if (auto* search = qobject_cast<CUdfForm*>(viewManager_->View(kSearchSlot)))
    search->OtherPage().StatusList().Refill();
  g_bStatusChanged = false;
}

void CMainFrame::ActivateTasksPage(int page) { tasksPane_->SetActivePage(page); }

// A command that cannot run now is refused without a word, as its disabled
// menu item, button or key is.
void CMainFrame::OnCommand(int id) {
  if (loading_) {
    // Qt flips the tick of a checkable action before the command arrives here; the update puts the
    // true state back.
    UpdateCommandUi();
    return;
  }
  // Rights come before state: a forbidden command is answered with a message, while one that
  // merely cannot run now is dropped silently.
  if (!IsCommandPermitted(id)) {
    Inform(tr("Your access level does not permit this command."));
    return;
  }
  // The state is asked afresh, because it may have changed since the actions were last updated.
  if (StateOf(id).enabled) {
    if (auto handler = handlers_.find(id); handler != handlers_.end()) {
      handler->second();
    } else if (CPageView* view = viewManager_->ActiveView()) {
      view->OnCommand(id);
    }
  }
  UpdateCommandUi();
}

CommandState CMainFrame::StateOf(int id) {
  // The same test as in OnCommand. If the two differed, an action could be enabled by one side and
  // run by the other.
  if (handlers_.count(id)) return FrameStateOf(id);
  const CPageView* view = viewManager_->ActiveView();
  return view ? view->StateOf(id) : CommandState{};
}

CommandState CMainFrame::FrameStateOf(int id) {
  using namespace cmd;
  switch (id) {
    case kTaskPane:
      // isHidden tells whether the bar itself was hidden. isVisible would be false for every bar
      // until the main window is shown, and the ticks would be wrong.
      return CommandState::Runs(true, !tasksDock_->isHidden());
    case kCaptionBar:
      return CommandState::Runs(true, !captionBar_->isHidden());
    case kCalendarBar:
      // Off the planner page the command is disabled, but its tick still tells whether the bar is
      // hidden.
      return CommandState::Runs(g_nCurrentPage == page::kPlanner, !calendarDock_->isHidden());
    case kPropertiesBar:
      return CommandState::Runs(g_nCurrentPage == page::kPlanner, !propertiesDock_->isHidden());
    case kStatusBar:
      return CommandState::Runs(true, !statusBar()->isHidden());
    case kShowTextLabels:
      // The stored value says "hide" and the menu item says "show", so 0 gives a tick.
      return CommandState::Runs(true, options_.GetDword(settings::kHideToolbarText) == 0);
    case kStyleOffice2003:
    case kStyleOfficeXp:
    case kStyleVisualStudio2005:
      // At most one of the three is ticked, since each command stands for a different style
      // number.
      return CommandState::Runs(true, options_.GetDword(settings::kVisualStyle) == StyleOf(id));
    case kSendEmail:
    case kInformationRequest:
      return CommandState::Runs(CanSendEmail());
    case kCopy:
    case kCut:
    case kPaste:
    case kUndo:
    case kRedo:
      return EditStateOf(id);
    case kNextPane:
    case kPreviousPane:
      return CommandState::Runs(Panes().size() > 1);
    default:
      // Commands with a handler and no condition, such as the page commands, can run at any time
      // outside loading.
      return CommandState::Runs(true);
  }
}

DWORD CMainFrame::StyleOf(int command) {
  // Any other command also gives Office 2003, so this is to be asked for the three style commands
  // only.
  return command == cmd::kStyleOfficeXp           ? kOfficeXp
         : command == cmd::kStyleVisualStudio2005 ? kVisualStudio2005
                                                  : kOffice2003;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open until SetLoading(false) has been called.
  if (loading_) {
    event->ignore();
    return;
  }
  // hide() sends no close event, so the stored choice for the properties bar is not changed by
  // closing the program.
  planner_->hide();
  calendarDock_->hide();
  propertiesDock_->hide();
  QMainWindow::closeEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  // Closed by its own close button, the properties bar stays hidden on the
  // calendar page from then on (the page switch only hides it).
  if (watched == propertiesDock_ && event->type() == QEvent::Close)
    options_.SetDword(0, settings::kShowCalendarPropertyBar);
  const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sits on the application and sees the events of every window; keys pressed in
  // another one, such as an open dialog, are left alone.
  if (!key || !widget || widget->window() != this) return false;
  const int command = MnemonicClash(*static_cast<QKeyEvent*>(event));
  if (!command) return false;
  // Accepting the override keeps the key from the shortcut map, where it
  // would be ambiguous; the key press that follows runs the command.
  event->accept();
  // The override and the key press both come through here, so the command runs on the second only;
  // otherwise one key would run it twice.
  if (event->type() == QEvent::KeyPress) OnCommand(command);
  return true;
}

int CMainFrame::MnemonicClash(const QKeyEvent& key) const {
  // The combination includes the modifiers, so Alt+C matches and a plain C does not.
  const QKeySequence pressed(key.keyCombination());
  for (const auto& [command, sequence] : mnemonicClashes_)
    if (sequence == pressed) return command;
  // 0 means no clash, which works as long as no command has the id 0.
  return 0;
}

// QMainWindow calls this for the context menu of its bars. Its own version would also list the
// toolbars, whose showing ShowBars decides. The shared actions bring their ticks along and run
// through OnCommand.
QMenu* CMainFrame::createPopupMenu() {
  auto* menu = new QMenu(this);
  for (int id : {cmd::kTaskPane, cmd::kCaptionBar, cmd::kCalendarBar, cmd::kPropertiesBar})
    menu->addAction(Command(id));
  return menu;
}

void CMainFrame::CreateCentralArea() {
  auto* central = new QWidget(this);
  captionBar_ = new CaptionBar(central);
  captionBar_->setObjectName(QStringLiteral("CaptionBar"));
  captionBar_->SetText(QString::fromStdString("Welcome, " + gc_user.GetFirstName()));
  pages_ = new QStackedWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(captionBar_);
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  // The view manager keeps to the frame and the stack given here, so both have to be made first.
  viewManager_ = std::make_unique<CViewManager>(*this, *pages_);
  viewManager_->SetHomeView(CreatePageView(CPageTable::kHomePage, pages_));
}

void CMainFrame::CreateMenuBar() {
  // Forbidden commands are pruned from the table here, so AddMenuEntries needs no check of its
  // own.
  for (const MenuEntry& popup : CMainMenuTable::Pruned(CMainMenuTable::MenuBar(), IsCommandPermitted)) {
    QMenu* menu = menuBar()->addMenu(QString::fromStdString(popup.title));
    AddMenuEntries(*menu, popup.items);
    // A title "&File" gives Alt+F. If a command has the same shortcut, Qt finds the key ambiguous
    // and runs neither, so the pair is noted for eventFilter. The test for an empty mnemonic keeps
    // a title without one from matching every command that has no shortcut.
    const QKeySequence mnemonic = QKeySequence::mnemonic(menu->title());
    for (int id : commands_->Ids())
      if (!mnemonic.isEmpty() && Command(id)->shortcut() == mnemonic) mnemonicClashes_[id] = mnemonic;
  }
  // An application filter is called for every event of the GUI thread, so it is installed only
  // when there is a clash to settle.
  if (!mnemonicClashes_.empty()) QApplication::instance()->installEventFilter(this);
  // An action group is exclusive by default: ticking one style clears the other two.
  auto* styles = new QActionGroup(this);
  for (int id : {cmd::kStyleOffice2003, cmd::kStyleOfficeXp, cmd::kStyleVisualStudio2005}) {
    Command(id)->setCheckable(true);
    styles->addAction(Command(id));
  }
  // Has to be done before the first UpdateCommandUi, which sets ticks on checkable actions only.
  for (int id :
       {cmd::kTaskPane, cmd::kCaptionBar, cmd::kCalendarBar, cmd::kPropertiesBar, cmd::kStatusBar, cmd::kShowTextLabels,
        cmd::toolbar::kDayView, cmd::toolbar::kWorkWeekView, cmd::toolbar::kWeekView, cmd::toolbar::kMonthView})
    Command(id)->setCheckable(true);
  // A menu shows what its commands can do at the moment it opens.
  for (QMenu* menu : menuBar()->findChildren<QMenu*>())
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::AddMenuEntries(QMenu& menu, const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::Command:
        menu.addAction(Command(entry.command));
        break;
      case MenuEntry::Kind::Separator:
        menu.addSeparator();
        break;
      case MenuEntry::Kind::Submenu:
        // The call repeats itself for the new submenu, so the table may nest menus to any depth.
        AddMenuEntries(*menu.addMenu(QString::fromStdString(entry.title)), entry.items);
        break;
    }
  }
}

void CMainFrame::CreateToolbars() {
  for (const ToolbarSpec& spec : CToolbarTable::All()) {
    QToolBar* toolbar = CreateToolbar(spec);
    // As a std::string the name is compared by its characters; two plain character pointers would
    // be compared by address.
    const std::string name = spec.name;
    if (name == CToolbarTable::kStandard) standard_ = toolbar;
    if (name == CToolbarTable::kNavigation) navigation_ = toolbar;
    if (name == CToolbarTable::kRepair) repair_ = toolbar;
    if (name == CToolbarTable::kPlanner) planner_ = toolbar;
  }
}

QToolBar* CMainFrame::CreateToolbar(const ToolbarSpec& spec) {
  QString caption = spec.captionStringId ? Text(spec.captionStringId) : QString();
  // A spec without a caption id, or with one whose text is empty, is titled with its internal
  // name.
  if (caption.isEmpty()) caption = QString::fromLatin1(spec.name);
  QToolBar* toolbar = addToolBar(caption);
  toolbar->setObjectName(QString::fromLatin1(spec.name));
  toolbar->setIconSize(QSize(20, 20));
  for (int id : spec.buttons) {
    // An id of 0 in the list stands for a separator.
    if (id == 0) {
      toolbar->addSeparator();
    } else if (IsCommandPermitted(id)) {
      toolbar->addAction(Command(id));
    }
  }
  // The first id names the button, the rest its menu: {a, b, 0, c} hangs b, a separator and c on
  // button a. The list must not be empty, since front() is read unchecked.
  for (const std::vector<int>& dropDown : spec.dropDowns) {
    auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(Command(dropDown.front())));
    // A forbidden first command was not added to the toolbar and has no button, so its whole
    // drop-down is left out.
    if (!button) continue;
    auto* menu = new QMenu(button);
    for (auto id = dropDown.begin() + 1; id != dropDown.end(); ++id) {
      if (*id == 0) {
        menu->addSeparator();
      } else if (IsCommandPermitted(*id)) {
        menu->addAction(Command(*id));
      }
    }
    button->setMenu(menu);
    // Only the arrow opens the menu; a click on the button itself still runs the first command.
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  return toolbar;
}

void CMainFrame::CreateDockingBars() {
  tasksPane_ = new CMainTasksPane(accessLevel_);
  // Triggering the action gives a task click the same path as a menu item, and a disabled action
  // ignores it.
  connect(tasksPane_, &TasksPane::TaskClicked, this, [this](int id) { Command(id)->trigger(); });
  // A skill chosen among the searched skills is marked in the shown resume.
  if (CDlgSearchedSkills* skills = tasksPane_->SearchedSkillsWindow())
    connect(skills, &CDlgSearchedSkills::SkillChosen, this, &CMainFrame::HighlightResume);
  tasksDock_ = new QDockWidget(Text(str::kTasksPane), this);
  tasksDock_->setObjectName(QStringLiteral("TasksPaneBar"));
  tasksDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  tasksDock_->setWidget(tasksPane_);
  tasksDock_->setMinimumWidth(190);
  addDockWidget(Qt::RightDockWidgetArea, tasksDock_);

  calendarDock_ = new QDockWidget(QStringLiteral("Calendar"), this);
  calendarDock_->setObjectName(QStringLiteral("CalendarBar"));
  calendarBar_ = new CCalendarBar;
  calendarDock_->setWidget(calendarBar_);
  addDockWidget(Qt::LeftDockWidgetArea, calendarDock_);
  propertiesDock_ = new QDockWidget(QStringLiteral("Properties"), this);
  propertiesDock_->setObjectName(QStringLiteral("PropertiesBar"));
  // The bar starts with default options; BindCalendar joins it to the document and the planner's
  // view once that exists.
  optionsBar_ = new CPlannerOptionsBar(PlannerOptionsRecord());
  propertiesDock_->setWidget(optionsBar_);
  propertiesDock_->widget()->setMinimumWidth(300);
  addDockWidget(Qt::RightDockWidgetArea, propertiesDock_);

  // A dock can also be closed by its own button, without any command; this keeps the ticks in step
  // then.
  for (QDockWidget* dock : {tasksDock_, calendarDock_, propertiesDock_})
    connect(dock, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandUi);
}

void CMainFrame::RegisterHandlers() {
  using namespace cmd;
  // The view is refreshed before the switch, so the page comes up with current content.
  AddPageCommand(kMain, CPageTable::kHomePage, [this] { RefreshView(0); });
  AddPageCommand(kSetsOfFilters, page::kSearch, [this] { RefreshView(kSearchSlot); });
  AddPageCommand(kResults, 4);
  AddPageCommand(kInbox, 21, [this] { RefreshView(kInboxSlot); });
  AddPageCommand(kClients, 10);
  AddPageCommand(kProjectManager, 11);
  AddPageCommand(kUsers, 5);
  AddPageCommand(kMailTemplates, 2);
  AddPageCommand(kCandidateStatus, 25);
  AddPageCommand(kIndustries, 22);
  AddPageCommand(kCountries, 17);
  AddPageCommand(kStatesAndLocations, 9);
  AddPageCommand(kEducationLevels, 7);
  AddPageCommand(kEducationSubjects, 6);
  AddPageCommand(kFirstNames, 23);
  // One company form serves the three pages; it learns which list it shows
  // from g_nCurrentPage, set only after the switch refreshed it.
  const auto refreshCompanies = [this] {
    // If the switch did not end on one of the three pages, the form is left as it is.
    if (g_nCurrentPage == 12 || g_nCurrentPage == 15 || g_nCurrentPage == 16) RefreshView(kCompanySlot);
  };
  // The empty braces give a function that holds nothing, which AddPageCommand tests for and skips.
  AddPageCommand(kCompanies, 12, {}, refreshCompanies);
  AddPageCommand(kTitles, 15, {}, refreshCompanies);
  AddPageCommand(kMasterSkills, 16, {}, refreshCompanies);
  AddPageCommand(kPlannerManager, page::kPlanner);

  handlers_[kTaskPane] = [this] { ToggleDock(*tasksDock_); };
  handlers_[kCaptionBar] = [this] { ToggleCaptionBar(); };
  handlers_[kCalendarBar] = [this] { ToggleDock(*calendarDock_); };
  handlers_[kPropertiesBar] = [this] { ToggleProperties(); };
  handlers_[kStatusBar] = [this] { statusBar()->setVisible(statusBar()->isHidden()); };
  handlers_[kShowTextLabels] = [this] { ToggleTextLabels(); };
  handlers_[kStyleOffice2003] = [this] { SelectVisualStyle(kOffice2003); };
  handlers_[kStyleOfficeXp] = [this] { SelectVisualStyle(kOfficeXp); };
  handlers_[kStyleVisualStudio2005] = [this] { SelectVisualStyle(kVisualStudio2005); };
  handlers_[kExit] = [this] { close(); };
  handlers_[kAbout] = [this] { CAboutDlg(this).exec(); };
  // The id is captured by value, so each handler keeps its own command after the loop has moved
  // on.
  for (int edit : kEditCommands) handlers_[edit] = [this, edit] { ForwardEdit(edit); };
  handlers_[kNextPane] = [this] { FocusPane(1); };
  handlers_[kImport] = [this] { OnImport(); };
  RegisterDialogCommands();
  handlers_[kPreviousPane] = [this] { FocusPane(-1); };
}

void CMainFrame::AddPageCommand(int id, int page, const std::function<void()>& before,
                                const std::function<void()>& after) {
  // The functions are copied into the handler. References to the caller's temporaries would
  // dangle, as the handler runs long after this call.
  handlers_[id] = [this, page, before, after] {
    if (before) before();
    SwitchPage(page);
    if (after) after();
  };
}

// The result page's import, from whichever page: its rows arrive on the
// result page, which it shows when it ends.
void CMainFrame::OnImport() {
  // Shown first, so that the result form is there for the import to find; if there is none,
  // nothing is imported.
  viewManager_->ShowPage(page::kResults);
  if (CFormResult* result = CFormResult::Of(*this)) result->Import();
}

void CMainFrame::ToggleDock(QDockWidget& dock) { dock.setVisible(dock.isHidden()); }

void CMainFrame::ToggleCaptionBar() { captionBar_->setVisible(captionBar_->isHidden()); }

void CMainFrame::ToggleProperties() {
  ToggleDock(*propertiesDock_);
  // The user's own toggle is remembered here. ShowBars hides and shows the same bar without
  // storing anything.
  options_.SetDword(propertiesDock_->isHidden() ? 0 : 1, settings::kShowCalendarPropertyBar);
}

void CMainFrame::ToggleTextLabels() {
  // A stored 0 means that labels are shown, so the toggle writes 1 and leaves icons only; the next
  // one writes 0 again.
  const bool hide = options_.GetDword(settings::kHideToolbarText) == 0;
  options_.SetDword(hide ? 1 : 0, settings::kHideToolbarText);
  ApplyTextLabels(hide);
}

void CMainFrame::SelectVisualStyle(DWORD style) {
  options_.SetDword(style, settings::kVisualStyle);
  ApplyVisualStyle(style);
}

void CMainFrame::ApplyVisualStyle(DWORD style) {
  // Office 2003: Fusion in its own colours; Office XP: the classic Windows
  // look; Visual Studio 2005: Fusion on a blue-grey palette.
  QStyle* look = QStyleFactory::create(style == kOfficeXp ? QStringLiteral("Windows") : QStringLiteral("Fusion"));
  // Qt gives null for a style it does not have; the present look and colours then stay.
  if (!look) return;
  // Starting from the new style's standard palette drops the blue-grey colours when another style
  // follows Visual Studio 2005.
  QPalette palette = look->standardPalette();
  if (style == kVisualStudio2005) {
    palette.setColor(QPalette::Window, QColor(0xdb, 0xe2, 0xec));
    palette.setColor(QPalette::Button, QColor(0xe6, 0xeb, 0xf2));
    palette.setColor(QPalette::Highlight, QColor(0x3d, 0x5a, 0x80));
  }
  // The application takes ownership of the style, so it is not deleted here.
  QApplication::setStyle(look);
  QApplication::setPalette(palette);
}

void CMainFrame::ApplyTextLabels(bool hide) {
  // Hidden toolbars are set too, so one that appears later on another page already has the chosen
  // look.
  for (QToolBar* toolbar : {standard_, navigation_, repair_, planner_})
    toolbar->setToolButtonStyle(hide ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

void CMainFrame::RefreshView(int slot) {
  // A slot whose view has not been made yet has nothing to refresh and is passed over.
  if (CPageView* view = viewManager_->View(slot)) view->OnRefresh();
}

// The shown page takes the edit commands it has (the calendar's planner);
// otherwise the text field with the focus does, when it can.
// OnCommand runs it only when EditStateOf enables it.
void CMainFrame::ForwardEdit(int command) {
  CPageView* view = viewManager_->ActiveView();
  // The test is "handled", not "enabled": a page that has the command but cannot run it now still
  // keeps it from the text field. EditStateOf makes the same test, and the two have to stay alike.
  if (view && view->StateOf(command).handled)
    view->OnCommand(command);
  else
    RunEditCommand(QApplication::focusWidget(), command);
}

CommandState CMainFrame::EditStateOf(int command) const {
  const CPageView* view = viewManager_->ActiveView();
  if (view && view->StateOf(command).handled) return view->StateOf(command);
  return CommandState::Runs(CanRunEditCommand(QApplication::focusWidget(), command));
}

// The panes F6 and Shift+F6 go through: the tasks pane, the page and the calendar's bars, those shown.
std::vector<QWidget*> CMainFrame::Panes() const {
  std::vector<QWidget*> panes;
  // The order of this list is the order of the round. A missing active view is skipped like a
  // hidden bar.
  for (QWidget* pane : {static_cast<QWidget*>(tasksDock_), static_cast<QWidget*>(viewManager_->ActiveView()),
                        static_cast<QWidget*>(calendarDock_), static_cast<QWidget*>(propertiesDock_)})
    if (pane && pane->isVisible()) panes.push_back(pane);
  return panes;
}

void CMainFrame::FocusPane(int step) {
  const std::vector<QWidget*> panes = Panes();
  if (panes.size() < 2) return;
  const int count = static_cast<int>(panes.size());
  // With the focus in none of the panes, for example on a toolbar, the count starts from the first
  // one.
  int current = 0;
  for (int i = 0; i < count; ++i)
    if (focusWidget() && panes[i]->isAncestorOf(focusWidget())) current = i;
  // Panes without a widget to focus are passed over. Stopping before count keeps the current pane
  // from being tried, so the focus stays put when no other pane can take it.
  for (int tried = 1; tried < count; ++tried) {
    // The added count keeps the index from going negative: with three panes, current 0 and step
    // -1, the remainder is -1, and -1 + 3 gives pane 2.
    QWidget* pane = panes[((current + step * tried) % count + count) % count];
    // The pane's first widget that takes the focus from the keyboard.
    for (QWidget* widget = pane->nextInFocusChain(); widget != pane; widget = widget->nextInFocusChain()) {
      // The focus chain is a ring through the whole window, so it also passes widgets of other
      // panes; the search ends when it is back at the pane.
      if (!pane->isAncestorOf(widget)) continue;
      if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()) {
        widget->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
}

// Every command's action shows what the frame or the shown page can do with
// it now; one neither runs is disabled.
void CMainFrame::UpdateCommandUi() {
  QAction* save = Command(cmd::kSave);
  save->setText(Text(g_nCurrentPage == page::kSearch ? str::kSaveSof : str::kSave));
  Command(cmd::kAdd)->setText(AddText(addText_));
  // A toolbar button keeps the width of its first text unless told otherwise.
  for (QObject* button : save->associatedObjects())
    if (auto* widget = qobject_cast<QWidget*>(button)) widget->updateGeometry();
  for (int id : commands_->Ids()) {
    const CommandState state = StateOf(id);
    QAction* action = Command(id);
    // Rights are applied here as well, because neither the frame's nor a page's state has to take
    // them into account.
    action->setEnabled(state.handled && state.enabled && IsCommandPermitted(id));
    // setChecked does not emit triggered, so setting a tick does not itself count as a click.
    if (action->isCheckable()) action->setChecked(state.checked);
    // The focus signal is connected before CreateDockingBars, so an update can come while there is
    // no tasks pane yet.
    if (tasksPane_) tasksPane_->SetTaskEnabled(id, action->isEnabled());
  }
}

void CMainFrame::WatchActiveView() {
  // Runs on every page switch, also for views seen before; the unique connection keeps repeated
  // visits from piling up updates for one signal.
  if (CPageView* view = viewManager_->ActiveView())
    connect(view, &CPageView::CommandStatesChanged, this, &CMainFrame::UpdateCommandUi, Qt::UniqueConnection);
}

void CMainFrame::Inform(const QString& text) { QMessageBox::information(this, Text(str::kAppTitle), text); }
