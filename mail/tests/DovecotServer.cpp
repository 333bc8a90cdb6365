/*
 * Writes a Dovecot configuration into a private folder, runs the server from it as a child process
 * and fills the users' maildirs directly on disk. The constructor leaves the work to Start,
 * because GoogleTest's ASSERT macros return from the function and cannot stand in a constructor; a
 * failed start therefore shows in running(). Deliver and StoredCount work on the same home folders
 * that the configuration names, so the paths in both places must agree.
 */
#include "DovecotServer.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>

#include "MailTestSupport.h"

namespace {

// Dovecot run by root keeps its own service users and gives the mail to its
// "dovecot" user; run by anyone else, everything runs as that user.
struct Users {
  std::string internal;
  std::string internalGroup;
  std::string login;
  std::string mail;
};

// The account names depend on the effective user, since only root can switch to other accounts.
Users ServiceUsers() {
  if (geteuid() == 0) return {"dovecot", "dovecot", "dovenull", "dovecot"};
  std::string me = getpwuid(geteuid())->pw_name;
  return {me, getgrgid(getegid())->gr_name, me, me};
}

std::string Configuration(const std::string& folder, const TestCertificate& certificate, const Users& users,
                          unsigned mailUid, unsigned mailGid, int pop3Port, int pop3sPort) {
  // A "<" before a path makes Dovecot read the value from that file. "%u" becomes the login name,
  // so user anna gets home/anna, which is where Maildir() looks. The empty chroot settings let the
  // services start without root, which chroot needs, and first_valid_uid = 1 admits the low uids
  // of system accounts.
  return "base_dir = " + folder +
         "/run\n"
         "state_dir = " +
         folder +
         "/state\n"
         "log_path = " +
         folder +
         "/dovecot.log\n"
         "protocols = pop3\n"
         "listen = 127.0.0.1\n"
         "default_internal_user = " +
         users.internal +
         "\n"
         "default_internal_group = " +
         users.internalGroup +
         "\n"
         "default_login_user = " +
         users.login +
         "\n"
         "first_valid_uid = 1\n"
         "disable_plaintext_auth = no\n"
         "ssl = yes\n"
         "ssl_cert = <" +
         certificate.certificate +
         "\n"
         "ssl_key = <" +
         certificate.key +
         "\n"
         "mail_location = maildir:~/Maildir\n"
         "passdb {\n  driver = static\n  args = password=" +
         DovecotServer::kPassword +
         "\n}\n"
         "userdb {\n  driver = static\n  args = uid=" +
         std::to_string(mailUid) + " gid=" + std::to_string(mailGid) + " home=" + folder +
         "/home/%u\n}\n"
         "service pop3-login {\n  chroot =\n"
         "  inet_listener pop3 {\n    port = " +
         std::to_string(pop3Port) +
         "\n  }\n"
         "  inet_listener pop3s {\n    port = " +
         std::to_string(pop3sPort) +
         "\n    ssl = yes\n  }\n}\n"
         "service anvil {\n  chroot =\n}\n";
}

}  // namespace

DovecotServer::DovecotServer(const std::string& folder, const TestCertificate& certificate)
    : folder_(folder + "/dovecot") {
  Start(certificate);
}

void DovecotServer::Start(const TestCertificate& certificate) {
  std::filesystem::create_directories(folder_ + "/state");
  std::filesystem::create_directories(folder_ + "/home");
  // Set explicitly because the umask may have cut the rights; the mail user has to pass through
  // both folders to reach a maildir.
  std::filesystem::permissions(folder_, std::filesystem::perms(0755));
  std::filesystem::permissions(folder_ + "/home", std::filesystem::perms(0755));
  Users users = ServiceUsers();
  passwd* mailUser = getpwnam(users.mail.c_str());
  ASSERT_NE(mailUser, nullptr) << "no user " << users.mail;
  mailUid_ = mailUser->pw_uid;
  mailGid_ = mailUser->pw_gid;
  pop3Port_ = FreePort();
  // FreePort closes its socket before it returns, so a second call can yield the same port again.
  do pop3sPort_ = FreePort();
  while (pop3sPort_ == pop3Port_);
  WriteFile(folder_ + "/dovecot.conf",
            Configuration(folder_, certificate, users, mailUid_, mailGid_, pop3Port_, pop3sPort_));
  // -F keeps Dovecot in the foreground, so the child's process id stays the server's and ending
  // the child ends the server.
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/sbin/dovecot", "-F", "-c", folder_ + "/dovecot.conf"});
  // Both listeners must accept before a test connects; when the first never does, the second is
  // not waited for.
  running_ = WaitForPort(pop3Port_) && WaitForPort(pop3sPort_);
  ASSERT_TRUE(running_) << "Dovecot did not start:\n" << Log();
}

std::string DovecotServer::Maildir(const std::string& user) const { return folder_ + "/home/" + user + "/Maildir"; }

void DovecotServer::Deliver(const std::string& user, const std::vector<std::string>& messages) {
  const std::string maildir = Maildir(user);
  for (const char* sub : {"new", "cur", "tmp"}) std::filesystem::create_directories(maildir + "/" + sub);
  // Dovecot numbers new mail in the order of the file names' times; the
  // numbers go on from one delivery to the next, so no file is replaced.
  const long stamp = 1700000000;
  for (const std::string& message : messages) {
    // A user's first two messages become 1700000000.M0P1.kvtest and 1700000001.M1P1.kvtest; a
    // later delivery goes on with 1700000002.M2P1.kvtest.
    const long number = delivered_[user]++;
    WriteFile(maildir + "/new/" + std::to_string(stamp + number) + ".M" + std::to_string(number) + "P1.kvtest",
              message);
  }
  const std::string home = folder_ + "/home/" + user;
  // The test's own user created these files, but the server reads and deletes them as the mail
  // user. The iterator does not yield `home` itself, hence the separate chown after the loop.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
    ASSERT_EQ(chown(entry.path().c_str(), mailUid_, mailGid_), 0);
  }
  ASSERT_EQ(chown(home.c_str(), mailUid_, mailGid_), 0);
}

std::size_t DovecotServer::StoredCount(const std::string& user) const {
  // Dovecot moves messages from new to cur as sessions see them, so both are counted. A user
  // without a maildir counts as 0, because FilesIn returns an empty list for a missing folder.
  return FilesIn(Maildir(user) + "/new").size() + FilesIn(Maildir(user) + "/cur").size();
}

std::string DovecotServer::Log() const { return ReadFile(folder_ + "/dovecot.log"); }
