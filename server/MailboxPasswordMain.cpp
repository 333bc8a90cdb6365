// MailboxPassword: stores a password KVServer presents to a mail server, in
// the scrambled form the server reads, so that nobody has to scramble one by
// hand:
//
//   MailboxPassword "<mailbox address>;<password>"   the POP3 password of every
//                                                    project mailbox with that address
//   MailboxPassword "SMTP;<password>"                the "SMTP password" of the
//                                                    server's settings
//
// The password field takes "-" (one line of standard input) or "@<file>" (a
// file only its owner can read); a password on the command line is refused.
// The mailboxes are found and saved through the data objects, with the
// database connection of the registry's "Database" key. Exit status 0 when
// the password was stored, 1 otherwise.

#include <cstdio>
#include <iostream>

#include "com/Com.h"
#include "common/DataFolder.h"
#include "flow/NLFlow.h"
#include "server/engine/EngineObjects.h"
#include "server/engine/ServerSettings.h"
#include "setup/PasswordField.h"
#include "setup/SetupCommandLine.h"
#include "setup/SetupMessages.h"
#include "text/Ascii.h"

namespace {

constexpr const char* kCaption = "MailboxPassword";
constexpr const char* kSmtpAccount = "SMTP";
constexpr SHORT kAllProjects = 4;

// Gives the password to every mailbox of the project with the address and
// saves them; the number of mailboxes changed.
int StoreInProject(IProject& project, const std::string& address, const std::string& password) {
  auto mailboxes = engine::PropertyObject<IEmails>(project, &IProject::get_Emails);
  LONG count = 0;
  ThrowIfFailed(mailboxes->get_Count(&count));
  int changed = 0;
  for (LONG i = 0; i < count; ++i) {
    auto mailbox = engine::ItemOf<IEmail>(*mailboxes.Get(), i);
    Bstr email;
    ThrowIfFailed(mailbox->get_Email(&email));
    if (text::LowerAscii(email.str()) != address) continue;
    ThrowIfFailed(mailbox->put_POPPwd(Bstr(password)));
    ThrowIfFailed(mailbox->put_Edit(1));
    ++changed;
  }
  if (changed == 0) return 0;
  LONG id = 0;
  ThrowIfFailed(project.get_Id(&id));
  ThrowIfFailed(mailboxes->Update(id));
  return changed;
}

int StoreMailboxPassword(const std::string& address, const std::string& password) {
  engine::ActAsServer();
  auto projects = engine::CreateObject<IProjects>(CLSID_ProjectsObj, "", "m_pIProjects.CreateInstance()");
  ThrowIfFailed(projects->Init(0, 0, kAllProjects));
  LONG count = 0;
  ThrowIfFailed(projects->get_Count(&count));
  int stored = 0;
  for (LONG i = 0; i < count; ++i)
    stored += StoreInProject(*engine::ItemOf<IProject>(*projects.Get(), i).Get(), text::LowerAscii(address), password);
  return stored;
}

bool Store(const std::string& account, const std::string& passwordField) {
  std::string password = ReadPasswordField(passwordField, "mailbox password", std::cin);
  if (account == kSmtpAccount) {
    CServerSettings(DataHome() + "/server").SetSmtpPassword(password);
    std::printf("The SMTP password is stored.\n");
    return true;
  }
  int stored = StoreMailboxPassword(account, password);
  if (stored == 0) {
    ShowMessage(kCaption, "No project has a mailbox with the address '" + account + "'");
    return false;
  }
  std::printf("The password of %d mailbox(es) '%s' is stored.\n", stored, account.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> fields = ReadFields(CommandLineText(argc, argv));
  if (fields.size() != 2) {
    ShowMessage(kCaption, "Usage: MailboxPassword \"<mailbox address>;-\" or \"SMTP;-\" (\"@<file>\" for \"-\")");
    return 1;
  }
  CoInitialize();
  bool stored = false;
  try {
    stored = Store(fields[0], fields[1]);
  } catch (const ComError& error) {
    ShowMessage(kCaption, ComErrorText(error.Error(), error.Source(), error.Description()));
  } catch (const TextError& error) {
    ShowMessage(kCaption, error.what());
  }
  CoUninitialize();
  return stored ? 0 : 1;
}
