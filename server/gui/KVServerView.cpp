/*
 * Joins the engine to the activity pane and carries out the commands that concern either of them.
 * Engine commands are posted to the host as small functions, while setup, clear and autoscroll are
 * handled here directly. Lines come back through the host's signals; each is appended to the pane
 * and is also the moment when the engine's state is compared with the last one seen. Open has to
 * be called after construction, as nothing else here opens the engine.
 */
#include "server/gui/KVServerView.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

#include "common/LogFile.h"
#include "server/engine/ServerSettings.h"
#include "server/gui/ActivityLogCtrl.h"
#include "server/gui/EngineHost.h"
#include "server/gui/ServerCommandIds.h"
#include "server/gui/ServerCommands.h"
#include "server/gui/ServerDialogs.h"

using namespace server_command;

CKVServerView::CKVServerView(const std::string& programFolder, CLogFile* log, CServerCommands& commands,
                             QWidget* parent)
    : QWidget(parent),
      programFolder_(programFolder),
      log_(log),
      commands_(commands),
      pane_(new CActivityLogCtrl),
      host_(std::make_unique<CEngineHost>(programFolder, log)),
      state_(engine::kStateStopped) {
  setObjectName("KVServerView");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // pane_ was created without a parent; adding it to the layout makes this widget its owner.
  layout->addWidget(pane_);
  pane_->setFrameShape(QFrame::StyledPanel);

  CEngineSignals& events = host_->Signals();
  connect(&events, &CEngineSignals::LineAdded, this, &CKVServerView::AddLine);
  connect(&events, &CEngineSignals::ProgressChanged, this, &CKVServerView::ProgressChanged);
  connect(&events, &CEngineSignals::ExitPointReached, this, &CKVServerView::ExitPointReached);
  connect(pane_, &CActivityLogCtrl::ContextMenuAsked, this, &CKVServerView::ShowContextMenu);
}

// Defined here because the header only forward-declares CEngineHost, and destroying host_ needs
// the full type.
CKVServerView::~CKVServerView() = default;

void CKVServerView::Open() {
  pane_->SetDefaultFont(font());
  pane_->EnableUrlDetection(true);
  pane_->SetTextLimit(kTextLimit);
  pane_->SetAutoScrollMode(CServerSettings(programFolder_).GetAutoScroll() != 0);
  host_->Post([](CServerEngine& engine) { engine.Open(); });
}

void CKVServerView::AddLine(int kind, const QString& line) {
  pane_->AppendText(line, CEngineSignals::KindColour(kind));
  // The lines are where the engine's state changes show: the start's and the stop's last ones.
  const int state = host_->State();
  // Initializing is neither stored nor announced: stopped, initializing, started emits one signal,
  // for started, and a start that falls back to stopped emits none.
  if (state != state_ && state != engine::kStateInitializing) {
    state_ = state;
    emit StateChanged(state);
  }
}

bool CKVServerView::OnCommand(int id) {
  switch (id) {
    case kStartServer:
      host_->Post([](CServerEngine& engine) { engine.OnStartServer(); });
      return true;
    case kStopServer:
      host_->Post([](CServerEngine& engine) { engine.OnStopServer(); });
      return true;
    case kDbReparse:
      host_->Post([](CServerEngine& engine) { engine.OnDbReparse(); });
      return true;
    case kReceiveEmails:
      host_->Post([](CServerEngine& engine) { engine.OnReceiveEmails(); });
      return true;
    case kExit:
      host_->Post([](CServerEngine& engine) { engine.OnExit(); });
      return true;
    case kSetup:
      OpenSetup();
      return true;
    case kClear:
      pane_->Clear();
      return true;
    case kEnableAutoscroll:
      ToggleAutoscroll();
      return true;
    default:
      return false;
  }
}

void CKVServerView::OpenSetup() {
  const std::string logInUse = log_ ? log_->GetFilePath() : "";
  if (!OpenSettings(host_->Engine().Context(), logInUse, window())) return;
  // Reached only when OpenSettings returns true. The work is posted, as the engine's commands are,
  // so that it runs on the engine's command thread.
  host_->Post([](CServerEngine& engine) {
    engine.ApplyServerTimeout();
    engine.ReloadFilterLists();
  });
}

void CKVServerView::ToggleAutoscroll() {
  CServerSettings settings(programFolder_);
  // The stored setting decides, not the pane: 0 turns to 1 and any other value to 0. Setting, pane
  // and check mark are then set alike.
  const bool autoScroll = settings.GetAutoScroll() == 0;
  settings.SetAutoScroll(autoScroll ? 1 : 0);
  pane_->SetAutoScrollMode(autoScroll);
  commands_[kEnableAutoscroll].setChecked(autoScroll);
}

void CKVServerView::ShowContextMenu(const QPoint& position) {
  // Open sets the pane's mode without touching this action, so the check mark is read from the
  // pane before the menu shows.
  commands_[kEnableAutoscroll].setChecked(pane_->AutoScrollMode());
  QMenu menu(this);
  menu.setObjectName("activityMenu");
  for (int id :
       {kStartServer, kStopServer, 0, kSetup, 0, kDbReparse, kReceiveEmails, 0, kClear, kEnableAutoscroll, 0, kExit}) {
    // A 0 in the list stands for a separator.
    if (id == 0) {
      menu.addSeparator();
    } else if (id == kSetup) {
      // The same command, under the caption this menu gives it.
      QAction& setup = commands_[kSetup];
      connect(menu.addAction(setup.icon(), "Program Settings"), &QAction::triggered, &setup, &QAction::trigger);
    } else {
      menu.addAction(&commands_[id]);
    }
  }
  menu.exec(position);
}
