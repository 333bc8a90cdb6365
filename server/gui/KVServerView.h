#pragma once
// CKVServerView: the server's view: the activity pane that fills the window,
// and the engine behind it. The engine's lines become coloured pane lines;
// the engine's commands (start, stop, reparse, receive, exit) go to the
// engine's command thread; the pane's own commands (clear, autoscroll) and
// its context menu are handled here.

#include <QWidget>
#include <memory>
#include <string>

#include "server/engine/EngineEvents.h"

class CActivityLogCtrl;
class CEngineHost;
class CLogFile;
class CServerCommands;

class CKVServerView : public QWidget {
  Q_OBJECT

 public:
  // The pane's text limit.
  static constexpr int kTextLimit = 10000;

  CKVServerView(const std::string& programFolder, CLogFile* log, CServerCommands& commands, QWidget* parent = nullptr);
  ~CKVServerView() override;

  // The view's opening: the pane takes its settings and the engine starts.
  void Open();
  // An engine or pane command; false for a command that is not the view's.
  bool OnCommand(int id);
  // The engine state as last seen: stopped, started or initializing.
  int State() const { return state_; }

  CActivityLogCtrl& ActivityPane() { return *pane_; }
  CEngineHost& Host() { return *host_; }

 signals:
  void ProgressChanged(const engine::Progress& progress);
  // The engine was started or stopped.
  void StateChanged(int state);
  void ExitPointReached();

 private:
  void AddLine(int kind, const QString& line);
  void ShowContextMenu(const QPoint& position);
  void ToggleAutoscroll();
  void OpenSetup();

  std::string programFolder_;
  CLogFile* log_;
  CServerCommands& commands_;
  CActivityLogCtrl* pane_;
  std::unique_ptr<CEngineHost> host_;
  int state_;
};
