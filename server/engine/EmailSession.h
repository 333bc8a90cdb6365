#pragma once
// CEmailSession: one e-mail session over all active projects, as they are
// stored when the session begins. It first looks at the last-modification
// table: changed projects restart the engine, changed reference tables are
// reloaded into the parser and may start a database reparse. Then it reads
// every POP3 account of every project (CAccountSession). The caller holds the
// engine's tables for the whole run.

#include <string>

#include "com/Com.h"
#include "server/engine/ProjectTable.h"

class CEngineContext;
struct ILastModi;
struct SessionTools;

class CEmailSession {
 public:
  explicit CEmailSession(CEngineContext& context);

  // The session, from its first line to its last ("Disconnecting..."). True
  // when it got that far: the caller then shows the idle mail bar (code 18)
  // once the session has ended as a job. Throws nothing.
  bool Run();

 private:
  // The active projects with their accounts, as stored now; false, with a
  // line that says why, when they cannot be read.
  bool ReadActiveProjects();
  // False when the projects changed and the engine is asked to restart.
  bool Prepare(DATE& parseDate, bool& reparseNeeded);
  bool ProjectsChanged(ILastModi& lastModi);
  bool ReloadChangedTables(ILastModi& lastModi);
  DATE NewestTableDate();
  void ReadProjects(DATE parseDate, bool reparseNeeded);
  void ReadProject(int index, SessionTools& tools, DATE parseDate);
  void Fail(const std::string& text);

  CEngineContext& context_;
  CProjectTable projects_;
};
