/*
 * Turns the table kCommands into one QAction per command and keeps them in a map by id. Triggering
 * an action, from whichever menu or bar shows it, emits Invoked with its id; what the command does
 * is left to the receiver. A new command needs an id and a row in the table, and it must have the
 * row before anything looks it up here.
 */
#include "server/gui/ServerCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QStyle>
#include <QWidget>

#include "server/gui/ApplicationLook.h"
#include "server/gui/ServerCommandIds.h"

namespace {

// One row of the command table, from which the constructor makes one action.
struct CommandInfo {
  int id;
  const char* text;
  const char* prompt;  // the status bar's prompt
  QStyle::StandardPixmap icon;
  bool checkable;
};

// QStyle::SP_CustomBase: no icon.
constexpr QStyle::StandardPixmap kNoIcon = QStyle::SP_CustomBase;

// The ids must differ: a second row with the same id would take over the map entry, and lookups
// would no longer find the first action. An & marks the key that picks the item in a menu.
const CommandInfo kCommands[] = {
    {server_command::kStartServer, "Start Server", "Start Server", QStyle::SP_MediaPlay, false},
    {server_command::kStopServer, "Stop Server", "Stop Server", QStyle::SP_MediaStop, false},
    {server_command::kSetup, "Setup", "Program Settings", QStyle::SP_FileDialogDetailedView, false},
    {server_command::kDbReparse, "DB Reparse", "Reparse the resumes of the database", QStyle::SP_BrowserReload, false},
    {server_command::kReceiveEmails, "Receive E-mails", "Receive e-mails now", QStyle::SP_ArrowDown, false},
    {server_command::kExit, "E&xit", "Quit the application", QStyle::SP_DialogCloseButton, false},
    {server_command::kShowMainWindow, "Show Main Window", "Show the main window", kNoIcon, false},
    {server_command::kClear, "Clear", "Clear the activity log", kNoIcon, false},
    {server_command::kEnableAutoscroll, "Enable Autoscroll", "Follow the newest line", kNoIcon, true},
    {server_command::kHelpTopics, "&Help Topics", "List Help topics", QStyle::SP_MessageBoxQuestion, false},
    {server_command::kAbout, "&About ...", "Display program information, version number and copyright",
     QStyle::SP_MessageBoxInformation, false},
    {server_command::kStandardToolbar, "Standard Toolbar", "Show or hide the toolbar", kNoIcon, true},
    {server_command::kStatusBar, "&Status Bar", "Show or hide the status bar", kNoIcon, true},
    {server_command::kTaskPane, "&Task Pane", "Show or hide the tasks pane", kNoIcon, true},
    {server_command::kCaptionBar, "&Caption Bar", "Show or hide the caption bar", kNoIcon, true},
    {server_command::kLookOffice2000, "Office &2000", "Activate Office 2000 application look", kNoIcon, true},
    {server_command::kLookOfficeXp, "Office &XP", "Activate Office XP application look", kNoIcon, true},
    {server_command::kLookOffice2003, "Office 200&3", "Activate Office 2003 application look", kNoIcon, true},
    {server_command::kLookVisualStudio2005, "Visual Studio.NET 200&5",
     "Activate Visual Studio.NET 2005 application look", kNoIcon, true},
    {server_command::kLookWindowsXp, "&Windows XP", "Activate Windows XP application look", kNoIcon, true},
};

}  // namespace

CServerCommands::CServerCommands(QWidget& window) : QObject(&window) {
  QStyle* style = window.style();
  for (const CommandInfo& info : kCommands) {
    auto* action = new QAction(info.text, &window);
    // The name carries the id, so Start Server, 32848, becomes "command32848".
    action->setObjectName(QString("command%1").arg(info.id));
    action->setStatusTip(info.prompt);
    action->setCheckable(info.checkable);
    if (info.icon != kNoIcon) action->setIcon(style->standardIcon(info.icon));
    // An action's shortcut works only while the action belongs to a widget, so adding it to the
    // window makes the key work even if no menu shows it.
    window.addAction(action);
    // The id is copied into the lambda. triggered, unlike toggled, is not emitted by setChecked,
    // so code can set a check mark without invoking the command.
    connect(action, &QAction::triggered, this, [this, id = info.id] { emit Invoked(id); });
    actions_[info.id] = action;
  }
  // Comes after the loop, since [] on the map would insert a null pointer for an id that is not
  // there yet.
  actions_[server_command::kHelpTopics]->setShortcut(QKeySequence::HelpContents);
  // The looks are radio items: one is always the current one.
  auto* looks = new QActionGroup(this);
  // Each look's commandId must have a row in kCommands, for the same reason. The group is
  // exclusive by default, so checking one look clears the one before.
  for (const ApplicationLook& look : ApplicationLooks()) looks->addAction(actions_[look.commandId]);
}

// Uses find rather than [] so that an unknown id adds no entry. operator[] of this class
// dereferences the result, so it may be given only ids that have a row.
QAction* CServerCommands::Action(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}
