#pragma once
// CEngineStarter: the work of the engine-start thread. It opens the log file,
// checks the database connection, remembers the last-modification dates,
// creates the parser and loads its tables, reports the active projects with
// their POP3 accounts and reads the automatic-reply text.

#include <optional>
#include <string>

#include "com/Com.h"
#include "server/engine/EngineEvents.h"

class CEngineContext;
class CLogFile;
struct IBase;

class CEngineStarter {
 public:
  CEngineStarter(CEngineContext& context, CLogFile* log);

  // Builds the engine run's data; the caller holds the tables exclusively.
  // Returns the text of the failure that ends the start, if any. The database
  // connection of the check is closed in any case; a failure to close it is
  // not reported and does not fail the start.
  std::optional<std::string> Load();
  // Reads "Responce.dat" into the shared reply text.
  void ReadReplyText();

 private:
  void OpenLog();
  void LoadFromDatabase(IBase& database);
  void Line(const std::string& text, engine::LineKind kind = engine::kLineDefault);

  CEngineContext& context_;
  CLogFile* log_;
};
