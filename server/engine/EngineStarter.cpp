/*
 * Runs the engine start in a fixed order: log file, settings, database, parser tables, projects.
 * Load turns the exceptions it catches into the text it returns, and the steps below it throw
 * instead of returning codes. Progress goes out through Line, while the failure text is left to
 * the caller to report.
 */
#include "server/engine/EngineStarter.h"

#include "common/LogFile.h"
#include "enginedb/NLEngineDb.h"
#include "flow/NLFlow.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineObjects.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/ProjectLoader.h"

namespace {

using engine::kEngineLoader;

// Tables whose dates LoadFromDatabase remembers after the project count; kProjectsAny is not among
// them because it is read on its own before the parser is made.
constexpr unsigned kRememberedTables[] = {
    table_id::kSkills,          table_id::kCountries,         table_id::kTitles,
    table_id::kCompanies,       table_id::kEducationSubjects, table_id::kEducationLevels,
    table_id::kStates,          table_id::kFirstNames,        table_id::kProjects,
    table_id::kReparseReference};

}  // namespace

CEngineStarter::CEngineStarter(CEngineContext& context, CLogFile* log) : context_(context), log_(log) {}

void CEngineStarter::Line(const std::string& text, engine::LineKind kind) {
  context_.Report(engine::Line{kind, std::string(kEngineLoader) + text});
}

// The settings checks come first and return before an object is created, so these early returns
// leave no connection to close.
std::optional<std::string> CEngineStarter::Load() {
  OpenLog();
  // A registry file that cannot be read is said as such, not taken for
  // missing settings.
  if (std::string problem = context_.Settings().GetRegistryError(); !problem.empty())
    return std::string(kEngineLoader) + problem;
  if (context_.Settings().GetDbServer().empty() || context_.Settings().GetDbName().empty())
    return std::string(kEngineLoader) + "Database settings is not configured";
  ComPtr<IBase> database;
  std::optional<std::string> failure;
  try {
    engine::ActAsServer();
    database = engine::CreateObject<IBase>(CLSID_BaseObj, engine::kEngineLoader, "m_pIBase.CreateInstance()");
    LoadFromDatabase(*database.Get());
  } catch (const ComError& error) {
    failure = engine::ComErrorText(kEngineLoader, error);
  } catch (const std::bad_alloc&) {
    failure = "Memory allocation failure";
  } catch (const TextError& error) {
    // Passed on as it stands, since CreateObject has already put the prefix it was given into the
    // text.
    failure = error.what();
  }
  // Whatever happened, the connection of the check is closed.
  if (database) database->CloseConnection();
  return failure;
}

// Does nothing when logging is off, no log was given or the file is already open, so a restart
// does not open it twice. A file that cannot be opened costs one line and does not end the start.
void CEngineStarter::OpenLog() {
  if (!context_.Settings().GetLogEnabled() || !log_ || log_->IsOpen()) return;
  if (log_->Open())
    Line(std::string("The log file '") + log_->GetFileName() + "' is started");
  else
    Line(std::string("Can't open the log file '") + log_->GetFileName() + "'");
}

void CEngineStarter::LoadFromDatabase(IBase& database) {
  Line("Try to connect to the database server...");
  // A failure here leaves through ComError to Load, so the success line below appears only after a
  // good check.
  ThrowIfFailed(database.ChkRegistry());
  Line("Successfully connect to the database server");
  auto lastModi =
      engine::CreateObject<ILastModi>(CLSID_LastModiObj, engine::kEngineLoader, "m_pILastModi.CreateInstance()");
  ThrowIfFailed(lastModi->GetLastModi(table_id::kProjectsAny, -1, &context_.LastModi(table_id::kProjectsAny)));
  // The old parser is released before the new one is made; if the creation throws, the shared
  // pointer stays empty instead of keeping tables of an earlier run.
  context_.Parser().Reset();
  context_.Parser() =
      engine::CreateObject<IParsings>(CLSID_ParsingsObj, engine::kEngineLoader, "m_IParsings.CreateInstance()");
  CProjectLoader projects(engine::kEngineLoader);
  LONG count = projects.Count();
  if (count == 0)
    Line("No active projects in service", engine::kLineBlue);
  else
    Line("Active projects in service: " + std::to_string(count));
  // The dates are taken before loadTables, so a change stored during the load is not covered by a
  // remembered date that is newer than the loaded data.
  for (unsigned table : kRememberedTables) ThrowIfFailed(lastModi->GetLastModi(table, -1, &context_.LastModi(table)));
  Line("Loading data from the database...");
  ThrowIfFailed(context_.Parser()->loadTables());
  // Said here; each session reads the projects again as they are then stored.
  projects.Read([this](const std::string& text, engine::LineKind kind) { Line(text, kind); });
}

void CEngineStarter::ReadReplyText() { context_.SetReplyText(context_.Settings().GetAutoReplyText()); }
