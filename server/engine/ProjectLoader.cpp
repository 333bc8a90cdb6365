/*
 * Reads the active projects and their mail accounts through COM objects into a CProjectTable. The
 * constructor loads the collection and takes its count; Read then walks it by index and appends
 * each project's usable accounts to the table's one account list. A failed COM call throws, so the
 * caller gets a whole table or none.
 */
#include "server/engine/ProjectLoader.h"

#include "flow/NLFlow.h"
#include "server/engine/EngineObjects.h"
#include "text/Ascii.h"

namespace {

// The port as the account stores it: a 16-bit value whose upper half reads
// negative; 0 stands for POP3's own port.
int AccountPort(SHORT stored) {
  // Going through USHORT keeps the 16 bits: a stored -536 becomes 65000.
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
  // The entry's password is a plain string that cannot hold null, so this flag tells the caller
  // about it.
  passwordReadable = !password.IsNull();
  ThrowIfFailed(email.get_POPPort(&port));
  ThrowIfFailed(email.get_Ssl(&account.ssl));
  account.address = text::LowerAscii(address.str());
  account.server = server.str();
  account.login = login.str();
  account.password = password.str();
  account.port = AccountPort(port);
  return account;
}

}  // namespace

CProjectLoader::CProjectLoader(std::string_view prefix)
    : projects_(engine::CreateObject<IProjects>(CLSID_ProjectsObj, prefix, "m_pIProjects.CreateInstance()")) {
  ThrowIfFailed(projects_->Init(0, 0, 1));
  // Taken once, so Count() and each later Read cover the same number of projects.
  ThrowIfFailed(projects_->get_Count(&count_));
}

CProjectTable CProjectLoader::Read(const LineSink& line) const {
  auto say = [&](const std::string& text, engine::LineKind kind = engine::kLineDefault) {
    // Calling an empty std::function would throw, so the sink is tested first.
    if (line) line(text, kind);
  };
  CProjectTable table;
  for (LONG i = 0; i < count_; ++i) {
    auto project = engine::ItemOf<IProject>(*projects_.Get(), i);
    ProjectEntry entry;
    Bstr name;
    ThrowIfFailed(project->get_Id(&entry.projectId));
    ThrowIfFailed(project->get_Name(&name));
    entry.name = name.str().empty() ? "Noname project" : name.str();
    say("Loading data for the project: '" + entry.name + "'...");
    auto emails = engine::PropertyObject<IEmails>(*project.Get(), &IProject::get_Emails);
    LONG accounts = 0;
    ThrowIfFailed(emails->get_Count(&accounts));
    if (accounts == 0) say("There are no mail accounts for this project", engine::kLineBlue);
    // The project's accounts are the run that starts here. With 3 accounts already in the table
    // and 4 mailboxes of which one is skipped, firstAccount is 3 and accountCount is 3.
    entry.firstAccount = table.AccountCount();
    for (LONG j = 0; j < accounts; ++j) {
      bool passwordReadable = true;
      // The account is read in full even when its password is unusable, because the line below
      // names its address, login and server.
      AccountEntry account = ReadAccount(*engine::ItemOf<IEmail>(*emails.Get(), j).Get(), passwordReadable);
      if (passwordReadable) {
        table.AddAccount(std::move(account));
      } else {
        // No connection with a password that is not the one stored.
        say("The stored password of the mailbox '" + account.address + "' (login '" + account.login + "' on '" +
                account.server + "') of the project '" + entry.name +
                "' is not a scrambled password; the mailbox is skipped until its password is stored again",
            engine::kLineRed);
      }
    }
    entry.accountCount = table.AccountCount() - entry.firstAccount;
    table.AddProject(std::move(entry));
  }
  return table;
}
