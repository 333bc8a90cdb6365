#include "server/engine/EngineStarter.h"

#include "common/LogFile.h"
#include "enginedb/NLEngineDb.h"
#include "flow/NLFlow.h"
#include "server/engine/EngineContext.h"
#include "server/engine/EngineObjects.h"
#include "server/engine/EngineTexts.h"
#include "text/Ascii.h"

namespace {

using engine::kEngineLoader;

std::string Text(const Bstr& value) { return value.str(); }

// The port as the account stores it: a 16-bit value whose upper half reads
// negative; 0 stands for POP3's own port.
int AccountPort(SHORT stored) {
  int port = static_cast<USHORT>(stored);
  return port == 0 ? 110 : port;
}

// The account of a mailbox; its password is null when the stored text is
// not a scrambled password.
AccountEntry ReadAccount(IEmail& email, bool& passwordReadable) {
  AccountEntry account;
  Bstr address, server, login, password;
  SHORT port = 0;
  ThrowIfFailed(email.get_Email(&address));
  ThrowIfFailed(email.get_POPServer(&server));
  ThrowIfFailed(email.get_POPLogin(&login));
  ThrowIfFailed(email.get_POPPwdA(&password));
  passwordReadable = !password.IsNull();
  ThrowIfFailed(email.get_POPPort(&port));
  ThrowIfFailed(email.get_Ssl(&account.ssl));
  account.address = text::LowerAscii(Text(address));
  account.server = Text(server);
  account.login = Text(login);
  account.password = Text(password);
  account.port = AccountPort(port);
  return account;
}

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

std::optional<std::string> CEngineStarter::Load() {
  context_.Projects().Clear();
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
    failure = error.what();
  }
  // Whatever happened, the connection of the check is closed.
  if (database) database->CloseConnection();
  return failure;
}

void CEngineStarter::OpenLog() {
  if (!context_.Settings().GetLogEnabled() || !log_ || log_->IsOpen()) return;
  if (log_->Open())
    Line(std::string("The log file '") + log_->GetFileName() + "' is started");
  else
    Line(std::string("Can't open the log file '") + log_->GetFileName() + "'");
}

void CEngineStarter::LoadFromDatabase(IBase& database) {
  Line("Try to connect to the database server...");
  ThrowIfFailed(database.ChkRegistry());
  Line("Successfully connect to the database server");
  auto lastModi =
      engine::CreateObject<ILastModi>(CLSID_LastModiObj, engine::kEngineLoader, "m_pILastModi.CreateInstance()");
  ThrowIfFailed(lastModi->GetLastModi(table_id::kProjectsAny, -1, &context_.LastModi(table_id::kProjectsAny)));
  context_.Parser().Reset();
  context_.Parser() =
      engine::CreateObject<IParsings>(CLSID_ParsingsObj, engine::kEngineLoader, "m_IParsings.CreateInstance()");
  auto projects =
      engine::CreateObject<IProjects>(CLSID_ProjectsObj, engine::kEngineLoader, "m_pIProjects.CreateInstance()");
  ThrowIfFailed(projects->Init(0, 0, 1));
  LONG count = 0;
  ThrowIfFailed(projects->get_Count(&count));
  if (count == 0)
    Line("No active projects in service", engine::kLineBlue);
  else
    Line("Active projects in service: " + std::to_string(count));
  for (unsigned table : kRememberedTables) ThrowIfFailed(lastModi->GetLastModi(table, -1, &context_.LastModi(table)));
  Line("Loading data from the database...");
  ThrowIfFailed(context_.Parser()->loadTables());
  LoadProjects(*projects.Get(), count);
}

void CEngineStarter::LoadProjects(IProjects& projects, LONG count) {
  CProjectTable& table = context_.Projects();
  for (LONG i = 0; i < count; ++i) {
    auto project = engine::ItemOf<IProject>(projects, i);
    ProjectEntry entry;
    Bstr name;
    ThrowIfFailed(project->get_Id(&entry.projectId));
    ThrowIfFailed(project->get_Name(&name));
    entry.name = name.str().empty() ? "Noname project" : name.str();
    Line("Loading data for the project: '" + entry.name + "'...");
    auto emails = engine::PropertyObject<IEmails>(*project.Get(), &IProject::get_Emails);
    LONG accounts = 0;
    ThrowIfFailed(emails->get_Count(&accounts));
    if (accounts == 0) Line("There are no mail accounts for this project", engine::kLineBlue);
    entry.firstAccount = table.AccountCount();
    for (LONG j = 0; j < accounts; ++j) {
      bool passwordReadable = true;
      AccountEntry account = ReadAccount(*engine::ItemOf<IEmail>(*emails.Get(), j).Get(), passwordReadable);
      if (passwordReadable) {
        table.AddAccount(std::move(account));
      } else {
        // No connection with a password that is not the one stored.
        Line("The stored password of the mailbox '" + account.address + "' (login '" + account.login + "' on '" +
                 account.server + "') of the project '" + entry.name +
                 "' is not a scrambled password; the mailbox is skipped until its password is stored again",
             engine::kLineRed);
      }
    }
    entry.accountCount = table.AccountCount() - entry.firstAccount;
    table.AddProject(std::move(entry));
  }
}

void CEngineStarter::ReadReplyText() { context_.SetReplyText(context_.Settings().GetAutoReplyText()); }
