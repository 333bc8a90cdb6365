/*
 * Runs one pass over the mail accounts of the active projects. Run loads the projects, then
 * Prepare compares the database's table dates with those remembered in the engine context, and
 * either asks for a restart or reloads the changed parser tables. ReadProjects then builds the
 * mail, conversion and storing objects once and lends them to each account session through
 * SessionTools. Failures become report lines instead of leaving Run.
 */
#include "server/engine/EmailSession.h"

#include <array>
#include <optional>

#include "common/StoreWorker.h"
#include "convert/KVConvert.h"
#include "flow/NLFlow.h"
#include "mail/KVmail.h"
#include "server/engine/AccountSession.h"
#include "server/engine/CandidateStore.h"
#include "server/engine/ConverterPool.h"
#include "server/engine/ConverterProbe.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineObjects.h"
#include "server/engine/EngineTexts.h"
#include "server/engine/InboxSenderBound.h"
#include "server/engine/MailQueue.h"
#include "server/engine/ProjectLoader.h"

namespace {

using engine::kDatabasePrefix;
using engine::kEmailConnector;

// Messages stored at once, each on a database session of its own.
constexpr std::size_t kStoreWorkers = 3;

// Ties a table's id to the parser method that reloads it and the setting that lets its change
// start a reparse. ReloadChangedTables and NewestTableDate walk the same rows, so a table added to
// the list takes part in both.
struct WatchedTable {
  unsigned id;
  const char* name;
  HRESULT (IParsings::*reload)();
  int (CServerSettings::*reparseBy)() const;
};

constexpr WatchedTable kParserTables[] = {
    {table_id::kSkills, "Skills", &IParsings::loadSkillsTable, &CServerSettings::GetReparsingBySkills},
    {table_id::kCountries, "Country", &IParsings::loadCountryTable, &CServerSettings::GetReparsingByCountry},
    {table_id::kTitles, "Titles", &IParsings::loadTitlesTable, &CServerSettings::GetReparsingByTitle},
    {table_id::kCompanies, "Company", &IParsings::loadCompanyTable, &CServerSettings::GetReparsingByCompany},
    {table_id::kEducationSubjects, "EducationSubject", &IParsings::loadEducationSubjectTable,
     &CServerSettings::GetReparsingBySubject},
    {table_id::kEducationLevels, "Education", &IParsings::loadEducationTable,
     &CServerSettings::GetReparsingByEducation},
    {table_id::kStates, "States", &IParsings::loadStateTable, &CServerSettings::GetReparsingByStates},
    {table_id::kFirstNames, "FirstName", &IParsings::loadNamesTable, &CServerSettings::GetReparsingByNames},
};

// Threads that convert attachments of the messages read ahead. In Word mode
// one, with the session's converter: the word processor's private profile
// serves one document at a time.
constexpr int kConverterThreads = 4;

ComPtr<IConvert> NewConverter(LONG wordMode) {
  auto converter = engine::CreateObject<IConvert>(CLSID_ConvertObj, kEmailConnector, "m_IConvert.CreateInstance()");
  ThrowIfFailed(converter->put_MSWordMode(wordMode));
  ThrowIfFailed(converter->Init());
  return converter;
}

// The session's converter, and in extraction mode converters of their own
// for the other threads.
std::vector<ComPtr<IConvert>> PoolConverters(const ComPtr<IConvert>& sessionConverter, LONG wordMode) {
  std::vector<ComPtr<IConvert>> converters{sessionConverter};
  // In Word mode the session's converter is the pool's only one; otherwise three new ones join it
  // to make four.
  if (wordMode) return converters;
  while (converters.size() < kConverterThreads) converters.push_back(NewConverter(0));
  return converters;
}

DATE TableDate(ILastModi& lastModi, unsigned tableId) {
  DATE date = 0;
  ThrowIfFailed(lastModi.GetLastModi(tableId, -1, &date));
  return date;
}

}  // namespace

CEmailSession::CEmailSession(CEngineContext& context) : context_(context) {}

void CEmailSession::Fail(const std::string& text) { context_.Error(text); }

// Returns false when the projects cannot be read, when there are none, or when Prepare asked for a
// restart. An exception after the start line is reported and still leads to the closing progress
// step and line, so the result is then true.
bool CEmailSession::Run() {
  EngineCounters& counters = context_.Counters();
  if (!ReadActiveProjects()) return false;
  if (projects_.ProjectCount() == 0) {
    context_.Notice(std::string(kEmailConnector) + "No active projects in service. Can't start e-mail session.");
    return false;
  }
  context_.Message(std::string(kEmailConnector) + "Start E-mail sesion \u2116 " +
                   std::to_string(counters.sessionNumber++) + " for all active projects");
  try {
    DATE parseDate = 0;
    bool reparseNeeded = false;
    if (!Prepare(parseDate, reparseNeeded)) return false;
    ReadProjects(parseDate, reparseNeeded);
  } catch (const ComError& error) {
    Fail(engine::ComErrorText(kEmailConnector, error));
  } catch (const TextError& error) {
    Fail(error.what());
  } catch (...) {
    Fail(engine::UnexpectedText(kEmailConnector, "ServerEngine()"));
  }
  context_.Progress(engine::Bar::kMail, engine::BarStep::kEnd);
  context_.Message(std::string(kEmailConnector) + "Disconnecting...");
  return true;
}

// Catches its own exceptions because Run calls it outside its try block.
bool CEmailSession::ReadActiveProjects() {
  try {
    projects_ = CProjectLoader(kEmailConnector).Read();
    return true;
  } catch (const ComError& error) {
    Fail(engine::ComErrorText(kEmailConnector, error));
  } catch (const TextError& error) {
    Fail(error.what());
  } catch (...) {
    Fail(engine::UnexpectedText(kEmailConnector, "ServerEngine()"));
  }
  return false;
}

// The order matters: a project change ends the session before any table is reloaded, and the
// newest date is taken after the reloads have updated the remembered dates.
bool CEmailSession::Prepare(DATE& parseDate, bool& reparseNeeded) {
  auto lastModi = engine::CreateObject<ILastModi>(CLSID_LastModiObj, kEmailConnector, "m_pILastModi.CreateInstance()");
  if (ProjectsChanged(*lastModi.Get())) {
    context_.Message(std::string(kDatabasePrefix) +
                     "The information on projects has been changed. The server will be restarted.");
    context_.Ask(engine::Request::kRestart);
    return false;
  }
  reparseNeeded = ReloadChangedTables(*lastModi.Get());
  parseDate = NewestTableDate();
  return true;
}

// Only a later date counts as a change. The margin of 0.0002 days is about 17 seconds: against a
// remembered 100.0, a date of 100.0001 is unchanged and 100.0003 is changed. The remembered
// project dates are not updated here.
bool CEmailSession::ProjectsChanged(ILastModi& lastModi) {
  DATE any = TableDate(lastModi, table_id::kProjectsAny);
  DATE projects = TableDate(lastModi, table_id::kProjects);
  return any - context_.LastModi(table_id::kProjectsAny) > table_id::kDateMargin ||
         projects - context_.LastModi(table_id::kProjects) > table_id::kDateMargin;
}

bool CEmailSession::ReloadChangedTables(ILastModi& lastModi) {
  context_.Message(std::string(kDatabasePrefix) + "Check for parsing tables changes");
  const CServerSettings& settings = context_.Settings();
  IParsings& parser = *context_.Parser().Get();
  bool reparseNeeded = false;
  for (const WatchedTable& table : kParserTables) {
    DATE date = TableDate(lastModi, table.id);
    if (date - context_.LastModi(table.id) <= table_id::kDateMargin) continue;
    context_.Message(std::string(kDatabasePrefix) + "The information on the " + table.name +
                     " table has been changed in a database. Reloading " + table.name + " table...");
    ThrowIfFailed((parser.*table.reload)());
    // Remembered only after the reload succeeded; when it throws, the old date stays and the next
    // comparison still finds the table changed.
    context_.LastModi(table.id) = date;
    // Both the general switch and the table's own setting must be on. One such table is enough,
    // and later tables do not clear the flag.
    if (settings.GetReparsingEnabled() && (settings.*table.reparseBy)()) reparseNeeded = true;
  }
  return reparseNeeded;
}

// Uses the dates remembered in the context, without asking the database. The first date is taken
// whatever its value, because a DATE can be negative and starting from 0 would then hide it.
DATE CEmailSession::NewestTableDate() {
  DATE newest = 0;
  bool first = true;
  for (const WatchedTable& table : kParserTables) {
    DATE date = context_.LastModi(table.id);
    if (first || date > newest) newest = date;
    first = false;
  }
  return newest;
}

void CEmailSession::ReadProjects(DATE parseDate, bool reparseNeeded) {
  const EngineFolders& folders = context_.Folders();
  const CServerSettings& settings = context_.Settings();
  auto pop = engine::CreateObject<IMailPop>(CLSID_MailPopObj, engine::kEngineLoader, "m_IMailPop.CreateInstance()");
  ThrowIfFailed(pop->SetAttachDir(Bstr(folders.attachments)));
  auto smtp = engine::CreateObject<IMailSmtp>(CLSID_MailSmtpObj, engine::kEngineLoader, "m_IMailSmtp.CreateInstance()");
  ThrowIfFailed(smtp->SetMessagesFolder(Bstr(folders.queue)));
  std::optional<DateParts> parts = DateToParts(parseDate);
  // The parser gets the month counted from zero: 3 is passed as 2. When the date cannot be split
  // into parts, the parser's current date is left as it was.
  if (parts)
    ThrowIfFailed(
        context_.Parser()->setCurrentDate(static_cast<SHORT>(parts->month - 1), static_cast<SHORT>(parts->year)));
  if (reparseNeeded) context_.Ask(engine::Request::kReparse);
  const LONG wordMode = settings.GetUseMSWord();
  ComPtr<IConvert> converter = NewConverter(wordMode);
  ThrowIfFailed(pop->SetTimeout(settings.GetSmtpTimeout()));
  ThrowIfFailed(pop->HtmlConvert(1));

  // Locals are destroyed in reverse order, so the pool joins its threads while the mail objects,
  // the store and the probe still exist. Keep what account sessions borrow through tools declared
  // before it.
  CMailQueue queue(folders.queue, folders.failedQueue);
  CCandidateStore store(context_, *smtp.Get(), queue);
  // Turns mebibytes into bytes: 5 becomes 5,242,880. The value is widened before the shift, since
  // 2048 would already overflow a 32-bit int.
  CInboxSenderBound senderBound(std::int64_t{settings.GetInboxSenderLimit()} << 20);
  CConverterProbe probe(*converter.Get(), folders.attachments);
  // The session's converter is shared: the pool's first thread, the probe and the account
  // sessions' tools all refer to the same object.
  CConverterPool converters(PoolConverters(converter, wordMode));
  std::array<CStoreWorker, kStoreWorkers> storeWorkers;
  SessionTools tools{*pop.Get(), *converter.Get(), converters, probe, store, senderBound, storeWorkers};
  // An abort is looked at here between projects and in ReadProject between accounts; these loops
  // do not interrupt an account that is being read.
  for (int p = 0; p < projects_.ProjectCount() && !context_.State().AbortRequested(); ++p)
    ReadProject(p, tools, parseDate);
}

// A ComError ends this project's remaining accounts, but ReadProjects goes on to the next project.
// Other exceptions pass to Run and end the reading of all projects.
void CEmailSession::ReadProject(int index, SessionTools& tools, DATE parseDate) {
  const ProjectEntry& project = projects_.Project(index);
  try {
    context_.Message(std::string(kEmailConnector) + "Session for the project: '" + project.name + "' has been started");
    if (project.accountCount == 0)
      context_.Notice(std::string(engine::kEnginePrefix) + "The project does not contain Email accounts");
    for (const AccountEntry& account : projects_.AccountsOf(project)) {
      if (context_.State().AbortRequested()) break;
      CAccountSession(context_, tools, projects_, project, account, parseDate).Run();
    }
  } catch (const ComError& error) {
    Fail(engine::ComErrorText(kEmailConnector, error));
  }
}
